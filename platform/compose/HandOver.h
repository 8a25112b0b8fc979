#pragma once

#include "platform/compose/HandOverFallback.h"

#include <QStringList>
#include <QUrl>

#include <functional>

// Hands the address to the desktop. When a program takes it, handedOver is called; when none does, the person
// is told so and offered the copy (copied is called once it is copied). Neither is called once the context
// is gone.
void handOver(const QUrl& address, QObject* context, const HandOverCopy& copy,
              std::function<void()> handedOver = {}, std::function<void()> copied = {});

// What the person may copy of a text message, a web page or a telephone number that nothing took.
HandOverCopy textMessageCopy(const QStringList& recipients, const QString& body);
HandOverCopy webPageCopy(const QUrl& address);
HandOverCopy telephoneNumberCopy(const QString& number);
