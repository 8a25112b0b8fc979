/*
 * Wraps one coupon's attribute map as a record that reads typed values from it and keeps the
 * picture's bytes in that same map under the image key. Construction queues the record for
 * image(). image() first drops a stored picture whose saved version is outdated. It then serves
 * bytes from the map, then from the shared picture cache, and otherwise starts a download. The
 * download callbacks fill a buffer, check the status and decode the bytes before storing, caching
 * and reporting them. Decoded pictures and reflections sit in mutable optionals, which
 * setImageBytes clears whenever the bytes change.
 */
#include "service/RedireCoupon.h"

#include "platform/core/DebugLog.h"
#include "platform/core/UserDefaults.h"
#include "service/PictureLoadQueue.h"
#include "service/ServiceDates.h"
#include "storage/SettingsKeys.h"
#include "storage/StorageManager.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace {

const QString kIdKey = QStringLiteral("Id");
const QString kTypeIdKey = QStringLiteral("TypeId");
const QString kAmountLeftKey = QStringLiteral("AmountLeft");
const QString kTextKey = QStringLiteral("Text");
const QString kSubTextKey = QStringLiteral("SubText");
const QString kUrlKey = QStringLiteral("Url");
const QString kVersionKey = QStringLiteral("Version");
const QString kExpiresKey = QStringLiteral("Expires");
const QString kUniverseKey = QStringLiteral("Universe");
const QString kRedeemedKey = QStringLiteral("redeemed");
const QString kImageKey = QStringLiteral("Image");
const QString kReflectionImageKey = QStringLiteral("ReflectionImage");

constexpr QSizeF kReflectionSize(218, 304);
constexpr qreal kReflectionFadeLength = 45.6;

qreal screenScale() {
    const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->devicePixelRatio() : 1.0;
}

} // namespace

RedireCoupon::RedireCoupon(const QVariantMap& coupon, QObject* parent)
    : QObject(parent)
    , m_coupon(coupon) {
    // The picture starts loading once the event loop runs, not inside the constructor: lists are made during
    // start-up, and reading cached pictures there would hold up the first frame.
    PictureLoadQueue::enqueue(this);
}

RedireCoupon::~RedireCoupon() = default;

QString RedireCoupon::ID() const {
    return m_coupon.value(kIdKey).toString();
}

// Values arrive as texts, so a missing or non-numeric one reads as 0 through toInt, here and in
// left().
int RedireCoupon::type() const {
    return m_coupon.value(kTypeIdKey).toString().toInt();
}

int RedireCoupon::left() const {
    return m_coupon.value(kAmountLeftKey).toString().toInt();
}

QString RedireCoupon::backCoverText() const {
    return m_coupon.value(kTextKey).toString();
}

QString RedireCoupon::subText() const {
    return m_coupon.value(kSubTextKey).toString();
}

QString RedireCoupon::imageUrl() const {
    return m_coupon.value(kUrlKey).toString();
}

// The date is parsed on the first call and kept in m_expires. A text that does not parse leaves it
// invalid, so it is parsed again on every later call.
QDateTime RedireCoupon::expirationDate() const {
    if (m_expires.isValid() || !m_coupon.contains(kExpiresKey))
        return m_expires;
    m_expires = ServiceDates::fromCouponText(m_coupon.value(kExpiresKey).toString());
    return m_expires;
}

QString RedireCoupon::universeString() const {
    return m_coupon.value(kUniverseKey).toString();
}

// Only the exact text "true" counts; "True" or "1" read as not redeemed.
bool RedireCoupon::redeemed() const {
    return m_coupon.value(kRedeemedKey).toString() == QStringLiteral("true");
}

QByteArray RedireCoupon::image() {
    // This runs first so that a version change removes the old bytes before the map is checked;
    // otherwise the outdated picture would be returned.
    forgetOutdatedPicture();
    if (m_coupon.contains(kImageKey))
        return m_coupon.value(kImageKey).toByteArray();

    const QString url = imageUrl();
    if (url.isEmpty())
        return {};
    StorageManager& cache = StorageManager::sharedStorageManager();
    if (cache.isImageExist(url)) {
        // An unreadable cache file is fetched again rather than kept as an empty picture.
        const QByteArray bytes = cache.getImageData(url);
        if (!bytes.isEmpty()) {
            setImageBytes(bytes);
            return bytes;
        }
    }
    // The result stays empty while the download runs; the bytes arrive later through
    // connectionDidFinishLoading and the delegate.
    startDownload(url);
    return {};
}

