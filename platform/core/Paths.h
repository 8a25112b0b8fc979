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
// Makes the folder (and any missing parent) and closes it to everyone but its owner; false when it
// cannot be made.
bool makeOwnerOnlyPath(const QString& directory);

} // namespace Paths
