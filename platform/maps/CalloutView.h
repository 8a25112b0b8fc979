#pragma once

#include <QPointer>
#include <QWidget>

class AnnotationView;
class QLabel;

// The bubble above a selected annotation view: the annotation's title and subtitle between the view's left
// and right accessory views, with a point towards the annotation. It borrows the accessories while shown.
class CalloutView : public QWidget {
    Q_OBJECT
public:
    explicit CalloutView(QWidget* map);
    ~CalloutView() override;

    void showFor(AnnotationView* view);
    // Gives the accessories back to their annotation view and hides.
    void dismiss();
    AnnotationView* annotationView() const { return m_annotationView; }
    QString titleText() const;
    QString subtitleText() const;
    // Points at the top of the annotation view, kept inside the map.
    void reposition();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void borrow(QWidget* accessory);
    void giveBack(QWidget* accessory);

    QPointer<AnnotationView> m_annotationView;
    QPointer<QWidget> m_left;
    QPointer<QWidget> m_right;
    QLabel* m_title;
    QLabel* m_subtitle;
    qreal m_pointerX = 0;
};
