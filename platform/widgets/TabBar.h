#pragma once

#include "platform/core/WeakDelegate.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QWidget>

class TabBar;

// One entry of a tab bar: its title.
class TabBarItem : public QObject {
    Q_OBJECT
public:
    explicit TabBarItem(const QString& title, QObject* parent = nullptr)
        : QObject(parent)
        , m_title(title) {}

    QString title() const { return m_title; }
    void setTitle(const QString& title);

signals:
    void changed();

private:
    QString m_title;
};

class TabBarDelegate {
public:
    virtual ~TabBarDelegate() = default;
    // The person chose the item (by touch or keyboard); not told for a selection made by code.
    virtual void tabBarDidSelectItem(TabBar* tabBar, TabBarItem* item) = 0;
};

// The row of tabs at the bottom of a tab container: items of equal width, each with its title at the
// bottom, the selected one drawn in the tint colour. Pictures are laid over it by whoever owns it. A click
// selects the item under it; with the keyboard focus, the arrow keys move the selection.
class TabBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int barHeight = 49;

    explicit TabBar(QWidget* parent = nullptr);

    QList<TabBarItem*> items() const { return m_items; }
    void setItems(const QList<TabBarItem*>& items); // takes ownership; the old items go
    TabBarItem* selectedItem() const { return m_items.value(m_selected); }
    void setSelectedItem(TabBarItem* item);

    QColor tintColor() const { return m_tintColor; }
    void setTintColor(const QColor& color);

    TabBarDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(TabBarDelegate* delegate) { m_delegate = delegate; }

signals:
    // The person chose the item; emitted before the delegate is told.
    void itemChosen(TabBarItem* item);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choose(int index);

    QList<TabBarItem*> m_items;
    int m_selected = -1;
    QColor m_tintColor;
    WeakDelegate<TabBarDelegate> m_delegate;
};