// Compares the map's Version (0 when absent or not numeric) with the one saved for this coupon.
// With no saved entry, it records the current version and keeps whatever picture the map holds;
// without a URL nothing is saved, so later calls take this branch again. On a mismatch it deletes
// the cached file under the saved address, which may differ from the current URL. Example: saved
// 3, map 4, so the old file and bytes go and image() downloads anew.
void RedireCoupon::forgetOutdatedPicture() {
    const int version = m_coupon.value(kVersionKey).toString().toInt();
    if (dictionaryWithSavedVersionForCurrentCoupon().isEmpty()) {
        saveVersionNumber(version, imageUrl());
        return;
    }
    if (savedVersionNumber() == version)
        return;
    const QString outdatedUrl = savedUrlOfImage();
    if (!outdatedUrl.isEmpty())
        StorageManager::sharedStorageManager().deleteImage(outdatedUrl);
    setImageBytes({});
    m_coupon.remove(kReflectionImageKey);
    saveVersionNumber(version, imageUrl());
}

void RedireCoupon::setImageBytes(const QByteArray& bytes) {
    if (bytes.isEmpty())
        m_coupon.remove(kImageKey);
    else
        m_coupon.insert(kImageKey, bytes);
    // Both caches are reset so that picture() and reflectionImage() decode again from the new
    // bytes.
    m_picture.reset();
    m_reflection.reset();
}

void RedireCoupon::startDownload(const QString& url) {
    m_connection.reset(); // a running download is cancelled and started afresh
    // Clearing the buffer and status keeps data from an earlier response out of this one; the
    // buffer is created again only when a response arrives.
    m_imageData.reset();
    m_statusCode = 0;
    UrlRequest request;
    request.url = QUrl(url);
    m_connection = std::make_unique<UrlConnection>(request, this);
}

QImage RedireCoupon::picture() const {
    if (!m_picture) {
        const QByteArray bytes = m_coupon.value(kImageKey).toByteArray();
        if (bytes.isEmpty())
            return {};
        // A payload that does not decode yields a null image, which is kept too, so it is not
        // decoded again until the bytes change.
        ++m_pictureDecodes;
        m_picture = QImage::fromData(bytes);
    }
    return *m_picture;
}

QImage RedireCoupon::reflectionImage() const {
    const QVariant stored = m_coupon.value(kReflectionImageKey);
    // A QImage stored under the reflection key takes precedence over a generated one; a stored
    // value of any other type is ignored.
    if (stored.metaType() == QMetaType::fromType<QImage>())
        return stored.value<QImage>();
    if (!m_reflection) {
        const QImage decoded = picture();
        if (decoded.isNull())
            return {};
        // Generated with no vertical shift and kept until setImageBytes clears it.
        m_reflection = generateReflectionImageForImage(decoded);
    }
    return *m_reflection;
}

bool RedireCoupon::isCanFlip() const {
    // A back cover of exactly one space counts as flippable, while empty text or any other
    // all-space text does not. Example: " " gives true, "  " gives false, "Scan me" gives true.
    const QString text = backCoverText();
    if (text == QStringLiteral(" "))
        return true;
    return !QString(text).remove(u' ').isEmpty();
}

