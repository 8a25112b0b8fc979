/*
 * Draws the simulator's pictures with QPainter into QImages and encodes them as PNG bytes. A
 * coupon card takes its colour and label from styleFor and gets a shaded header, a white price
 * badge and stamp circles for stamp cards. The texts from couponTexts go on last, each sized by
 * FittedText to stay in its area. News pictures and the splash advert use fixed layouts with plain
 * drawText calls.
 */
#include "sim/PictureFactory.h"

#include "service/CouponType.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

const QString fontFamily = QStringLiteral("DejaVu Sans");

struct CouponStyle {
    QColor colour;
    QString kind;
};

CouponStyle styleFor(const SimulatedCoupon& coupon) {
    // The coffee universe is checked before the type, so a coffee coupon is brown and labelled
    // KAFFE unless it is a loyalty card.
    if (coupon.universe == CoffeeUniverse)
        return {QColor(0x5b, 0x3a, 0x29), coupon.typeId == CouponTypeLoyaltyCard
                                              ? QStringLiteral("LOJALITETSKORT")
                                              : QStringLiteral("KAFFE")};
    switch (coupon.typeId) {
    case CouponTypePromotion:
    case CouponTypeOtherPromotion:
        return {QColor(0xd2, 0x26, 0x30), QStringLiteral("TILBUD")};
    case CouponTypeLoyaltyCard:
        return {QColor(0x1d, 0x5c, 0x3a), QStringLiteral("LOJALITETSKORT")};
    case CouponTypeValueCoupon:
        return {QColor(0x1f, 0x4e, 0x9c), QStringLiteral("VERDIKUPONG")};
    // Any other type id falls back to the orange style.
    default:
        return {QColor(0xe0, 0x8a, 0x00), QStringLiteral("FØRST TIL KORVO STORE")};
    }
}

constexpr int headerHeight = 72;

QRect priceBadge() {
    // Centred across the 436-pixel card, the badge spans x 108 to 328 and y 262 to 372.
    return QRect(PictureFactory::couponWidth / 2 - 110, 262, 220, 110);
}

QFont font(int pixelSize, bool bold = false) {
    QFont result(fontFamily);
    result.setPixelSize(pixelSize);
    result.setBold(bold);
    return result;
}

QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void fillBackground(QPainter& painter, const QRect& area, const QColor& colour) {
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, colour.lighter(125));
    gradient.setColorAt(1, colour.darker(130));
    painter.fillRect(area, gradient);
}

void drawStamps(QPainter& painter, const SimulatedCoupon& coupon, const QRect& area) {
    // At most five circles fit in a row; any further stamps wrap onto new rows.
    const int columns = qMin(coupon.stampsNeeded, 5);
    const int size = 56;
    const int gap = 14;
    // This centres the row. For eight stamps the row is 5 × 56 + 4 × 14 = 336 wide, so it starts
    // at 218 − 168 = 50. Stamp 6 then sits in column 1 of row 1, at x 120 and 70 pixels below the
    // top.
    const int left = area.center().x() - (columns * size + (columns - 1) * gap) / 2;
    painter.setFont(font(26, true));
    for (int index = 0; index < coupon.stampsNeeded; ++index) {
        const QRect circle(left + (index % columns) * (size + gap),
                           area.top() + (index / columns) * (size + gap), size, size);
        // The first stamps count as collected: with 3 of 8, circles 0 to 2 are filled white and
        // ticked in the coupon's colour.
        const bool stamped = index < coupon.stamps;
        painter.setPen(QPen(Qt::white, 3));
        painter.setBrush(stamped ? QBrush(Qt::white) : Qt::NoBrush);
        painter.drawEllipse(circle);
        if (stamped) {
            painter.setPen(styleFor(coupon).colour);
            painter.drawText(circle, Qt::AlignCenter, QStringLiteral("✓"));
        }
    }
}

} // namespace

QList<FittedText> PictureFactory::couponTexts(const SimulatedCoupon& coupon) {
    const CouponStyle style = styleFor(coupon);
    QList<FittedText> texts;
    // The brand keeps its size at the right of the header; the kind shrinks into what is left of it.
    const QString brand = QStringLiteral("Korvo Store");
    // The brand is measured at its full size first, so the kind label can be given exactly the
    // space the brand leaves.
    const int brandWidth = QFontMetrics(font(18)).horizontalAdvance(brand);
    const QRect header(24, 0, couponWidth - 48, headerHeight);
    texts << FittedText::fit(header.adjusted(header.width() - brandWidth, 0, 0, 0),
                             Qt::AlignVCenter | Qt::AlignRight, font(18), brand, Qt::white, 12);
    // The kind label ends 16 pixels left of the brand, so a long kind shrinks down to 12 pixels
    // and is then elided instead of running into the brand.
    texts << FittedText::fit(header.adjusted(0, 0, -brandWidth - 16, 0), Qt::AlignVCenter | Qt::AlignLeft,
                             font(24, true), style.kind, Qt::white, 12);
    texts << FittedText::fit(QRect(28, 100, couponWidth - 56, 150), Qt::AlignCenter | Qt::TextWordWrap,
                             font(44, true), coupon.title, Qt::white, 18);
    // The price is inset 8 pixels on each side of the badge and drawn in a darker shade of the
    // coupon's colour against the white.
    texts << FittedText::fit(priceBadge().adjusted(8, 0, -8, 0), Qt::AlignCenter | Qt::TextWordWrap,
                             font(40, true), coupon.price, style.colour.darker(110), 14);
    // A stamp card's sub-text is shown by the app in the caption under the card.
    if (coupon.stampsNeeded == 0)
        texts << FittedText::fit(QRect(28, 420, couponWidth - 56, 60), Qt::AlignCenter | Qt::TextWordWrap,
                                 font(20), coupon.subText, Qt::white, 12);
    // At couponHeight − 34 = 574, the footer sits in the bottom strip in white at alpha 170.
    texts << FittedText::fit(QRect(24, couponHeight - 34, couponWidth - 48, 24), Qt::AlignRight, font(13),
                             QStringLiteral("Kupong %1 · v%2").arg(coupon.id).arg(coupon.version),
                             QColor(255, 255, 255, 170), 9);
    return texts;
}

