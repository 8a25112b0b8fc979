#pragma once

#include <QAccessibleWidget>

// A picture is read as one only when it was given a name, that is when it tells something (a logo, a
// picture that is its screen's content); the others are decoration a screen reader passes over.
class PictureAccessible : public QAccessibleWidget {
public:
    explicit PictureAccessible(QWidget* picture);

    QAccessible::Role role() const override;
};
