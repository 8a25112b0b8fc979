/*
 * Lays out a text field and a cancel button side by side. It forwards the field's signals, its
 * focus changes and Escape to an optional delegate, which is held weakly and looked up on every
 * call. m_cancelShare runs from 0 to 1 and gives how much of the cancel button's width is taken
 * from the field. layoutParts sets it, resizes reuse it, and setShowsCancelButton animates it.
 */
#include "platform/widgets/SearchBar.h"

#include "platform/core/StringTable.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVariantAnimation>

namespace {
constexpr int margin = 8;
constexpr int cancelWidth = 64;
} // namespace

SearchBar::SearchBar(QWidget* parent)
    : QWidget(parent)
    , m_field(new QLineEdit(this))
    , m_cancel(new QPushButton(cancelButtonTitle(), this)) {
    setAttribute(Qt::WA_StyledBackground);
    m_field->setClearButtonEnabled(true);
    m_field->installEventFilter(this);
    // The cancel button never takes focus, so clicking it leaves the focus on the field and Tab
    // passes over it.
    m_cancel->setFocusPolicy(Qt::NoFocus);
    m_cancel->setCursor(Qt::PointingHandCursor);
    m_cancel->hide();
    // Focus given to the bar goes to the field.
    setFocusProxy(m_field);
    // textChanged also fires for setText, which is how text set from code reaches the delegate.
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (SearchBarDelegate* delegate = m_delegate.get())
            delegate->searchBarTextDidChange(this, text);
    });
    connect(m_field, &QLineEdit::returnPressed, this, [this] {
        if (SearchBarDelegate* delegate = m_delegate.get())
            delegate->searchBarSearchButtonClicked(this);
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (SearchBarDelegate* delegate = m_delegate.get())
            delegate->searchBarCancelButtonClicked(this);
    });
    restyle();
}

QString SearchBar::text() const {
    return m_field->text();
}

void SearchBar::setText(const QString& text) {
    m_field->setText(text);
}

QString SearchBar::placeholder() const {
    return m_field->placeholderText();
}

void SearchBar::setPlaceholder(const QString& placeholder) {
    m_field->setPlaceholderText(placeholder);
}

void SearchBar::setTintColor(const QColor& color) {
    m_tintColor = color;
    restyle();
}

// The tint colours only the bar's background, and the whole style sheet is set again on each
// change.
void SearchBar::restyle() {
    setStyleSheet(
        QStringLiteral("SearchBar { background: %1; }"
                       "QLineEdit { background: white; border: none; border-radius: 6px; padding: 0 8px;"
                       " font-family: \"Helvetica\"; font-size: 14px; color: #222222; }"
                       "QPushButton { border: none; background: transparent; color: #007AFF;"
                       " font-family: \"Helvetica\"; font-size: 14px; }")
            .arg(m_tintColor.name()));
}

void SearchBar::setShowsCancelButton(bool shows, bool animated) {
    m_showsCancelButton = shows;
    // A running slide is stopped so it cannot overwrite the new target.
    if (m_slide)
        m_slide->stop();
    const qreal target = shows ? 1 : 0;
    // Without animation, or while the bar is hidden, the parts jump straight to their final place.
    if (!animated || !isVisible()) {
        layoutParts(target);
        return;
    }
    if (!m_slide) {
        m_slide = new QVariantAnimation(this);
        m_slide->setDuration(200);
        connect(m_slide, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& value) { layoutParts(value.toReal()); });
    }
    // Starting from the current share lets a reversed slide continue from where the stopped one
    // left off.
    m_slide->setStartValue(m_cancelShare);
    m_slide->setEndValue(target);
    m_slide->start();
}

void SearchBar::resignFirstResponder() {
    if (m_field->hasFocus())
        m_field->clearFocus();
}

bool SearchBar::isFirstResponder() const {
    return m_field->hasFocus();
}

void SearchBar::resizeEvent(QResizeEvent*) {
    layoutParts(m_cancelShare);
}

void SearchBar::layoutParts(qreal cancelShare) {
    m_cancelShare = cancelShare;
    const int fieldHeight = std::min(30, height() - 2 * margin / 2);
    // Room taken from the field: at half shown it is round(64 × 0.5) = 32 pixels.
    const int room = int(std::round(cancelWidth * cancelShare));
    m_field->setGeometry(margin, (height() - fieldHeight) / 2, width() - 2 * margin - room, fieldHeight);
    // The button keeps its full width and slides in from the right. At share 0 its left edge sits
    // at width − 8, and it is hidden instead.
    m_cancel->setGeometry(width() - margin - room, 0, cancelWidth, height());
    m_cancel->setVisible(room > 0);
}

bool SearchBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_field) {
        SearchBarDelegate* delegate = m_delegate.get();
        // Focus entering and leaving the field become the beginning and the end of editing for the
        // delegate.
        if (event->type() == QEvent::FocusIn && delegate)
            delegate->searchBarTextDidBeginEditing(this);
        else if (event->type() == QEvent::FocusOut && delegate)
            delegate->searchBarTextDidEndEditing(this);
        else if (event->type() == QEvent::KeyPress &&
                 static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && m_showsCancelButton && delegate) {
            // Escape cancels only while the cancel button is shown and a delegate exists;
            // returning true keeps the field from handling the key as well.
            delegate->searchBarCancelButtonClicked(this);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
