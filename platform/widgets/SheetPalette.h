#pragma once

class QWidget;

// The sheets the platform slides over the app (composers, the contact picker) are built of standard
// controls, whose dark default text would sit on the window's near-black backdrop: they take light faces
// with dark text instead, every text role at least 4.5:1 against its face.
void applySheetPalette(QWidget* sheet);
