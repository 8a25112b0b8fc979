/*
 * Tests AttributedLabel, which turns an AttributedString, text plus a list of styled ranges, into
 * rich text held in text(). The two helpers parse that rich text back into a QTextDocument to read
 * the plain text and the format of one character. The checks cover overlapping ranges, where the
 * one added later wins, a range running past the end, which styles only what is there, and markup
 * characters and line breaks in the text, which must survive as plain text.
 */
#include "platform/widgets/AttributedLabel.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The character format the label's rich text gives the character at a position.
QTextCharFormat formatAt(const AttributedLabel& label, int position) {
    QTextDocument document;
    document.setHtml(label.text());
    QTextCursor cursor(&document);
    // A cursor reports the format of the character before it, so position + 1 reads the character
    // at position.
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

QString plainTextOf(const AttributedLabel& label) {
    QTextDocument document;
    document.setHtml(label.text());
    return document.toPlainText();
}

} // namespace

class TestAttributedLabel : public QObject {
    Q_OBJECT

private slots:
    void rangesAreStyledAndLaterOnesWin() {
        QFont big;
        big.setFamily(QStringLiteral("Serif"));
        big.setPixelSize(20);
        big.setBold(true);
        QFont small;
        small.setPixelSize(9);
        // In "Du har 12 poeng" the range (7, 8) covers positions 7 to 14, "12 poeng"; (7, 2) then
        // restyles just "12", so position 10 in "poeng" keeps the blue, 20-pixel bold serif of the
        // first range.
        AttributedString text{QStringLiteral("Du har 12 poeng"), {}};
        text.addAttributes(7, 8, Qt::blue, big);
        text.addAttributes(7, 2, Qt::red, small);
        text.addAttributes(14, 50, Qt::green, small); // past the end: only the last letter

        AttributedLabel label;
        label.setAttributedText(text);
        // All three ranges stay in the stored styles, the one running past the end included.
        QCOMPARE(label.attributedText().styles.size(), 3);
        QCOMPARE(plainTextOf(label), QStringLiteral("Du har 12 poeng"));
        // Position 0 is in no range, so it has either no colour or one other than blue.
        QVERIFY(!formatAt(label, 0).foreground().color().isValid() ||
                formatAt(label, 0).foreground().color() != QColor(Qt::blue));
        QCOMPARE(formatAt(label, 7).foreground().color(), QColor(Qt::red));
        QCOMPARE(formatAt(label, 7).font().pixelSize(), 9);
        const QTextCharFormat word = formatAt(label, 10);
        QCOMPARE(word.foreground().color(), QColor(Qt::blue));
        QCOMPARE(word.font().pixelSize(), 20);
        QCOMPARE(word.font().weight(), QFont::Bold);
        QCOMPARE(word.font().families().value(0), QStringLiteral("Serif"));
        QCOMPARE(formatAt(label, 14).foreground().color(), QColor(Qt::green));
    }

    void markupIsShownAsTextAndLineBreaksStay() {
        AttributedString text{QStringLiteral("<b>1 & 2</b>\nneste linje"), {}};
        text.addAttributes(0, 3, Qt::red, QFont());
        AttributedLabel label;
        label.setAttributedText(text);
        // The angle brackets are escaped, so "<b>" is shown as text instead of turning the text
        // bold.
        QVERIFY(label.text().contains(QStringLiteral("&lt;b&gt;")));
        // A line break in rich text comes back from toPlainText as QChar::LineSeparator, so it is
        // turned back into a newline before comparing.
        QCOMPARE(plainTextOf(label).replace(QChar::LineSeparator, QLatin1Char('\n')),
                 QStringLiteral("<b>1 & 2</b>\nneste linje"));
    }
};

QTEST_MAIN(TestAttributedLabel)
#include "tst_attributedlabel.moc"
