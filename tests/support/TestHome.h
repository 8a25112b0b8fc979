#pragma once

#include "tests/support/TemporaryHome.h"

// A fresh, empty documents directory for one test: settings, database and picture cache start empty, and
// the shared objects that keep state there are reopened on it.
class TestHome {
public:
    TestHome();
    ~TestHome();
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    QString path() const { return m_home.path(); }
    QString filePath(const QString& name) const { return m_home.filePath(name); }

private:
    TemporaryHome m_home;
};
