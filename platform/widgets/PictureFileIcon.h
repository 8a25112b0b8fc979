#pragma once

#include <QIcon>
#include <QString>

// An icon whose picture file is read the first time the icon is drawn or measured. QIcon reads a file as soon
// as it is given one; a window icon is asked for by few platforms, and by those only once the window shows.
QIcon pictureFileIcon(const QString& path);