QByteArray PictureFactory::couponCard(const SimulatedCoupon& coupon) {
    const CouponStyle style = styleFor(coupon);
    // A premultiplied ARGB image filled with transparency keeps the corners outside the rounded
    // card transparent in the PNG.
    QImage image(couponWidth, couponHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    QPainterPath card;
    card.addRoundedRect(QRectF(image.rect()).adjusted(2, 2, -2, -2), 24, 24);
    // The clip is set before any painting, so the background and everything drawn after it keep
    // the rounded corners of radius 24.
    painter.setClipPath(card);
    fillBackground(painter, image.rect(), style.colour);
    // Black at alpha 60 darkens the top 72 pixels behind the header texts.
    painter.fillRect(QRect(0, 0, couponWidth, headerHeight), QColor(0, 0, 0, 60));
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(priceBadge(), 20, 20);
    if (coupon.stampsNeeded > 0)
        drawStamps(painter, coupon, QRect(0, 396, couponWidth, 130));
    // The texts are drawn last, so the price lands on top of the white badge painted before it.
    for (const FittedText& text : couponTexts(coupon))
        text.draw(painter);
    painter.end();
    return png(image);
}

// One point per pixel, as the app takes a downloaded picture: 320 pixels fill the screen's width.
QByteArray PictureFactory::newsPicture(const SimulatedNewsItem& item) {
    QImage image(320, item.pictureHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The hue comes from the hash of the item's identifier, so different items tend to get
    // different background colours.
    const int hue = int(qHash(item.id) % 360);
    fillBackground(painter, image.rect(), QColor::fromHsv(hue, 150, 170));
    // A URL ending in .mp4 marks a video. Its text is 220 pixels wide rather than 290, so it stays
    // left of the play button at x 275.
    const bool video = item.url.endsWith(QLatin1String(".mp4"));
    const int textWidth = video ? 220 : 290;
    painter.setPen(Qt::white);
    painter.setFont(font(10, true));
    painter.drawText(QRect(15, 10, 290, 16), Qt::AlignLeft, QStringLiteral("NYHET FRA KORVO STORE"));
    painter.setFont(font(20, true));
    const QRect titleArea(15, 30, textWidth, 56);
    // The height the wrapped title actually takes decides where the body starts, 8 pixels below
    // the title's last line.
    const QRect titleBox = painter.boundingRect(titleArea, Qt::AlignLeft | Qt::TextWordWrap, item.title);
    painter.drawText(titleArea, Qt::AlignLeft | Qt::TextWordWrap, item.title);
    painter.setFont(font(11));
    const int textTop = titleBox.bottom() + 8;
    painter.drawText(QRect(15, textTop, textWidth, item.pictureHeight - textTop - 8),
                     Qt::AlignLeft | Qt::TextWordWrap, item.text);
    if (video) {
        const QPoint centre(275, item.pictureHeight / 2);
        painter.setBrush(QColor(255, 255, 255, 200));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(centre, 24, 24);
        // The triangle uses the background hue at value 140, darker than the gradient's base of
        // 170, so it shows on the white circle.
        painter.setBrush(QColor::fromHsv(hue, 150, 140));
        painter.drawPolygon(
            QPolygon({centre + QPoint(-8, -13), centre + QPoint(-8, 13), centre + QPoint(13, 0)}));
    }
    painter.end();
    return png(image);
}

QByteArray PictureFactory::splashAdvert(const SimulatedSplash& splash) {
    QImage image(640, 1136, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    fillBackground(painter, image.rect(), QColor(0xd2, 0x26, 0x30));
    painter.setPen(Qt::white);
    painter.setFont(font(36, true));
    painter.drawText(QRect(40, 120, 560, 60), Qt::AlignCenter, QStringLiteral("Korvo Store"));
    painter.setFont(font(72, true));
    painter.drawText(QRect(40, 340, 560, 260), Qt::AlignCenter | Qt::TextWordWrap, splash.title);
    painter.setFont(font(34));
    painter.drawText(QRect(60, 640, 520, 220), Qt::AlignCenter | Qt::TextWordWrap, splash.text);
    painter.end();
    return png(image);
}
