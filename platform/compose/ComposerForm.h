#pragma once

#include <QString>

#include <functional>

class QVBoxLayout;
class QWidget;

// The frame the desktop's composers share: a row with "Avbryt" and the send button ("Send" unless named)
// at the top of the view, under which the composer lays out its fields.
QVBoxLayout* makeComposerForm(QWidget* view, const std::function<void()>& cancel,
                              const std::function<void()>& send,
                              const QString& sendTitle = QStringLiteral("Send"));
