// One parse per answer. Times the reading of coupon list answers of 1 000 to 50 000 coupons against
// libxml2 parsing the same bytes into its tree, selecting the same elements by XPath and making the same
// attribute maps, measured in the same run (thread CPU time, best of several runs), and prints:
// - records: the answer's bytes to its coupon records, with the checks for a service error and a fault;
// - all coupons: a whole GetAllCoupons answer handled, "new" flags written to a fresh database included;
// - per-coupon growth of both from the smallest to the largest answer (about 1: linear).
#include "bench/BenchSupport.h"
#include "platform/core/DebugLog.h"
#include "service/RedireServer.h"
#include "service/RequestType.h"
#include "service/ServiceAnswer.h"
#include "storage/Database.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <cstdio>
#include <limits>

namespace {

QList<QVariantMap> libxmlRecords(const QByteArray& bytes) {
    QList<QVariantMap> records;
    xmlDocPtr document = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, "UTF-8",
                                       XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    xmlXPathContextPtr context = xmlXPathNewContext(document);
    xmlXPathObjectPtr found = xmlXPathEvalExpression(BAD_CAST "//Coupon", context);
    const int count = found && found->nodesetval ? found->nodesetval->nodeNr : 0;
    records.reserve(count);
    for (int i = 0; i < count; ++i) {
        QVariantMap record;
        for (xmlAttrPtr attribute = found->nodesetval->nodeTab[i]->properties; attribute;
             attribute = attribute->next) {
            xmlChar* value = xmlNodeListGetString(document, attribute->children, 1);
            record.insert(QString::fromUtf8(reinterpret_cast<const char*>(attribute->name)),
                          QString::fromUtf8(reinterpret_cast<const char*>(value)));
            xmlFree(value);
        }
        records.append(record);
    }
    xmlXPathFreeObject(found);
    xmlXPathFreeContext(context);
    xmlFreeDoc(document);
    return records;
}

// What the service client does with the bytes of a list answer before it makes coupon records of them.
QList<QVariantMap> clientRecords(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    const ServiceAnswer answer(decoder.decode(bytes), bytes);
    if (answer.serviceError() || answer.fault())
        return {};
    return answer.resultElements(QStringLiteral("GetAllCoupons"), QStringLiteral("Coupon"))
        .value_or(QList<QVariantMap>());
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    DebugLog::Capture quiet;
    const QList<int> sizes = {1000, 10000, 50000};
    struct Row {
        int coupons;
        double libxml;
        double records;
        double allCoupons;
    };
    QList<Row> rows;
    for (const int coupons : sizes) {
        const QByteArray answer = Bench::couponListAnswer(QStringLiteral("GetAllCoupons"), coupons);
        const int runs = coupons >= 50000 ? 3 : 5;
        Row row{coupons, 0, 0, 0};
        qsizetype selected = 0;
        row.libxml = Bench::bestCpuMs(runs, [&] { selected = libxmlRecords(answer).size(); });
        qsizetype ours = 0;
        row.records = Bench::bestCpuMs(runs, [&] { ours = clientRecords(answer).size(); });
        if (selected != coupons || ours != coupons) {
            std::fprintf(stderr, "bench_parse: %lld and %lld records of %d\n", qlonglong(selected),
                         qlonglong(ours), coupons);
            return 1;
        }
        row.allCoupons = std::numeric_limits<double>::infinity();
        for (int run = 0; run < runs; ++run) {
            Bench::FreshHome home;
            row.allCoupons = std::min(row.allCoupons, Bench::cpuMs([&] {
                                          RedireServer::sharedServer().receiveAnswer(RequestTypeGetAllCoupons,
                                                                                     200, answer);
                                      }));
            if (Database::shared().fetchAllBadges().size() != coupons) {
                std::fprintf(stderr, "bench_parse: the new flags were not written\n");
                return 1;
            }
        }
        rows.append(row);
    }

    std::printf("%-8s %10s %10s %10s %9s %14s %9s\n", "coupons", "libxml2 ms", "records ms", "all ms",
                "records", "all+flags", "goal");
    for (const Row& row : rows)
        std::printf("%-8d %10.1f %10.1f %10.1f %8.2fx %13.2fx %9s\n", row.coupons, row.libxml, row.records,
                    row.allCoupons, row.records / row.libxml, row.allCoupons / row.libxml, "1.5x/2.5x");
    const Row& smallest = rows.first();
    const Row& largest = rows.last();
    const double growth = double(largest.coupons) / smallest.coupons;
    std::printf("per-coupon growth %d -> %d: records %.2f, all+flags %.2f, libxml2 %.2f (1 = linear)\n",
                smallest.coupons, largest.coupons, largest.records / smallest.records / growth,
                largest.allCoupons / smallest.allCoupons / growth, largest.libxml / smallest.libxml / growth);
    return 0;
}
