/*
 * Dimming layers that cover a window. Each overlay is a child of its host, is sized to the host
 * when created, and is sized again through an event filter on every host resize. hostWindow picks
 * the window to cover, raiseOverlays keeps overlays above newly raised screens, and close drops an
 * overlay's focus before hiding it.
 */
#include "platform/widgets/Overlay.h"

#include "platform/widgets/ScreenFocus.h"

#include <QApplication>
#include <QEvent>

namespace {

const QString kOverlayName = QStringLiteral("Overlay");

} // namespace

Overlay::Overlay(QWidget* host)
    : QWidget(host) {
    setObjectName(kOverlayName);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#Overlay { background: rgba(0, 0, 0, 110); }"));
    if (host) {
        host->installEventFilter(this);
        setGeometry(host->rect());
    }
}

QWidget* Overlay::hostWindow() {
    // The active window is tried first. It may be null, which the check below skips.
    QWidgetList candidates{QApplication::activeWindow()};
    candidates.append(QApplication::topLevelWidgets());
    for (QWidget* window : std::as_const(candidates)) {
        if (window && window->isWindow() && !window->isHidden() && window->objectName() != kOverlayName)
            return window;
    }
    return nullptr;
}

void Overlay::raiseOverlays(QWidget* host) {
    const QList<Overlay*> overlays = host->findChildren<Overlay*>(Qt::FindDirectChildrenOnly);
    for (Overlay* overlay : overlays)
        overlay->raise();
}

void Overlay::close(QWidget* overlay) {
    if (!overlay)
        return;
    ScreenFocus::letGo(overlay);
    overlay->hide();
    overlay->deleteLater();
}

bool Overlay::eventFilter(QObject* watched, QEvent* event) {
    // Returns false so the host still handles its own resize.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return false;
}
