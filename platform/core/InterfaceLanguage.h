#pragma once

#include <QDate>
#include <QLocale>

// The app speaks Norwegian, and English to a person whose locale asks for English.
enum class InterfaceLanguage { Norwegian, English };

// The language for a locale: the first of its interface languages (LANGUAGE, else LC_ALL, LC_MESSAGES or
// LANG) that is English or Norwegian decides; Norwegian when none is.
InterfaceLanguage interfaceLanguageFor(const QLocale& locale);

// Switches texts, dates, numbers and the date picker to the language of the locale. Until it is called,
// everything is Norwegian, whatever the environment says: tests and tools see the app's own language.
// Called once the application object exists and before the first screen is built.
void useInterfaceLanguageOf(const QLocale& locale);

InterfaceLanguage interfaceLanguage();
// The locale dates and numbers are written in: Norway's, or the person's own English one (so that a
// British and an American reader each get their own first day of the week).
QLocale interfaceLocale();
// A date written out in the interface language: "5. mars 2027", "Friday, 5 March 2027".
QString longDate(const QDate& date);
