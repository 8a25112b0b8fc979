#pragma once

#include <QMargins>
#include <QPixmap>
#include <QWidget>

// Shows a picture scaled to the view. With cap insets the picture is stretchable: the caps keep their size
// and only the middle is stretched (tiled when asked). Its alpha can be animated ("alpha" property).
class ImageView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal alpha READ alpha WRITE setAlpha)
    // Layouts name their pictures; the picture comes from the app's resources (imageNamed), read when it is
    // first drawn or asked for: a screen that is made but never shown costs no decoding.
    Q_PROPERTY(QString imageName READ imageName WRITE setImageName)
    Q_PROPERTY(QString highlightedImageName READ highlightedImageName WRITE setHighlightedImageName)
    Q_PROPERTY(bool highlighted READ isHighlighted WRITE setHighlighted)
public:
    enum class ResizingMode { Stretch, Tile };

    explicit ImageView(QWidget* parent = nullptr);

    QPixmap image() const;
    void setImage(const QPixmap& image);
    QString imageName() const { return m_imageName; }
    void setImageName(const QString& name);
    // Shown instead of the image while highlighted (when there is one).
    QPixmap highlightedImage() const { return m_highlightedImage; }
    void setHighlightedImage(const QPixmap& image);
    QString highlightedImageName() const { return m_highlightedImageName; }
    void setHighlightedImageName(const QString& name);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);

    QMargins capInsets() const { return m_capInsets; }
    void setCapInsets(const QMargins& insets, ResizingMode mode = ResizingMode::Stretch);
    qreal alpha() const { return m_alpha; }
    void setAlpha(qreal alpha);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend class Internals;

    void readNamedImage() const;

    mutable QPixmap m_image;
    QString m_imageName;
    mutable bool m_namedImageUnread = false;
    QPixmap m_highlightedImage;
    QString m_highlightedImageName;
    bool m_highlighted = false;
    QMargins m_capInsets;
    ResizingMode m_resizingMode = ResizingMode::Stretch;
    qreal m_alpha = 1;
};

// A picture of the application's resources by its file name ("BadgeIcon.png"); a null pixmap when there
// is none. Every picture comes at one pixel per point and at two ("BadgeIcon@2x.png"): the one for the
// screen's density is read, and its device pixel ratio says which it is. (The stretchable button faces of
// style sheets are the exception: drawn only at two pixels per point, under their plain names.)
QPixmap imageNamed(const QString& name);
