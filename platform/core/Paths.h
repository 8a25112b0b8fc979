#pragma once

#include <QFileDevice>
#include <QString>

// The application's documents directory: settings, the local database and the picture cache live here.
namespace Paths {

// The platform's app-data location until set (by --home, KORVO_HOME or a test fixture).
QString documentsDirectory();
void setDocumentsDirectory(const QString& directory);

// The member's data stays the member's: every file the app keeps is readable by its owner only, and so is
// every folder it makes.
constexpr QFileDevice::Permissions kOwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerOnlyFolder = kOwnerOnlyFile | QFileDevice::ExeOwner;
// Makes the folder and every missing folder above it, each closed to everyone but its owner, and closes the
// folder itself when it was there already; false when it cannot be made.
bool makeOwnerOnlyPath(const QString& directory);
// Replaces the file's content with the bytes, whole or not at all, as a file of its owner only in a folder
// made by makeOwnerOnlyPath(); false, with the reason in *error, when it cannot be written.
bool writeOwnerOnlyFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace Paths
