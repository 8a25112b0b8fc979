/*
 * Keeps the settings as one QVariantMap in memory, read from a single file when constructed and
 * written back whole by synchronize. Setters change the map through store, removeObjectForKey or
 * setObjectInDictionary, which raise m_changed only on a real change; synchronize writes only
 * while it is raised. synchronizeSoon gathers requests onto one zero-interval timer. encodeFile
 * frames the file and decodeFile checks it; a file that fails any check is renamed aside and the
 * store starts empty. The typed getters convert loosely among numbers, booleans and texts, and
 * give an empty or zero value for anything else.
 */
#include "platform/core/UserDefaults.h"

#include "platform/core/DebugLog.h"
#include "platform/core/Paths.h"
#include "platform/core/VariantTypes.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <cmath>
#include <optional>

// File layout: magic, format version, payload length, SHA-256 of the payload, payload (a QVariantMap in
// QDataStream form). The length and digest let a half-written or damaged file be told from a good one.
namespace {

constexpr quint32 kMagic = 0x4B565344; // "KVSD"
constexpr quint32 kFormatVersion = 1;
// A fixed stream version keeps the stored encoding of each value type the same whichever Qt the
// program is built against.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;
constexpr QCryptographicHash::Algorithm kDigest = QCryptographicHash::Sha256;

// Owns the shared store; resetting it runs the destructor, which flushes a scheduled write.
std::unique_ptr<UserDefaults>& standardStore() {
    static std::unique_ptr<UserDefaults> store;
    return store;
}

QByteArray encodePayload(const QVariantMap& values, bool* ok) {
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    stream.setVersion(kStreamVersion);
    // *ok reports the stream status after writing, so synchronize can refuse to write a payload
    // that did not encode.
    stream << values;
    *ok = stream.status() == QDataStream::Ok;
    return payload;
}

QByteArray encodeFile(const QByteArray& payload) {
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(kStreamVersion);
    // With SHA-256 the header is 4 + 4 + 8 + 32 = 48 bytes, followed by the payload.
    stream << kMagic << kFormatVersion << quint64(payload.size());
    const QByteArray digest = QCryptographicHash::hash(payload, kDigest);
    stream.writeRawData(digest.constData(), int(digest.size()));
    bytes.append(payload);
    return bytes;
}

// Returns the stored map, or sets *problem to why the bytes are not a whole, intact store.
QVariantMap decodeFile(const QByteArray& bytes, QString* problem) {
    QDataStream header(bytes);
    header.setVersion(kStreamVersion);
    quint32 magic = 0;
    quint32 version = 0;
    quint64 length = 0;
    header >> magic >> version >> length;
    const int digestSize = QCryptographicHash::hashLength(kDigest);
    QByteArray digest(digestSize, Qt::Uninitialized);
    // A file shorter than the 48-byte header, an empty one included, stops here.
    if (header.readRawData(digest.data(), digestSize) != digestSize || header.status() != QDataStream::Ok) {
        *problem = QStringLiteral("header is incomplete");
        return {};
    }
    if (magic != kMagic) {
        *problem = QStringLiteral("not a settings file");
        return {};
    }
    if (version != kFormatVersion) {
        *problem = QStringLiteral("unknown format version %1").arg(version);
        return {};
    }
    const qint64 headerSize = header.device()->pos();
    // Example: a file cut short after 1000 of 1200 payload bytes reports "expected 1200 bytes of
    // data, found 1000".
    if (quint64(bytes.size() - headerSize) != length) {
        *problem =
            QStringLiteral("expected %1 bytes of data, found %2").arg(length).arg(bytes.size() - headerSize);
        return {};
    }
    const QByteArray payload = bytes.mid(headerSize);
    // The digest catches damage that keeps the right length.
    if (QCryptographicHash::hash(payload, kDigest) != digest) {
        *problem = QStringLiteral("checksum mismatch");
        return {};
    }
    QDataStream stream(payload);
    stream.setVersion(kStreamVersion);
    QVariantMap values;
    stream >> values;
    // The atEnd test rejects bytes left over after the map.
    if (stream.status() != QDataStream::Ok || !stream.atEnd()) {
        *problem = QStringLiteral("data cannot be decoded");
        return {};
    }
    return values;
}

QString asideName(const QString& filePath) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString candidate = QStringLiteral("%1.corrupt-%2").arg(filePath, stamp);
    // A second damaged file within the same second gets the suffix -2, then -3, and so on, so no
    // earlier copy is overwritten.
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = QStringLiteral("%1.corrupt-%2-%3").arg(filePath, stamp).arg(n);
    return candidate;
}

