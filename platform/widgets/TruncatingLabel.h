#pragma once

#include <QLabel>

// A one-line label whose text, when it is wider than the label, ends in an ellipsis instead of being cut
// off at both edges. The text itself stays whole: what is read out, copied or asked for is the full text.
class TruncatingLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // The text as it is drawn.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
