#include "platform/widgets/PictureAccessible.h"

#include <QWidget>

PictureAccessible::PictureAccessible(QWidget* picture)
    : QAccessibleWidget(picture) {}

QAccessible::Role PictureAccessible::role() const {
    // Asked anew each time: the name may come after the reader first met the picture.
    return widget()->accessibleName().isEmpty() ? QAccessible::Client : QAccessible::Graphic;
}
