/*
 * Gives the benchmarks shared helpers: CPU timing of the calling thread with a best-of-n wrapper,
 * and canned SOAP answers built from synthetic coupon lists. FreshHome points the documents
 * directory at a new temporary directory and rebuilds the shared service client, database and
 * settings on it. Its destructor resets them again. Because these are process-wide singletons, two
 * FreshHome objects alive at once would share and reset the same state. registerMemberAt only
 * writes registration settings; the caller saves them.
 */
#include "bench/BenchSupport.h"

#include "platform/core/Paths.h"
#include "platform/core/UserDefaults.h"
#include "service/RedireServer.h"
#include "storage/Database.h"
#include "storage/SettingsKeys.h"

#include <QDir>

#include <ctime>
#include <limits>

namespace Bench {

double cpuMs(const std::function<void()>& work) {
    timespec start{};
    timespec end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    work();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    // The nanosecond difference may be negative across a second boundary, and the sum still comes
    // out right. Start 1 s + 900 ms and end 2 s + 100 ms give 1000 − 800 = 200 ms.
    return double(end.tv_sec - start.tv_sec) * 1e3 + double(end.tv_nsec - start.tv_nsec) / 1e6;
}

double bestCpuMs(int runs, const std::function<void()>& work) {
    // Starting at infinity lets the first run always win. With zero or fewer runs, infinity is
    // returned.
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < runs; ++i)
        best = std::min(best, cpuMs(work));
    return best;
}

QByteArray soapAnswer(const QString& operation, const QString& result) {
    // The multi-argument arg fills %1 and %2 in one pass, so a percent sign inside the result is
    // not taken for a placeholder. %1 appears three times and every occurrence gets the operation.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                          "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><%1Response "
                          "xmlns=\"http://redire.korvo.example/\"><%1Result>%2</%1Result></%1Response>"
                          "</soap:Body></soap:Envelope>")
        .arg(operation, result)
        .toUtf8();
}

QByteArray couponListAnswer(const QString& operation, int coupons) {
    QString payload = QStringLiteral("<Coupons xmlns=\"\">");
    // About 260 characters are reserved per coupon, so the appends do not keep reallocating.
    payload.reserve(coupons * 260);
    for (int i = 0; i < coupons; ++i)
        payload +=
            QStringLiteral("<Coupon Id=\"%1\" TypeId=\"%2\" AmountLeft=\"3\" Text=\"Kaffe &amp; bolle %1\" "
                           "SubText=\"Gjelder i alle butikker\" Url=\"http://127.0.0.1:9/bilder/%1.png\" "
                           "Version=\"2\" Expires=\"31.12.2030 23:59:00\" Universe=\"KAFFE\" "
                           "redeemed=\"false\"/>")
                .arg(i)
                .arg(143 + i % 6);
    return soapAnswer(operation, payload + QStringLiteral("</Coupons>"));
}

FreshHome::FreshHome()
    : FreshHome(QDir::tempPath()) {}

FreshHome::FreshHome(const QString& parent)
    : m_directory(QDir(parent).filePath(QStringLiteral("korvo-bench-XXXXXX"))) {
    // The directory is set first, and the member identifier is saved before the server and
    // database are made. That way they are built on the new directory with the identifier present.
    Paths::setDocumentsDirectory(m_directory.path());
    RedireServer::resetSharedServer();
    Database::resetShared();
    UserDefaults::resetStandardUserDefaults();
    UserDefaults::standardUserDefaults().setObject(QStringLiteral("bench"), kUserIdKey);
    // Both are created eagerly here, so their setup cost lands in the constructor and not in the
    // timed work.
    RedireServer::sharedServer();
    Database::shared();
}

FreshHome::~FreshHome() {
    // The destructor body runs before the QTemporaryDir member is destroyed, so the singletons are
    // released before their directory is removed.
    RedireServer::resetSharedServer();
    Database::resetShared();
    UserDefaults::resetStandardUserDefaults();
    Paths::setDocumentsDirectory({});
}

void registerMemberAt(const QString& home) {
    Paths::setDocumentsDirectory(home);
    UserDefaults& settings = UserDefaults::standardUserDefaults();
    // Nothing here is written to disk; the caller saves once it has added what its start needs.
    settings.setObject(QStringLiteral("bench-member"), kUserIdKey);
    settings.setBool(true, kConfirmedKey);
    settings.setObject(QStringLiteral("41234567"), kPhoneKey);
    settings.setObject(QStringLiteral("01.02.1990"), kDobKey);
    settings.setObject(QStringLiteral("0301"), kPostCodeKey);
}

} // namespace Bench
