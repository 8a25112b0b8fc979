#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// How each label that shows the text takes it, sorted: "<name>: as written" when the label draws the text
// as it is, "<name>: as markup" when it would read tags in it. The name is the label's object name, or its
// class without one. Labels under the widget, or in every window when there is none.
QStringList labelsShowing(const QString& text, const QWidget* root = nullptr);
