/*
 * Wraps a path in a QIconEngine that builds the real QIcon on first use. Every paint, pixmap and
 * size query goes through loaded(). A clone copies only the path, so each clone builds its own
 * icon on its own first use.
 */
#include "platform/widgets/PictureFileIcon.h"

#include <QIconEngine>

namespace {

class PictureFileIconEngine : public QIconEngine {
public:
    explicit PictureFileIconEngine(const QString& path)
        : m_path(path) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return loaded().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return loaded().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return loaded().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new PictureFileIconEngine(m_path); }

private:
    QIcon& loaded() {
        // Built on the first call that finds the icon null, then reused by the later calls.
        if (m_icon.isNull())
            m_icon = QIcon(m_path);
        return m_icon;
    }

    QString m_path;
    QIcon m_icon;
};

} // namespace

QIcon pictureFileIcon(const QString& path) {
    return QIcon(new PictureFileIconEngine(path));
}
