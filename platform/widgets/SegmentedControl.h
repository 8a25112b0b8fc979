#pragma once

#include <QButtonGroup>
#include <QColor>
#include <QStringList>
#include <QWidget>

// A row of segments of which exactly one is selected. Choosing another segment (click, or the arrow keys
// while it has focus) emits valueChanged; setting the index from code does not.
class SegmentedControl : public QWidget {
    Q_OBJECT
    // Layouts name the segments.
    Q_PROPERTY(QStringList segmentTitles READ segmentTitles WRITE setSegmentTitles)
public:
    explicit SegmentedControl(QWidget* parent = nullptr);

    QStringList segmentTitles() const;
    void setSegmentTitles(const QStringList& titles);
    int numberOfSegments() const { return int(m_group.buttons().size()); }
    QString titleForSegmentAtIndex(int index) const;
    void setTitleForSegmentAtIndex(const QString& title, int index);

    // -1 when none is selected.
    int selectedSegmentIndex() const { return m_group.checkedId(); }
    void setSelectedSegmentIndex(int index);

    QColor tintColor() const { return m_tintColor; }
    void setTintColor(const QColor& color);

signals:
    void valueChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void restyle();

    QButtonGroup m_group;
    QColor m_tintColor{0x22, 0x22, 0x22};
};
