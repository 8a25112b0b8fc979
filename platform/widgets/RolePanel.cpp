/*
 * Stores the role and installs AccessibleFactory each time a panel is constructed.
 */
#include "platform/widgets/RolePanel.h"

#include "platform/widgets/AccessibleFactory.h"

RolePanel::RolePanel(QAccessible::Role role, QWidget* parent)
    : QWidget(parent)
    , m_role(role) {
    AccessibleFactory::install();
}
