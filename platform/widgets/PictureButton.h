#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A button that is its picture: the picture is stretched over the whole button, as a phone draws a button's
// background picture, and darkened while the button is held down.
class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent = nullptr);

    QPixmap backgroundImage() const { return m_backgroundImage; }
    void setBackgroundImage(const QPixmap& image);
    // A number the owner tells its buttons apart by.
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_backgroundImage;
    int m_tag = 0;
};
