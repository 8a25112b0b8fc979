#include "platform/core/Paths.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace Paths {

namespace {
QString& overriddenDirectory() {
    static QString directory;
    return directory;
}
} // namespace

QString documentsDirectory() {
    if (!overriddenDirectory().isEmpty())
        return overriddenDirectory();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

void setDocumentsDirectory(const QString& directory) {
    overriddenDirectory() = directory;
}

bool makeOwnerOnlyPath(const QString& directory) {
    if (!QDir().mkpath(directory))
        return false;
    QFile::setPermissions(directory,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

} // namespace Paths
