/*
 * Builds the button row that the composers share and returns the view's vertical layout, so that
 * the caller adds its fields below the row.
 */
#include "platform/compose/ComposerForm.h"

#include "platform/core/StringTable.h"
#include "platform/widgets/SheetPalette.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

QVBoxLayout* makeComposerForm(QWidget* view, const std::function<void()>& cancel,
                              const std::function<void()>& send, const QString& sendTitle) {
    applySheetPalette(view);
    auto* layout = new QVBoxLayout(view);
    auto* buttons = new QHBoxLayout;
    auto* cancelButton = new QPushButton(cancelButtonTitle(), view);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    auto* sendButton = new QPushButton(sendTitle, view);
    // Makes Return in the sheet press Send.
    sendButton->setDefault(true);
    // With view as the context object, both connections end when the view is destroyed.
    QObject::connect(cancelButton, &QPushButton::clicked, view, cancel);
    QObject::connect(sendButton, &QPushButton::clicked, view, send);
    buttons->addWidget(cancelButton);
    buttons->addStretch();
    buttons->addWidget(sendButton);
    layout->addLayout(buttons);
    return layout;
}
