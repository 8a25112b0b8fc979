#pragma once

#include "platform/core/WeakDelegate.h"

#include <QColor>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QVariantAnimation;
class SearchBar;

class SearchBarDelegate {
public:
    virtual ~SearchBarDelegate() = default;
    virtual void searchBarTextDidBeginEditing(SearchBar* searchBar) { Q_UNUSED(searchBar); }
    virtual void searchBarTextDidEndEditing(SearchBar* searchBar) { Q_UNUSED(searchBar); }
    virtual void searchBarTextDidChange(SearchBar* searchBar, const QString& text) {
        Q_UNUSED(searchBar);
        Q_UNUSED(text);
    }
    virtual void searchBarSearchButtonClicked(SearchBar* searchBar) { Q_UNUSED(searchBar); }
    virtual void searchBarCancelButtonClicked(SearchBar* searchBar) { Q_UNUSED(searchBar); }
};

// The phone's search bar: a rounded text field with a placeholder, searched with Return (the keyboard's
// search button) and, while it is shown, a cancel button ("Avbryt", or Escape) beside it.
class SearchBar : public QWidget {
    Q_OBJECT
public:
    explicit SearchBar(QWidget* parent = nullptr);

    SearchBarDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(SearchBarDelegate* delegate) { m_delegate = delegate; }

    QString text() const;
    // Setting the text from code tells the delegate of the change, as typing does.
    void setText(const QString& text);
    QString placeholder() const;
    void setPlaceholder(const QString& placeholder);
    QColor tintColor() const { return m_tintColor; }
    void setTintColor(const QColor& color);

    bool showsCancelButton() const { return m_showsCancelButton; }
    void setShowsCancelButton(bool shows, bool animated = false);
    // Ends editing: the field gives up the keyboard focus.
    void resignFirstResponder();
    bool isFirstResponder() const;

    QLineEdit* textField() const { return m_field; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutParts(qreal cancelShare);
    void restyle();

    WeakDelegate<SearchBarDelegate> m_delegate;
    QLineEdit* m_field;
    QPushButton* m_cancel;
    QVariantAnimation* m_slide = nullptr;
    QColor m_tintColor{0xC9, 0xC9, 0xCE};
    bool m_showsCancelButton = false;
    qreal m_cancelShare = 0; // 0 hidden, 1 fully shown
};
