#pragma once

#include "platform/core/MapAnnotation.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <memory>

// The view of one annotation on a map. The map places it so that its anchor point lies on the annotation's
// coordinate, hands it to the annotation views its delegate makes again by reuse identifier, and shows its
// callout (title, subtitle and the two accessory views) when it is tapped.
class AnnotationView : public QWidget {
    Q_OBJECT
public:
    AnnotationView(std::shared_ptr<MapAnnotation> annotation, const QString& reuseIdentifier,
                   QWidget* parent = nullptr);

    std::shared_ptr<MapAnnotation> annotation() const { return m_annotation; }
    void setAnnotation(std::shared_ptr<MapAnnotation> annotation) { m_annotation = std::move(annotation); }
    QString reuseIdentifier() const { return m_reuseIdentifier; }
    // Called by the map when the view is handed out again.
    virtual void prepareForReuse() {}

    QPixmap image() const { return m_image; }
    void setImage(const QPixmap& image);
    // The point of the view that lies on the coordinate: the centre, moved by the centre offset.
    virtual QPointF anchorPoint() const;
    QPointF centerOffset() const { return m_centerOffset; }
    void setCenterOffset(const QPointF& offset) { m_centerOffset = offset; }

    bool canShowCallout() const { return m_canShowCallout; }
    void setCanShowCallout(bool canShow) { m_canShowCallout = canShow; }
    // Owned by the view; replacing one deletes the previous.
    QWidget* leftCalloutAccessoryView() const { return m_leftAccessory; }
    void setLeftCalloutAccessoryView(QWidget* view);
    QWidget* rightCalloutAccessoryView() const { return m_rightAccessory; }
    void setRightCalloutAccessoryView(QWidget* view);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }

    // The map's part: where the anchor point goes, and the start of the view's life on the map.
    void placeAnchorAt(const QPointF& point);
    virtual void didAddToMap(bool animated) { Q_UNUSED(animated); }

signals:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Moves the view up from its place (a pin falling onto the map).
    void setDropOffset(qreal offset);

private:
    void setAccessory(QPointer<QWidget>& slot, QWidget* view);
    void place();

    std::shared_ptr<MapAnnotation> m_annotation;
    QString m_reuseIdentifier;
    QPixmap m_image;
    QPointF m_centerOffset;
    bool m_canShowCallout = false;
    bool m_selected = false;
    QPointer<QWidget> m_leftAccessory;
    QPointer<QWidget> m_rightAccessory;
    QPointF m_anchorPosition;
    qreal m_dropOffset = 0;
};
