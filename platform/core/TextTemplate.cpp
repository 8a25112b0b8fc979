/*
 * Fills "%@" and "%d" placeholders left to right, taking for each value whichever one comes first
 * after the previous fill.
 */
#include "platform/core/TextTemplate.h"

QString fillPlaceholders(QString text, const QStringList& values) {
    qsizetype from = 0;
    for (const QString& value : values) {
        const qsizetype textPosition = text.indexOf(QStringLiteral("%@"), from);
        const qsizetype numberPosition = text.indexOf(QStringLiteral("%d"), from);
        qsizetype position = textPosition;
        // Example: "%d of %@" with "3" and "7" takes "%d" at 0, then "%@" at 5 of "3 of %@",
        // giving "3 of 7".
        if (position < 0 || (numberPosition >= 0 && numberPosition < position))
            position = numberPosition;
        if (position < 0)
            break;
        text.replace(position, 2, value);
        from = position + value.size(); // a value that itself holds "%@" is not filled again
    }
    return text;
}
