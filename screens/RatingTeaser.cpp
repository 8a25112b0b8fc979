/*
 * Turns an optional rating state into the home screen teaser's title, two-line or one-line text,
 * text height, button title and button image. An open rating window gives the red-button ratable
 * form, with minutes left and ratings left. Anything else gives the black-button form with the
 * count of ratings left. The numbers in the text are then styled yellow and bold.
 */
#include "screens/RatingTeaser.h"

#include "platform/core/StringTable.h"
#include "platform/core/TextTemplate.h"

#include <cmath>

namespace {

const QColor highlightColor = QColor::fromRgbF(1.0f, 0.8f, 0.0f, 1.0f);

QFont highlightFont() {
    QFont font(QStringLiteral("Helvetica"));
    font.setBold(true);
    font.setPixelSize(12);
    return font;
}

// Styles the first occurrence of the pattern, ignoring case; with dropLast the range ends one character
// early (the pattern's trailing letter only anchors the search).
void highlight(AttributedString& text, const QString& pattern, bool dropLast) {
    // Only the first case-insensitive match is styled; text with no match keeps its plain style.
    const qsizetype found = text.text.indexOf(pattern, 0, Qt::CaseInsensitive);
    if (found < 0)
        return;
    text.addAttributes(int(found), int(pattern.size()) - (dropLast ? 1 : 0), highlightColor, highlightFont());
}

} // namespace

RatingTeaser RatingTeaser::forState(const std::optional<RatingState>& state) {
    // Without a state the window is 0, so the teaser is unratable and the count is shown as "-".
    const qint64 remaining = state ? state->remRatings : -1;
    const qint64 window = state ? state->epochTTL - state->epoch : 0;

    RatingTeaser teaser;
    teaser.ratable = window > 0;
    if (teaser.ratable) {
        // Partial minutes round up: a window of 90 seconds gives ceil(1.5) = 2 and the plural
        // line, 60 gives 1 and the singular line, and 61 gives 2.
        const int minutes = int(std::ceil(float(window) / 60.0f));
        const QString minutesText = QString::number(minutes);
        const QString remainingText = QString::number(remaining);
        teaser.title = localizedString(QStringLiteral("homeView.rating.ratable.title"));
        const QString line1 =
            localizedString(minutes == 1 ? QStringLiteral("homeView.rating.ratable.text.line1.singular%@")
                                         : QStringLiteral("homeView.rating.ratable.text.line1.plural%@"));
        const QString line2 =
            localizedString(remaining == 1 ? QStringLiteral("homeView.rating.ratable.text.line2.singular%@")
                                           : QStringLiteral("homeView.rating.ratable.text.line2.plural%@"));
        teaser.text.text = fillPlaceholders(line1 + QLatin1Char('\n') + line2, {minutesText, remainingText});
        // With 2 minutes the pattern is " 2 m"; dropping its last character styles the three
        // characters " 2 ", so the number is found only when a word starting with that letter
        // follows it.
        highlight(teaser.text, QStringLiteral(" %1 m").arg(minutesText), true);
        highlight(teaser.text, QStringLiteral(" %1 a").arg(remainingText), true);
        teaser.textHeight = 36;
        teaser.buttonTitle = localizedString(QStringLiteral("homeView.rating.ratable.button"));
        teaser.buttonImage = QStringLiteral("homeScreenButtonRed.png");
    } else {
        // A negative count comes only from a missing state; a state with a closed window shows its
        // own remaining count, even 0.
        const QString countText = remaining < 0 ? QStringLiteral("-") : QString::number(remaining);
        teaser.title = localizedString(QStringLiteral("homeView.rating.unratable.title"));
        const QString text =
            localizedString(remaining == 1 ? QStringLiteral("homeView.rating.unratable.text.singular%@")
                                           : QStringLiteral("homeView.rating.unratable.text.plural%@"));
        teaser.text.text = fillPlaceholders(text, {countText});
        // The whole count text is styled here, with no trailing letter, so "-" or the first
        // occurrence of the digits is what gets highlighted.
        highlight(teaser.text, countText, false);
        teaser.textHeight = 18;
        teaser.buttonTitle = localizedString(QStringLiteral("homeView.rating.unratable.button"));
        teaser.buttonImage = QStringLiteral("homeScreenButtonBlack.png");
    }
    return teaser;
}
