/*
 * Answers device questions from the process-wide Configuration and compares dotted version texts.
 * It also keeps one installation identifier as an owner-only file in the documents directory. The
 * identifier is cached per file path, so a changed documents directory reads or makes its own.
 */
#include "platform/core/Device.h"

#include "platform/core/Configuration.h"
#include "platform/core/DebugLog.h"
#include "platform/core/Paths.h"

#include <QDir>
#include <QFile>
#include <QUuid>

namespace Device {

QString model() {
    return Configuration::current().deviceModel;
}

QString systemVersion() {
    return Configuration::current().systemVersion;
}

int screenHeight() {
    return Configuration::current().screenHeight;
}

bool hasTallScreen() {
    return screenHeight() == tallScreenHeight;
}

bool canSendMail() {
    return Configuration::current().canSendMail;
}

bool canSendText() {
    return Configuration::current().canSendText;
}

// A missing part counts as zero, and toLongLong reads a non-numeric part as 0. For example, "6"
// against "6.0.1" compares 6=6 and 0=0, then 0<1, giving -1; "7.0" against "10" gives -1 at once.
int compareVersions(const QString& left, const QString& right) {
    const QStringList leftParts = left.split(QLatin1Char('.'));
    const QStringList rightParts = right.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < std::max(leftParts.size(), rightParts.size()); ++i) {
        const qint64 l = i < leftParts.size() ? leftParts[i].toLongLong() : 0;
        const qint64 r = i < rightParts.size() ? rightParts[i].toLongLong() : 0;
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}

bool systemVersionLessThan(const QString& version) {
    return compareVersions(systemVersion(), version) < 0;
}

namespace {

QString readIdentifier(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll()).trimmed();
    // Only a text that QUuid can parse is accepted. Anything else reads as empty, which makes
    // identifier() replace the file.
    return QUuid::fromString(text).isNull() ? QString() : text;
}

} // namespace

QString identifier() {
    // Kept per file, so that a new documents directory (another installation) gets its own identifier.
    static QString cachedPath;
    static QString cachedIdentifier;
    const QString path = QDir(Paths::documentsDirectory()).filePath(QStringLiteral("DeviceIdentifier"));
    if (path == cachedPath)
        return cachedIdentifier;

    QString identifier = readIdentifier(path);
    if (identifier.isEmpty()) {
        if (QFile::exists(path))
            DebugLog::write(
                QStringLiteral("Device identifier file %1 is unreadable; making a new one").arg(path));
        // When saving fails, this identifier is still returned and cached, so it lasts only for
        // this process.
        identifier = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        QString error;
        if (!Paths::writeOwnerOnlyFile(path, identifier.toUtf8(), &error))
            DebugLog::write(QStringLiteral("Device identifier cannot be saved to %1: %2").arg(path, error));
    }
    cachedPath = path;
    cachedIdentifier = identifier;
    return identifier;
}

} // namespace Device