// The same type too: 1, 1.0 and true compare equal but are stored, and read back, as different types.
bool isSameValue(const QVariant& stored, const QVariant& value) {
    return stored.metaType() == value.metaType() && stored == value;
}

// Booleans count as numbers here, as the store has always read them (true is 1).
bool isIntegral(const QVariant& value) {
    return isIntegerValue(value) || value.typeId() == QMetaType::Bool;
}

bool isNumber(const QVariant& value) {
    return isIntegral(value) || value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

// A number, or a text that reads as one; nullopt otherwise.
std::optional<double> numericValue(const QVariant& value) {
    // Booleans become 1.0 or 0.0 here.
    if (isNumber(value))
        return value.toDouble();
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        // Example: " 2.5 " gives 2.5, while "abc" gives nullopt.
        const double number = value.toString().trimmed().toDouble(&ok);
        if (ok)
            return number;
    }
    return std::nullopt;
}

} // namespace

UserDefaults& UserDefaults::standardUserDefaults() {
    std::unique_ptr<UserDefaults>& store = standardStore();
    // Made lazily; the constructor reads the file at once.
    if (!store)
        store = std::make_unique<UserDefaults>(
            QDir(Paths::documentsDirectory()).filePath(QStringLiteral("Settings.dat")));
    return *store;
}

void UserDefaults::resetStandardUserDefaults() {
    standardStore().reset();
}

UserDefaults::UserDefaults(const QString& filePath)
    : m_filePath(filePath) {
    load();
}

UserDefaults::~UserDefaults() {
    // Only a write still scheduled by synchronizeSoon is flushed here; changes made without either
    // call are left unwritten.
    if (m_pendingWrite && m_pendingWrite->isActive())
        synchronize();
}

void UserDefaults::synchronizeSoon() {
    // Without an application object, no event loop can fire the timer, so the write happens at
    // once.
    if (!QCoreApplication::instance()) {
        synchronize();
        return;
    }
    if (!m_pendingWrite) {
        m_pendingWrite = std::make_unique<QTimer>();
        m_pendingWrite->setSingleShot(true);
        m_pendingWrite->setInterval(0);
        // The timer belongs to the store, so it is destroyed with it and cannot fire into a dead
        // object.
        QObject::connect(m_pendingWrite.get(), &QTimer::timeout, [this] { synchronize(); });
    }
    // Later requests while the timer is pending add nothing: one write per turn.
    if (!m_pendingWrite->isActive())
        m_pendingWrite->start();
}

QString UserDefaults::filePath() const {
    return m_filePath;
}

void UserDefaults::load() {
    QFile file(m_filePath);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        DebugLog::write(QStringLiteral("Settings file %1 cannot be read (%2); starting with empty settings")
                            .arg(m_filePath, file.errorString()));
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    QString problem;
    // decodeFile gives an empty map on any problem, so each failure leaves the store empty.
    // m_changed stays false, so nothing is written until a value changes.
    m_values = decodeFile(bytes, &problem);
    if (problem.isEmpty())
        return;
    const QString aside = asideName(m_filePath);
    // After the rename, the next write creates a fresh file at the original path, and the damaged
    // one is kept beside it.
    const bool moved = QFile::rename(m_filePath, aside);
    DebugLog::write(QStringLiteral("Settings file %1 is damaged (%2); %3; starting with empty settings")
                        .arg(m_filePath, problem,
                             moved ? QStringLiteral("kept as %1").arg(aside)
                                   : QStringLiteral("could not move it aside")));
}

bool UserDefaults::synchronize() {
    // Stopping the timer first keeps a pending synchronizeSoon from writing again for nothing.
    if (m_pendingWrite)
        m_pendingWrite->stop(); // this write takes everything along
    if (!m_changed)
        return true;
    bool encoded = false;
    const QByteArray payload = encodePayload(m_values, &encoded);
    if (!encoded) {
        DebugLog::write(
            QStringLiteral("Settings cannot be written to %1: a value has no stored form").arg(m_filePath));
        // m_changed stays raised on failure, so a later synchronize tries again.
        return false;
    }
    QString error;
    if (!Paths::writeOwnerOnlyFile(m_filePath, encodeFile(payload), &error)) {
        DebugLog::write(QStringLiteral("Settings cannot be written to %1: %2").arg(m_filePath, error));
        return false;
    }
    m_changed = false;
    return true;
}

QVariant UserDefaults::objectForKey(const QString& key) const {
    return m_values.value(key);
}

