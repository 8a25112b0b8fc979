/*
 * Sets one palette on a sheet widget. The active and inactive groups get the same colours, so the
 * sheet looks the same whether or not its window has focus. The disabled group gives every text
 * role the hint colour.
 */
#include "platform/widgets/SheetPalette.h"

#include <QPalette>
#include <QWidget>

void applySheetPalette(QWidget* sheet) {
    const QColor face(0xF2, 0xF2, 0xF7);
    const QColor field(Qt::white);
    const QColor text(0x1C, 0x1C, 0x1E);
    const QColor hint(0x63, 0x63, 0x66);
    QPalette palette = sheet->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, face);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Base, field);
        palette.setColor(group, QPalette::AlternateBase, face);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::PlaceholderText, hint);
        palette.setColor(group, QPalette::Button, field);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::Highlight, QColor(0x00, 0x5F, 0xCC));
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    palette.setColor(QPalette::Disabled, QPalette::Window, face);
    palette.setColor(QPalette::Disabled, QPalette::Base, field);
    // Disabled buttons take the face colour rather than the field colour, so they sit flat on the
    // window.
    palette.setColor(QPalette::Disabled, QPalette::Button, face);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, hint);
    palette.setColor(QPalette::Disabled, QPalette::Text, hint);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, hint);
    sheet->setPalette(palette);
    // Without this the widget would not fill its background with the Window colour.
    sheet->setAutoFillBackground(true);
}
