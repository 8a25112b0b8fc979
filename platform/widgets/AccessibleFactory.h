#pragma once

// Gives screen readers the app's own reading of its window and panels in place of Qt's generic one.
namespace AccessibleFactory {
// Once per process; the widgets that need it install it as they are made.
void install();
} // namespace AccessibleFactory
