/*
 * Hands Qt's accessibility system a factory that builds the app's own accessible interfaces for
 * three widget classes and leaves every other class to Qt's defaults. Registration happens once
 * per process, guarded by a function-local static.
 */
#include "platform/widgets/AccessibleFactory.h"

#include "platform/widgets/ImageView.h"
#include "platform/widgets/LayeredWindowAccessible.h"
#include "platform/widgets/PictureAccessible.h"
#include "platform/widgets/RolePanel.h"
#include "platform/widgets/ViewController.h"
#include "platform/widgets/Window.h"

#include <QAccessibleWidget>

namespace {

// Returning null lets Qt go on to the next class name; the name check ties each interface to one
// step of that walk, so a subclass of Window gets the layered interface when Qt reaches Window's
// name.
QAccessibleInterface* makeAccessible(const QString& className, QObject* object) {
    // Asked once per class of the object's ancestry, the object's own class first.
    if (auto* window = qobject_cast<Window*>(object);
        window && className == QLatin1String(Window::staticMetaObject.className()))
        return new LayeredWindowAccessible(window);
    if (auto* panel = qobject_cast<RolePanel*>(object);
        panel && className == QLatin1String(RolePanel::staticMetaObject.className()))
        return new QAccessibleWidget(panel, panel->accessibleRole());
    if (auto* picture = qobject_cast<ImageView*>(object);
        picture && className == QLatin1String(ImageView::staticMetaObject.className()))
        return new PictureAccessible(picture);
    return nullptr;
}

} // namespace

void AccessibleFactory::install() {
    // The lambda runs only on the first call, so widgets installing the factory again never
    // register it twice.
    static const bool installed = [] {
        QAccessible::installFactory(makeAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}
