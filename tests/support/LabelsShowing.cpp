/*
 * Gathers labels under a root, or under every top-level window, and keeps those whose text
 * contains the given text. For each one it reports whether it renders that text plainly or as rich
 * text. The result is sorted, so it does not depend on child order.
 */
#include "tests/support/LabelsShowing.h"

#include <QApplication>
#include <QLabel>
#include <QTextDocument>

QStringList labelsShowing(const QString& text, const QWidget* root) {
    QList<QLabel*> labels;
    if (root) {
        labels = root->findChildren<QLabel*>();
    } else {
        for (const QWidget* window : QApplication::topLevelWidgets())
            labels += window->findChildren<QLabel*>();
    }
    QStringList shown;
    for (const QLabel* label : std::as_const(labels)) {
        if (!label->text().contains(text))
            continue;
        // AutoText is judged with Qt::mightBeRichText on the label's whole text, as QLabel does,
        // so a label holding tag-like text counts as markup.
        const bool asWritten = label->textFormat() == Qt::PlainText ||
                               (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
        const QString name = label->objectName().isEmpty()
                                 ? QString::fromLatin1(label->metaObject()->className())
                                 : label->objectName();
        shown.append(name + (asWritten ? QStringLiteral(": as written") : QStringLiteral(": as markup")));
    }
    shown.sort();
    return shown;
}