QString UserDefaults::stringForKey(const QString& key) const {
    const QVariant value = m_values.value(key);
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    // Example: true gives "1" and 2.5 gives "2.5"; dates, lists and maps give the empty text.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (isNumber(value))
        return value.toString();
    return {};
}

qint64 UserDefaults::integerForKey(const QString& key) const {
    const QVariant value = m_values.value(key);
    // Integers and integer texts are read directly, so that large values do not lose digits on the way.
    if (isIntegral(value))
        return value.toLongLong();
    // Example: "12" reads as 12.
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const qint64 integer = value.toString().trimmed().toLongLong(&ok);
        if (ok)
            return integer;
    }
    // Example: " 3.7 " fails the integer read, then reads as 3.7 and truncates toward zero to 3.
    const double number = numericValue(value).value_or(0.0);
    constexpr double limit = 9.2e18; // within qint64, where the conversion is defined
    // NaN, infinities and anything beyond ±9.2e18, such as 1e19, give 0.
    if (!std::isfinite(number) || std::abs(number) > limit)
        return 0;
    return qint64(number);
}

double UserDefaults::doubleForKey(const QString& key) const {
    return numericValue(m_values.value(key)).value_or(0.0);
}

bool UserDefaults::boolForKey(const QString& key) const {
    const QVariant value = m_values.value(key);
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        // "YES" and "true" count as true in any case. Other texts go by their number: "2" is true,
        // while "0" and "no" are false.
        if (text.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0 ||
            text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return numericValue(value).value_or(0.0) != 0.0;
}

QDateTime UserDefaults::dateForKey(const QString& key) const {
    const QVariant value = m_values.value(key);
    return value.typeId() == QMetaType::QDateTime ? value.toDateTime() : QDateTime();
}

QByteArray UserDefaults::dataForKey(const QString& key) const {
    const QVariant value = m_values.value(key);
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : QByteArray();
}

QVariantList UserDefaults::arrayForKey(const QString& key) const {
    const QVariant value = m_values.value(key);
    // A QStringList is still accepted and converted, though setObject stores text lists as plain
    // lists.
    if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList)
        return value.toList();
    return {};
}

QVariantMap UserDefaults::dictionaryForKey(const QString& key) const {
    const QVariant value = m_values.value(key);
    return value.typeId() == QMetaType::QVariantMap ? value.toMap() : QVariantMap();
}

void UserDefaults::store(const QString& key, QVariant value) {
    const auto existing = m_values.constFind(key);
    // Repeating a save with equal, same-typed values leaves m_changed down, so synchronize then
    // writes nothing.
    if (existing != m_values.cend() && isSameValue(*existing, value))
        return;
    m_values.insert(key, std::move(value));
    m_changed = true;
}

void UserDefaults::setObject(const QVariant& value, const QString& key) {
    if (!value.isValid()) {
        removeObjectForKey(key);
        return;
    }
    // A list of texts is stored as a plain list so that it reads back as the same type it is read as.
    store(key, value.typeId() == QMetaType::QStringList ? QVariant(value.toList()) : value);
}

void UserDefaults::setBool(bool value, const QString& key) {
    store(key, value);
}

void UserDefaults::setInteger(qint64 value, const QString& key) {
    store(key, value);
}

void UserDefaults::setDouble(double value, const QString& key) {
    store(key, value);
}

void UserDefaults::removeObjectForKey(const QString& key) {
    if (m_values.remove(key) > 0)
        m_changed = true;
}

void UserDefaults::setObjectInDictionary(const QVariant& value, const QString& entry, const QString& key) {
    // operator[] inserts an invalid entry for an absent key. Example: removing an entry under an
    // absent key then stores an empty map and marks the store changed.
    QVariant& stored = m_values[key];
    QVariantMap dictionary = stored.typeId() == QMetaType::QVariantMap ? stored.toMap() : QVariantMap();
    const auto existing = dictionary.constFind(entry);
    const bool present = existing != dictionary.cend();
    const bool unchanged = value.isValid() ? present && isSameValue(*existing, value) : !present;
    // A non-map value under the key is replaced by a map even when the entry itself does not
    // change.
    if (unchanged && stored.typeId() == QMetaType::QVariantMap)
        return;
    stored = QVariant(); // the map's only other holder: without it the insert below changes it in place
    if (value.isValid())
        dictionary.insert(entry, value);
    else
        dictionary.remove(entry);
    stored = QVariant(std::move(dictionary));
    m_changed = true;
}
