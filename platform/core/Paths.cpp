#include "platform/core/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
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
    const QString path = QDir(directory).absolutePath();
    QStringList missing;
    for (QString level = path; !QFileInfo::exists(level); level = QFileInfo(level).absolutePath()) {
        if (missing.contains(level))
            return false; // the top of the file system is not there
        missing.prepend(level);
    }
    // Made closed, not closed afterwards: a folder made open by mkpath() could be entered meanwhile.
    for (const QString& level : std::as_const(missing)) {
        if (!QDir().mkdir(level, kOwnerOnlyFolder) && !QFileInfo(level).isDir())
            return false;
    }
    QFile::setPermissions(path, kOwnerOnlyFolder);
    return true;
}

bool writeOwnerOnlyFile(const QString& path, const QByteArray& bytes, QString* error) {
    if (!makeOwnerOnlyPath(QFileInfo(path).absolutePath())) {
        if (error)
            *error = QStringLiteral("its folder cannot be made");
        return false;
    }
    // The new content is written to a file of its own that replaces the old one when complete; it takes
    // the old file's permissions, or 0666 less the umask for a new one, unless told otherwise before then.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.setPermissions(kOwnerOnlyFile) &&
        file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace Paths
