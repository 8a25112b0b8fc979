/*
 * Turns a telephone number as people write it into a tel: URL. Spaces, dashes, dots, slashes and
 * brackets are removed, and a leading 00 becomes +. Anything other than 3 to 15 digits is refused,
 * and a bare eight-digit number gets +47.
 */
#include "finder/TelephoneAddress.h"

#include <QRegularExpression>

namespace {
constexpr int norwegianDigits = 8;
const QString norwegianPrefix = QStringLiteral("+47");
} // namespace

QUrl telephoneAddress(const QString& number) {
    static const QRegularExpression separators(QStringLiteral("[\\s\\-./()]"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression dialable(QStringLiteral("^\\+?[0-9]{3,15}$"));
    QString digits = QString(number).remove(separators);
    if (digits.startsWith(QStringLiteral("00")))
        digits.replace(0, 2, QLatin1Char('+'));
    if (!dialable.match(digits).hasMatch())
        return {};
    // Only a number with no plus is prefixed, so an international number keeps its own country
    // code.
    if (digits.size() == norwegianDigits && !digits.startsWith(QLatin1Char('+')))
        digits.prepend(norwegianPrefix);
    return QUrl(QStringLiteral("tel:") + digits);
}
