#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <functional>

// What the benchmarks share: answers of the service, a fresh documents directory and CPU timing.
namespace Bench {

// CPU milliseconds the calling thread spends in the work.
double cpuMs(const std::function<void()>& work);
// The least of several runs: the one least disturbed by the rest of the machine.
double bestCpuMs(int runs, const std::function<void()>& work);

// A SOAP answer of the operation whose result holds that many coupons as the service describes them.
QByteArray couponListAnswer(const QString& operation, int coupons);
QByteArray soapAnswer(const QString& operation, const QString& result);

// An empty documents directory for the settings, the database and the picture cache, with a member
// identifier saved and the shared service client, database and settings made afresh on it; in the
// folder of temporary files, or inside the one given.
class FreshHome {
public:
    FreshHome();
    explicit FreshHome(const QString& parent);
    ~FreshHome();
    FreshHome(const FreshHome&) = delete;
    FreshHome& operator=(const FreshHome&) = delete;

private:
    QTemporaryDir m_directory;
};

// Makes the documents directory the home of a registered member: the settings a start reads to skip
// registration. The caller adds what else its start needs, then saves.
void registerMemberAt(const QString& home);

} // namespace Bench
