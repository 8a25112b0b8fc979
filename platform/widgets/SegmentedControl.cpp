/*
 * Presents a row of checkable push buttons held in an exclusive QButtonGroup, where each button's
 * group id is its index, so the group's checked id is the selected index. setSegmentTitles
 * rebuilds the buttons and selects the first, and restyle gives every button one style sheet
 * derived from the tint after each rebuild and tint change. Only a click, through idClicked, or an
 * arrow key emits valueChanged; the setters check buttons without emitting it.
 */
#include "platform/widgets/SegmentedControl.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

SegmentedControl::SegmentedControl(QWidget* parent)
    : QWidget(parent) {
    // The layout belongs to the widget, and setSegmentTitles reaches it again through layout().
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    setFocusPolicy(Qt::StrongFocus);
    m_group.setExclusive(true);
    connect(&m_group, &QButtonGroup::idClicked, this, [this] { emit valueChanged(); });
}

QStringList SegmentedControl::segmentTitles() const {
    QStringList titles;
    for (int index = 0; index < numberOfSegments(); ++index)
        titles.append(titleForSegmentAtIndex(index));
    return titles;
}

void SegmentedControl::setSegmentTitles(const QStringList& titles) {
    // Deleting a button also takes it out of the group, which frees ids 0 to n-1 for the new
    // buttons.
    for (QAbstractButton* button : m_group.buttons())
        delete button;
    for (int index = 0; index < titles.size(); ++index) {
        auto* segment = new QPushButton(titles.at(index), this);
        segment->setCheckable(true);
        segment->setFocusPolicy(Qt::NoFocus);
        segment->setCursor(Qt::PointingHandCursor);
        segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        m_group.addButton(segment, index);
        layout()->addWidget(segment);
    }
    // An empty list leaves nothing checked, so selectedSegmentIndex reads -1.
    if (numberOfSegments() > 0)
        m_group.button(0)->setChecked(true);
    restyle();
}

QString SegmentedControl::titleForSegmentAtIndex(int index) const {
    const QAbstractButton* segment = m_group.button(index);
    return segment ? segment->text() : QString();
}

void SegmentedControl::setTitleForSegmentAtIndex(const QString& title, int index) {
    if (QAbstractButton* segment = m_group.button(index))
        segment->setText(title);
}

void SegmentedControl::setSelectedSegmentIndex(int index) {
    if (QAbstractButton* segment = m_group.button(index))
        segment->setChecked(true);
}

void SegmentedControl::setTintColor(const QColor& color) {
    m_tintColor = color;
    restyle();
}

void SegmentedControl::restyle() {
    // Example: the default tint has a lightness of about 0.13, so the selected segment gets white
    // text and the others take the tint as their text colour. A tint lighter than 0.6 gives dark
    // text on both.
    const QString tint = m_tintColor.name();
    // Text on the selected segment in white or black, whichever reads better on the tint.
    const QString selectedText =
        m_tintColor.lightnessF() > 0.6 ? QStringLiteral("#1A1A1A") : QStringLiteral("white");
    const QString style =
        QStringLiteral("QPushButton { border: 1px solid %1; background: white; color: %2; font-size: 13px; "
                       "padding: 4px; } QPushButton:checked { background: %1; color: %3; }")
            .arg(tint, m_tintColor.lightnessF() > 0.6 ? QStringLiteral("#444444") : tint, selectedText);
    for (QAbstractButton* segment : m_group.buttons())
        segment->setStyleSheet(style);
}

void SegmentedControl::keyPressEvent(QKeyEvent* event) {
    const int step = event->key() == Qt::Key_Right ? 1 : event->key() == Qt::Key_Left ? -1 : 0;
    // With nothing selected the index is -1, so Right selects segment 0 and Left passes the key
    // on.
    const int next = selectedSegmentIndex() + step;
    if (step == 0 || next < 0 || next >= numberOfSegments())
        return QWidget::keyPressEvent(event);
    // Checking a button from code does not emit clicked, so the signal is sent here by hand.
    setSelectedSegmentIndex(next);
    emit valueChanged();
}
