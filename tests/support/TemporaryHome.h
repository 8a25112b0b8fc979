#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh, empty documents directory for one test of the platform: the settings store starts empty and is
// reopened on it.
class TemporaryHome {
public:
    TemporaryHome();
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    QString path() const { return m_directory.path(); }
    QString filePath(const QString& name) const { return m_directory.filePath(name); }

private:
    QTemporaryDir m_directory;
};
