#pragma once

#include <QString>
#include <QUrl>

// The tel: address of a telephone number as people write it: "32 83 41 50", "+47 32-83-41-50" and
// "0047 32834150" all call +4732834150. An eight-digit number is Norwegian and gets the country code, so that
// a desktop that calls through another country's network reaches it too; other numbers (short service
// numbers) are called as written. None (an empty address) for a text that is no number.
QUrl telephoneAddress(const QString& number);
