#include "platform/maps/ShorelineDatabase.h"
#include "sim/SimulatorData.h"

#include <QTest>

// The simulated stores are where a person would find them: every one on land (at full resolution of the
// shorelines), in the city its address names.
class TestStoresOnLand : public QObject {
    Q_OBJECT
private slots:
    void everyStoreStandsOnLand() {
        const SimulatorData data = SimulatorData::builtIn();
        QVERIFY(data.stores.size() >= 20);
        for (const SimulatedStore& store : data.stores) {
            QVERIFY2(ShorelineDatabase::shared().isLand({store.latitude, store.longitude}),
                     qPrintable(QStringLiteral("%1 (%2) is in the water").arg(store.name, store.address)));
        }
    }

    void everyStoreIsInTheCityOfItsAddress() {
        // The centres of the towns the addresses name, and how far from them a store may be (degrees).
        const QHash<QString, QPair<double, double>> towns = {
            {QStringLiteral("Oslo"), {59.913, 10.752}},
            {QStringLiteral("Bergen"), {60.392, 5.324}},
            {QStringLiteral("Trondheim"), {63.430, 10.395}},
            {QStringLiteral("Stavanger"), {58.970, 5.733}},
            {QStringLiteral("Tromsø"), {69.649, 18.956}},
            {QStringLiteral("Kristiansand"), {58.146, 7.996}},
            {QStringLiteral("Drammen"), {59.744, 10.204}},
            {QStringLiteral("Lillestrøm"), {59.956, 11.050}},
            {QStringLiteral("Sandvika"), {59.889, 10.524}},
            {QStringLiteral("Gardermoen"), {60.194, 11.100}},
            {QStringLiteral("Hamar"), {60.795, 11.068}},
            {QStringLiteral("Gjøvik"), {60.796, 10.692}},
            {QStringLiteral("Bodø"), {67.280, 14.405}},
        };
        for (const SimulatedStore& store : SimulatorData::builtIn().stores) {
            const QString town = store.address.section(QLatin1Char(' '), -1);
            QVERIFY2(towns.contains(town), qPrintable(store.address));
            const QPair<double, double> centre = towns.value(town);
            QVERIFY2(std::abs(store.latitude - centre.first) < 0.1 &&
                         std::abs(store.longitude - centre.second) < 0.12,
                     qPrintable(store.name));
        }
    }
};

QTEST_APPLESS_MAIN(TestStoresOnLand)
#include "tst_storesonland.moc"
