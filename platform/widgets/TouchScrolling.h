#pragma once

class QAbstractScrollArea;
class QWidget;

// Lists and texts follow a finger and go on with momentum after a flick, as on a phone; the mouse and the
// wheel keep scrolling as before.
namespace TouchScrolling {
void enable(QAbstractScrollArea* area);
// Every scroll area inside the view.
void enableWithin(QWidget* view);
} // namespace TouchScrolling
