/*
 * Turns a text with styled ranges into Qt rich text and shows it in a label. Styles are appended
 * in call order. When rendering, each character takes the index of the last style that covers it.
 * Neighbouring characters with the same index become one span, whose CSS comes from that style's
 * colour and font. Unstyled runs are emitted escaped and without a span. The label keeps the
 * attributed string it was given and rebuilds its rich text on every set.
 */
#include "platform/widgets/AttributedLabel.h"

void AttributedString::addAttributes(int start, int length, const QColor& color, const QFont& font) {
    styles.append({start, length, color, font});
}

bool AttributedString::addAttributesToFirstMatch(const QString& part, const QColor& color, const QFont& font,
                                                 int following) {
    // An empty part is treated as not found, so nothing is styled and false is returned.
    const qsizetype found = part.isEmpty() ? -1 : text.indexOf(part, 0, Qt::CaseInsensitive);
    if (found < 0)
        return false;
    // The range stops at the end of the text: in "Hello world", part "WORLD" with following 3 is
    // found at 6, and 6+5+3=14 clamps to 11, so 5 characters are styled.
    const qsizetype end = std::min(found + part.size() + following, text.size());
    addAttributes(int(found), int(end - found), color, font);
    return true;
}

namespace {

QString cssOf(const AttributedString::Style& style) {
    QStringList parts;
    // An invalid colour adds no colour rule, so the label's own colour shows through for that
    // range.
    if (style.color.isValid())
        parts.append(QStringLiteral("color:rgba(%1,%2,%3,%4)")
                         .arg(style.color.red())
                         .arg(style.color.green())
                         .arg(style.color.blue())
                         .arg(style.color.alpha()));
    parts.append(QStringLiteral("font-family:'%1'").arg(style.font.family()));
    // A font given in pixels keeps its pixel size; otherwise its point size is used.
    if (style.font.pixelSize() > 0)
        parts.append(QStringLiteral("font-size:%1px").arg(style.font.pixelSize()));
    else
        parts.append(QStringLiteral("font-size:%1pt").arg(style.font.pointSizeF()));
    parts.append(QStringLiteral("font-weight:%1").arg(int(style.font.weight())));
    if (style.font.italic())
        parts.append(QStringLiteral("font-style:italic"));
    return parts.join(QLatin1Char(';'));
}

QString escaped(const QString& text) {
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
}

// The rich text of an attributed string: runs of characters under the same winning style.
QString richTextOf(const AttributedString& string) {
    const int length = int(string.text.size());
    // Holds, for each character, the index of the style that wins there; -1 means unstyled.
    QList<int> styleAt(length, -1);
    for (int index = 0; index < string.styles.size(); ++index) {
        const AttributedString::Style& style = string.styles[index];
        const int from = std::clamp(style.start, 0, length);
        // A negative length counts as zero and ranges are cut to the text: start -2, length 5 on
        // ten characters covers positions 0 to 2.
        const int to = std::clamp(style.start + std::max(style.length, 0), from, length);
        for (int position = from; position < to; ++position)
            styleAt[position] = index;
    }
    // pre-wrap keeps runs of spaces as typed, as plain text would.
    QString html = QStringLiteral("<span style=\"white-space:pre-wrap\">");
    for (int runStart = 0; runStart < length;) {
        int runEnd = runStart + 1;
        while (runEnd < length && styleAt[runEnd] == styleAt[runStart])
            ++runEnd;
        const QString run = escaped(string.text.mid(runStart, runEnd - runStart));
        if (styleAt[runStart] < 0)
            html += run;
        else
            html += QStringLiteral("<span style=\"%1\">%2</span>")
                        .arg(cssOf(string.styles[styleAt[runStart]]).toHtmlEscaped(), run);
        runStart = runEnd;
    }
    return html + QStringLiteral("</span>");
}

} // namespace

AttributedLabel::AttributedLabel(QWidget* parent)
    : QLabel(parent) {
    // Rich text format is forced so the spans are always interpreted rather than guessed at.
    setTextFormat(Qt::RichText);
}

void AttributedLabel::setAttributedText(const AttributedString& text) {
    m_attributedText = text;
    setText(richTextOf(text));
}
