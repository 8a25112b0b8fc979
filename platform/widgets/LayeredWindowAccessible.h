#pragma once

#include <QAccessibleWidget>

// A window read by a screen reader as a person sees it. The window stacks its layers as children covering
// it whole (the root screen, presented screens, the dimming overlays of alerts and sheets); a reader walking
// the tree would otherwise announce, and let the person press, the controls of every covered layer too.
// Only the top layer and what lies above it are offered as children.
class LayeredWindowAccessible : public QAccessibleWidget {
public:
    explicit LayeredWindowAccessible(QWidget* window);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // The window's direct children a person can see: the top layer (the last shown child covering the
    // whole window) and those raised above it, bottom first.
    static QList<QWidget*> uncoveredChildren(const QWidget* window);
};
