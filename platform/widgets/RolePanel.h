#pragma once

#include <QAccessible>
#include <QWidget>

// A plain panel that tells screen readers what it is (an alert, a dialog): a QWidget is read as a bare
// grouping, and an alert read as one would not be announced as an alert.
class RolePanel : public QWidget {
    Q_OBJECT
public:
    RolePanel(QAccessible::Role role, QWidget* parent);

    QAccessible::Role accessibleRole() const { return m_role; }

private:
    QAccessible::Role m_role;
};
