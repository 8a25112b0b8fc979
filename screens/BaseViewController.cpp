/*
 * Keeps screens built on this base in portrait: rotation is refused, and portrait is the only
 * supported and preferred orientation. viewDidLoad stretches the top bar picture when one is set,
 * and viewDidUnload drops it.
 */
#include "screens/BaseViewController.h"

#include "platform/widgets/ImageView.h"

BaseViewController::BaseViewController(QObject* parent)
    : ViewController(parent) {}

bool BaseViewController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) const {
    return orientation == InterfaceOrientation::Portrait;
}

bool BaseViewController::shouldAutorotate() const {
    return false;
}

unsigned BaseViewController::supportedInterfaceOrientations() const {
    return InterfaceOrientationMaskPortrait;
}

InterfaceOrientation BaseViewController::preferredInterfaceOrientationForPresentation() const {
    return InterfaceOrientation::Portrait;
}

void BaseViewController::viewDidLoad() {
    // Without a picture set, nothing is stretched. Subclasses hand theirs over in loadView, before
    // this runs.
    if (m_topBarImage)
        m_topBarImage->setCapInsets(QMargins(0, 0, 1, 42), ImageView::ResizingMode::Stretch);
}

void BaseViewController::viewDidUnload() {
    m_topBarImage = nullptr;
}
