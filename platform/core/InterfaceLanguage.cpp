/*
 * The chosen language and locale live in file-level state and stay Norwegian until
 * useInterfaceLanguageOf() runs. That call picks the language from the locale's UI languages,
 * installs or removes the English translator, and makes the chosen locale Qt's default. longDate()
 * then formats with that state.
 */
#include "platform/core/InterfaceLanguage.h"

#include "platform/core/DebugLog.h"

#include <QCoreApplication>
#include <QTranslator>

namespace {

const QLocale norwegian(QLocale::NorwegianBokmal, QLocale::Norway);

InterfaceLanguage chosenLanguage = InterfaceLanguage::Norwegian;
QLocale chosenLocale = norwegian;

// The layouts and the code are written in Norwegian; English comes from this catalogue.
QTranslator& englishCatalogue() {
    static QTranslator catalogue;
    // The catalogue is loaded only while it is empty, so after a failed load every later call
    // tries again and logs again.
    if (catalogue.isEmpty() && !catalogue.load(QStringLiteral(":/translations/korvo_en.qm")))
        DebugLog::write(
            QStringLiteral("The English catalogue could not be loaded; the screens stay Norwegian"));
    return catalogue;
}

} // namespace

InterfaceLanguage interfaceLanguageFor(const QLocale& locale) {
    for (const QString& name : locale.uiLanguages()) {
        switch (QLocale(name).language()) {
        case QLocale::English:
            return InterfaceLanguage::English;
        case QLocale::NorwegianBokmal:
        case QLocale::NorwegianNynorsk:
            return InterfaceLanguage::Norwegian;
        default:
            break;
        }
    }
    return InterfaceLanguage::Norwegian;
}

void useInterfaceLanguageOf(const QLocale& locale) {
    chosenLanguage = interfaceLanguageFor(locale);
    chosenLocale = norwegian;
    if (chosenLanguage == InterfaceLanguage::English) {
        // English may be chosen from a secondary UI language, such as "en" listed second in a
        // German locale. When the locale's own language is not English, the plain English locale
        // is used instead.
        chosenLocale = locale.language() == QLocale::English ? locale : QLocale(QLocale::English);
        QCoreApplication::installTranslator(&englishCatalogue());
    } else {
        QCoreApplication::removeTranslator(&englishCatalogue());
    }
    QLocale::setDefault(chosenLocale);
}

InterfaceLanguage interfaceLanguage() {
    return chosenLanguage;
}

QLocale interfaceLocale() {
    return chosenLocale;
}

QString longDate(const QDate& date) {
    if (chosenLanguage == InterfaceLanguage::Norwegian)
        return chosenLocale.toString(date, QStringLiteral("d. MMMM yyyy"));
    return chosenLocale.toString(date, QLocale::LongFormat);
}
