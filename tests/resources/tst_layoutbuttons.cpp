/*
 * Checks every .ui layout in the source tree's resources/layouts folder, one data row per file.
 * The test streams each layout's XML and keeps a stack of widget elements that are still open, so
 * each string property lands on the innermost widget. When a widget closes, a push or tool button
 * with no text must have both an accessible name and a tool tip.
 */
#include <QDir>
#include <QFile>
#include <QHash>
#include <QtTest>
#include <QXmlStreamReader>

// A button that shows only a picture is still named: a screen reader says its Norwegian name, and the
// mouse finds the same name as a tool tip.
class TestLayoutButtons : public QObject {
    Q_OBJECT

private slots:
    void iconOnlyButtonsHaveANameAndATooltip_data() {
        QTest::addColumn<QString>("layout");
        const QDir layouts(QStringLiteral(KORVO_SOURCE_DIR "/resources/layouts"));
        for (const QString& name : layouts.entryList({QStringLiteral("*.ui")}, QDir::Files))
            QTest::newRow(qPrintable(name)) << layouts.filePath(name);
    }
    void iconOnlyButtonsHaveANameAndATooltip() {
        QFETCH(QString, layout);
        QFile file(layout);
        QVERIFY(file.open(QIODevice::ReadOnly));
        struct Widget {
            QString kind;
            QString name;
            QHash<QString, QString> texts;
        };
        // Widgets nest, so the stack keeps each text with the widget it belongs to.
        QList<Widget> open;
        // Holds the name of the last property started; the string element read after it is stored
        // under this name.
        QString property;
        QXmlStreamReader xml(&file);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"widget") {
                open.append({xml.attributes().value(QStringLiteral("class")).toString(),
                             xml.attributes().value(QStringLiteral("name")).toString(),
                             {}});
            } else if (xml.isStartElement() && xml.name() == u"property") {
                property = xml.attributes().value(QStringLiteral("name")).toString();
            } else if (xml.isStartElement() && xml.name() == u"string" && !open.isEmpty()) {
                // The text is trimmed, so a text of only blanks counts as empty; strings outside
                // any widget are skipped.
                open.last().texts.insert(property, xml.readElementText().trimmed());
            } else if (xml.isEndElement() && xml.name() == u"widget") {
                const Widget widget = open.takeLast();
                // Widgets of other kinds, and buttons that show text, need neither a name nor a
                // tool tip.
                if ((widget.kind != u"QPushButton" && widget.kind != u"QToolButton") ||
                    !widget.texts.value(QStringLiteral("text")).isEmpty())
                    continue;
                QVERIFY2(!widget.texts.value(QStringLiteral("accessibleName")).isEmpty(),
                         qPrintable(widget.name + QLatin1String(" has no accessible name")));
                QVERIFY2(!widget.texts.value(QStringLiteral("toolTip")).isEmpty(),
                         qPrintable(widget.name + QLatin1String(" has no tool tip")));
            }
        }
        // A broken layout fails here after the loop, while a QVERIFY inside the loop stops at the
        // first offending button.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    }
};

QTEST_APPLESS_MAIN(TestLayoutButtons)
#include "tst_layoutbuttons.moc"