QImage RedireCoupon::generateReflectionImageForImage(const QImage& image, qreal verticalShift) {
    if (image.isNull())
        return {};
    const qreal scale = screenScale();
    const QRectF canvas(QPointF(0, 0), kReflectionSize);
    // Example: at scale 2 the backing image is 436 x 608 pixels, while the device pixel ratio
    // keeps painting in 218 x 304 points.
    QImage reflection((kReflectionSize * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    reflection.setDevicePixelRatio(scale);
    reflection.fill(Qt::transparent);

    QPainter painter(&reflection);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.save();
    // Translating by the height and then scaling y by -1 flips the drawing vertically, so the
    // picture's bottom edge lands at the top of the reflection.
    painter.translate(0, kReflectionSize.height());
    painter.scale(1, -1);
    painter.drawImage(canvas.translated(0, verticalShift), image);
    painter.restore();

    QLinearGradient fade(0, 0, 0, kReflectionFadeLength);
    fade.setColorAt(0, Qt::black);
    fade.setColorAt(1, Qt::transparent);
    // DestinationIn keeps each drawn pixel only as far as the gradient's alpha allows. That is
    // full at y 0 and nothing from 45.6 points down, because the gradient pads with its last
    // colour past its end.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.fillRect(canvas, fade);
    return reflection;
}

QString RedireCoupon::versionKey() const {
    // Example: type 2 and ID "A7" give "2_A7", so coupons of different kinds with equal IDs keep
    // separate versions.
    return QStringLiteral("%1_%2").arg(type()).arg(ID());
}

QVariantMap RedireCoupon::dictionaryWithSavedVersionForCurrentCoupon() const {
    return UserDefaults::standardUserDefaults()
        .dictionaryForKey(kVersionDictionaryKey)
        .value(versionKey())
        .toMap();
}

int RedireCoupon::savedVersionNumber() const {
    // A missing entry reads as version 0, which differs from any positive version in the map.
    return dictionaryWithSavedVersionForCurrentCoupon().value(kVersionNumberKey).toInt();
}

QString RedireCoupon::savedUrlOfImage() const {
    return dictionaryWithSavedVersionForCurrentCoupon().value(kImageUrlKey).toString();
}

void RedireCoupon::saveVersionNumber(int version, const QString& urlString) {
    if (urlString.isEmpty())
        return;
    // A list answer brings many new coupons at once: their entries reach the disk in one write.
    UserDefaults& settings = UserDefaults::standardUserDefaults();
    settings.setObjectInDictionary(QVariantMap{{kVersionNumberKey, version}, {kImageUrlKey, urlString}},
                                   versionKey(), kVersionDictionaryKey);
    settings.synchronizeSoon();
}

void RedireCoupon::connectionDidReceiveResponse(UrlConnection*, const UrlResponse& response) {
    m_statusCode = response.statusCode;
    // Creating the buffer here marks that a response arrived; data that comes before any response
    // is dropped, and a new response discards what was collected.
    m_imageData = QByteArray();
}

void RedireCoupon::connectionDidReceiveData(UrlConnection*, const QByteArray& data) {
    if (m_imageData)
        m_imageData->append(data);
}

void RedireCoupon::connectionDidFailWithError(UrlConnection*, const Error& error) {
    DebugLog::write(QStringLiteral("Picture download failed: %1 (%2)").arg(imageUrl(), error.description));
    // With both the buffer and the connection gone, the next image() call starts a fresh download.
    m_imageData.reset();
    m_connection.reset();
}

void RedireCoupon::connectionDidFinishLoading(UrlConnection*) {
    // Taking the buffer out leaves it empty for any later download; no buffer means no response
    // arrived, so nothing is stored.
    const std::optional<QByteArray> bytes = std::exchange(m_imageData, std::nullopt);
    m_connection.reset();
    if (!bytes)
        return;
    // Bytes equal to the stored ones change nothing, so the decoded picture and reflection stay.
    if (m_coupon.contains(kImageKey) && m_coupon.value(kImageKey).toByteArray() == *bytes)
        return;
    // An error page or a broken body must not become the coupon's picture, nor be cached as one.
    const bool answered = m_statusCode >= 200 && m_statusCode < 300;
    if (answered)
        ++m_pictureDecodes;
    const QImage picture = answered ? QImage::fromData(*bytes) : QImage();
    if (picture.isNull()) {
        DebugLog::write(QStringLiteral("Picture download failed: %1 (status %2, %3 bytes, not a picture)")
                            .arg(imageUrl())
                            .arg(m_statusCode)
                            .arg(bytes->size()));
        return;
    }
    setImageBytes(*bytes);
    m_picture = picture; // decoded once: checking the answer was the decoding
    // The file is cached under the current URL, and forgetOutdatedPicture deletes it when the
    // version later changes.
    StorageManager::sharedStorageManager().saveImage(*bytes, imageUrl());
    // The delegate hears only of success; failures go to the log alone.
    if (m_delegate)
        m_delegate->imageLoaded(picture);
}
