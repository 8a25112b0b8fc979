#pragma once

#include <QUrl>

#include <functional>

class BaseViewController;

// The web page and video screens are built into a module of their own that is loaded the first time one of
// them opens: the web engine and the media framework they link are by far the largest libraries of the app,
// and loading them at start-up cost more than everything else up to the first frame of the home screen.
namespace OnDemandScreens {

// Told of every address a web page goes to.
using AddressChanged = std::function<void(const QUrl&)>;
using BrowserMaker = BaseViewController* (*)(const QUrl& address, const AddressChanged& addressChanged);
using VideoMaker = BaseViewController* (*)(const QUrl& videoLink);

// A new screen, or null (with a log line) when the module cannot be loaded: a web page showing the address,
// or a video that plays the link as soon as it is shown.
BaseViewController* newBrowser(const QUrl& address, const AddressChanged& addressChanged = {});
BaseViewController* newVideo(const QUrl& videoLink);

// How the screens are made: set by their own code when it is loaded, as the module or linked in.
void setBrowserMaker(BrowserMaker maker);
void setVideoMaker(VideoMaker maker);

} // namespace OnDemandScreens
