#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QStringList>
#include <QTemporaryDir>

// Stands in for the desktop's opener while it lives: an xdg-open first on PATH that notes each address it is
// given and then behaves as told. Nothing: PATH holds no opener at all.
class FakeOpener {
public:
    enum class Behaviour {
        Handles,        // exits at once with 0
        HandlesNothing, // exits at once with 3, as xdg-open does when no program handles the scheme
        KeepsRunning,   // goes on running, as an opener that waits for the program it started
        Nothing,
    };

    explicit FakeOpener(Behaviour behaviour);
    ~FakeOpener();
    FakeOpener(const FakeOpener&) = delete;
    FakeOpener& operator=(const FakeOpener&) = delete;

    // The addresses handed to the opener so far, in order.
    QStringList openedAddresses() const;

private:
    QTemporaryDir m_directory;
    QByteArray m_path;
};

Q_DECLARE_METATYPE(FakeOpener::Behaviour)
