/*
 * Puts a throwaway xdg-open shell script in a temporary folder and sets that folder at the front
 * of PATH for the object's lifetime, restoring the saved PATH on destruction. The script appends
 * its first argument as a line to an "opened" file beside it and then runs the ending that
 * lastStep picks. openedAddresses reads that file back.
 */
#include "tests/support/FakeOpener.h"

#include <QFile>

namespace {

QByteArray lastStep(FakeOpener::Behaviour behaviour) {
    switch (behaviour) {
    case FakeOpener::Behaviour::Handles:
        return "exit 0\n";
    case FakeOpener::Behaviour::HandlesNothing:
        return "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n";
    case FakeOpener::Behaviour::KeepsRunning:
        // exec replaces the shell with sleep, so the opener process itself keeps running for 30
        // seconds instead of leaving a child behind.
        return "exec sleep 30\n";
    case FakeOpener::Behaviour::Nothing:
        break;
    }
    return {};
}

} // namespace

FakeOpener::FakeOpener(Behaviour behaviour)
    : m_path(qgetenv("PATH")) {
    if (behaviour == Behaviour::Nothing) {
        // PATH then holds only the empty temporary folder, so no xdg-open can be found on it.
        qputenv("PATH", QFile::encodeName(m_directory.path()));
        return;
    }
    QFile script(m_directory.filePath(QStringLiteral("xdg-open")));
    if (script.open(QIODevice::WriteOnly)) {
        script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/opened\"\n" +
                     lastStep(behaviour));
        script.close();
    }
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Prepending means this script is found before any real xdg-open further along PATH.
    qputenv("PATH", QFile::encodeName(m_directory.path()) + ':' + m_path);
}

FakeOpener::~FakeOpener() {
    qputenv("PATH", m_path);
}

QStringList FakeOpener::openedAddresses() const {
    QFile opened(m_directory.filePath(QStringLiteral("opened")));
    if (!opened.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(opened.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
