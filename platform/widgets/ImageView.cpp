/*
 * Draws a picture scaled to the widget, either whole or as a stretchable face whose caps keep
 * their size while the middle stretches or tiles. A picture given by name is read lazily:
 * setImageName drops the pixmap and marks it unread, and the next paint or image() call reads it
 * through imageNamed. While highlighted, the highlighted picture is drawn instead, but only when
 * it is not null. imageNamed picks the plain or double-density resource and records which one it
 * read in its device pixel ratio.
 */
#include "platform/widgets/ImageView.h"

#include "platform/widgets/AccessibleFactory.h"

#include <qdrawutil.h>
#include <QGuiApplication>
#include <QPainter>

ImageView::ImageView(QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    AccessibleFactory::install();
}

void ImageView::setImageName(const QString& name) {
    m_imageName = name;
    m_image = QPixmap();
    m_namedImageUnread = true;
    update();
}

QPixmap ImageView::image() const {
    readNamedImage();
    return m_image;
}

void ImageView::readNamedImage() const {
    if (!m_namedImageUnread)
        return;
    // Cleared before reading, so a name with no picture is looked up once and then draws nothing
    // until a new name is set.
    m_namedImageUnread = false;
    m_image = imageNamed(m_imageName);
}

void ImageView::setImage(const QPixmap& image) {
    m_image = image;
    // A picture set directly cancels a pending read, so the old name can no longer overwrite it.
    m_namedImageUnread = false;
    update();
}

void ImageView::setHighlightedImageName(const QString& name) {
    m_highlightedImageName = name;
    // Unlike the plain picture, the highlighted one is read at once.
    setHighlightedImage(imageNamed(name));
}

void ImageView::setHighlightedImage(const QPixmap& image) {
    m_highlightedImage = image;
    update();
}

void ImageView::setHighlighted(bool highlighted) {
    m_highlighted = highlighted;
    update();
}

void ImageView::setCapInsets(const QMargins& insets, ResizingMode mode) {
    m_capInsets = insets;
    m_resizingMode = mode;
    update();
}

void ImageView::setAlpha(qreal alpha) {
    m_alpha = std::clamp(alpha, 0.0, 1.0);
    update();
}

void ImageView::paintEvent(QPaintEvent*) {
    readNamedImage();
    // Highlighting without a highlighted picture keeps the plain one in view.
    const QPixmap& image = m_highlighted && !m_highlightedImage.isNull() ? m_highlightedImage : m_image;
    if (image.isNull())
        return;
    QPainter painter(this);
    painter.setOpacity(m_alpha);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_capInsets.isNull()) {
        painter.drawPixmap(rect(), image);
        return;
    }
    const Qt::TileRule middle = m_resizingMode == ResizingMode::Tile ? Qt::RepeatTile : Qt::StretchTile;
    // Cap insets are in points; the caps of a double-resolution picture are twice as many pixels.
    const QMargins sourceCaps = m_capInsets * image.devicePixelRatio();
    qDrawBorderPixmap(&painter, rect(), m_capInsets, image, image.rect(), sourceCaps, QTileRules(middle));
}

QPixmap imageNamed(const QString& name) {
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot < 0 ? name : name.left(dot);
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    const QString dense = stem + QStringLiteral("@2x") + extension;
    QStringList candidates{name};
    // Any screen denser than one pixel per point looks better with the dense picture scaled down than with
    // the plain one scaled up; the other serves when one is missing.
    if (!stem.endsWith(QLatin1String("@2x")))
        candidates.insert(qGuiApp->devicePixelRatio() > 1 ? 0 : 1, dense);
    for (const QString& candidate : std::as_const(candidates)) {
        QPixmap picture(QStringLiteral(":/pictures/") + candidate);
        if (!picture.isNull()) {
            // A ratio of 2 makes Qt draw the picture at half its pixel size in points.
            picture.setDevicePixelRatio(candidate.endsWith(QStringLiteral("@2x") + extension) ? 2 : 1);
            return picture;
        }
    }
    return {};
}
