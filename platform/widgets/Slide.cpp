/*
 * Moves a widget's pos property either at once or with a 300 ms OutCubic animation. The animation
 * is a child of the view, deletes itself when stopped, and runs done through a connection that
 * uses the view as its context.
 */
#include "platform/widgets/Slide.h"

#include <QPropertyAnimation>
#include <QWidget>

QPropertyAnimation* slideView(QWidget* view, const QPoint& to, bool animated, std::function<void()> done) {
    if (!animated) {
        view->move(to);
        done();
        return nullptr;
    }
    auto* slide = new QPropertyAnimation(view, "pos", view);
    slide->setDuration(300);
    slide->setEasingCurve(QEasingCurve::OutCubic);
    slide->setEndValue(to);
    QObject::connect(slide, &QPropertyAnimation::finished, view, std::move(done));
    slide->start(QAbstractAnimation::DeleteWhenStopped);
    return slide;
}

void finishSlide(QPropertyAnimation* slide) {
    // Setting the time to the end finishes the animation, which emits finished and so runs done.
    if (slide && slide->state() == QAbstractAnimation::Running)
        slide->setCurrentTime(slide->totalDuration());
}
