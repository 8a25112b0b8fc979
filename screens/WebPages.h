#pragma once

#include <QUrl>

#include <functional>

class BaseViewController;

// The in-app web page screen is built into a module of its own that is loaded the first time a page is
// opened: the web engine it links is by far the largest library of the app, and loading it at start-up cost
// more than everything else up to the first frame of the home screen.
namespace WebPages {

// Told of every address the page goes to.
using AddressChanged = std::function<void(const QUrl&)>;
using BrowserMaker = BaseViewController* (*)(const QUrl& address, const AddressChanged& addressChanged);

// A new web page screen showing the address, or null (with a log line) when the module cannot be loaded.
BaseViewController* newBrowser(const QUrl& address, const AddressChanged& addressChanged = {});

// How browsers are made: set by the screen's own code when it is loaded, as a module or linked in.
void setBrowserMaker(BrowserMaker maker);

} // namespace WebPages
