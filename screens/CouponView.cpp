#include "screens/CouponView.h"

#include "platform/core/InterfaceLanguage.h"
#include "platform/core/StringTable.h"
#include "platform/core/TextTemplate.h"
#include "platform/widgets/ImageView.h"
#include "platform/widgets/SetSizes.h"
#include "screens/FlipTransition.h"
#include "service/CouponType.h"
#include "ui_CouponView.h"

#include <QFontMetrics>
#include <QLocale>

#include <algorithm>

namespace {

// The back's terms stand at its top, above the tagline its picture prints near the foot. The logo takes
// the room left between them, at its own place while that is free, smaller below longer terms, and steps
// aside when there is too little room for it to be recognised.
constexpr int backTextTop = 24;
constexpr int backTaglineTop = 240;
constexpr int backGap = 6;
constexpr int backTextMaxHeight = backTaglineTop - backGap - backTextTop;
constexpr int backLogoTop = 94;
constexpr int backLogoLargest = 112;
constexpr int backLogoSmallest = 48;
constexpr int flipDurationMs = 500;

// Made once and shared by every card: the reflection under the back side never changes.
// Never destroyed: a picture must not outlive the application object.
const QPixmap& backReflection() {
    static const QPixmap* reflection =
        new QPixmap(QPixmap::fromImage(RedireCoupon::generateReflectionImageForImage(
            imageNamed(QStringLiteral("CouponBackside.png")).toImage(), 25)));
    return *reflection;
}

} // namespace

CouponView::CouponView(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::CouponView>()) {
    m_ui->setupUi(this);
    m_countdown.setInterval(1000);
    connect(&m_countdown, &QTimer::timeout, this, &CouponView::countdown);
}

CouponView::~CouponView() {
    if (m_coupon && m_coupon->delegate() == this)
        m_coupon->setDelegate(nullptr);
}

std::pair<CouponView*, QWidget*> CouponView::loadFromLayout() {
    auto* card = new CouponView;
    QWidget* bottom = card->m_ui->viewBottom;
    bottom->setParent(nullptr);
    card->awakeFromNib();
    return {card, bottom};
}

QString CouponView::countdownText(double secondsLeft) {
    const double left = std::max(secondsLeft, 0.0);
    const qint64 hours = qint64(left / 3600);
    const qint64 minutes = qint64(left / 60) % 60;
    const qint64 seconds = qint64(left) % 60;
    return QStringLiteral("%1t %2m %3s").arg(hours).arg(minutes).arg(seconds);
}

void CouponView::awakeFromNib() {
    m_ui->backReflectionImageView->setImage(backReflection());
    m_ui->backReflectionImageView->setAlpha(0.5);
    m_ui->frontReflectionImageView->setAlpha(0.5);
}

void CouponView::setCoupon(const QSharedPointer<RedireCoupon>& coupon) {
    if (m_coupon && m_coupon->delegate() == this)
        m_coupon->setDelegate(nullptr);
    m_coupon = coupon;
    if (m_coupon)
        m_coupon->setDelegate(this);
    updateCoupon();
}

void CouponView::updateCoupon() {
    m_ui->indicatorImage->startAnimating();
    m_countdown.stop();
    m_ui->labelSingleLine->hide();
    m_ui->labelTwoLines->hide();
    if (!m_coupon)
        return;

    QLabel* back = m_ui->labelBackText;
    back->setText(m_coupon->backCoverText());
    back->ensurePolished();
    // The text lies on a face of its own, a margin wide around it.
    const int margin = back->margin();
    const QRect measured =
        QFontMetrics(back->font())
            .boundingRect(QRect(0, 0, back->width() - 2 * margin, backTextMaxHeight - 2 * margin),
                          int(back->alignment()) | Qt::TextWordWrap, back->text());
    setHeight(back, std::min(measured.height() + 2 * margin, backTextMaxHeight));
    placeBackLogo();

    // A reused card must not go on showing the previous coupon's picture while this one's loads.
    m_ui->imageCoupon->setImage({});
    m_ui->frontReflectionImageView->setImage({});
    if (!m_coupon->image().isEmpty())
        showPicture(m_coupon->picture());

    switch (m_coupon->type()) {
    case CouponTypeOfferWithCountdown:
        if (m_coupon->expirationDate().isValid()) {
            m_ui->labelSingleLine->show();
            countdown();
            m_countdown.start();
        }
        break;
    case CouponTypeOfferWithCountLeft:
        m_ui->labelSingleLine->show();
        m_ui->labelSingleLine->setText(tr("Det er %1 kuponger igjen").arg(m_coupon->left()));
        break;
    case CouponTypeLoyaltyCard:
        m_ui->labelTwoLines->show();
        m_ui->labelTwoLines->setText(m_coupon->subText());
        break;
    default:
        break;
    }

    describeToAssistiveTechnology();

    if (m_coupon->isFlipped()) {
        m_ui->viewFront->hide();
        m_ui->viewBack->show();
    }
    const bool coffee = m_coupon->universeString() == CoffeeUniverse;
    // A caption takes the reflection's place under the picture, whose foot carries its own small print.
    const bool captioned = !m_ui->labelSingleLine->isHidden() || !m_ui->labelTwoLines->isHidden();
    m_ui->frontReflectionImageView->setVisible(!coffee && !captioned);
    if (m_viewBottom)
        m_viewBottom->setVisible(!coffee);
}

void CouponView::placeBackLogo() {
    ImageView* logo = m_ui->backLogo;
    const int top = m_ui->labelBackText->geometry().bottom() + 1 + backGap;
    const int bottom = backTaglineTop - backGap;
    const int side = std::min(backLogoLargest, bottom - top);
    logo->setVisible(side >= backLogoSmallest);
    const int y = std::min(std::max(top, backLogoTop), bottom - side);
    logo->setGeometry(m_ui->labelBackText->geometry().center().x() - side / 2 + 1, y, side, side);
}

// The card's words are in its picture: a screen reader hears its title, value and expiry from here.
void CouponView::describeToAssistiveTechnology() {
    const QString title = m_coupon->subText().trimmed();
    setAccessibleName(title.isEmpty() ? tr("Kupong") : title);
    QStringList details;
    for (const QLabel* line : {m_ui->labelSingleLine, m_ui->labelTwoLines}) {
        if (!line->isHidden() && !line->text().isEmpty() && line->text() != title)
            details.append(line->text());
    }
    if (const QString text = m_coupon->backCoverText().trimmed(); !text.isEmpty())
        details.append(text);
    if (const QDateTime expiry = m_coupon->expirationDate(); expiry.isValid())
        details.append(fillPlaceholders(localizedString(QStringLiteral("coupon.accessible.validUntil%@")),
                                        {longDate(expiry.date())}));
    for (QString& detail : details) {
        if (!detail.endsWith(QLatin1Char('.')) && !detail.endsWith(QLatin1Char('!')))
            detail += QLatin1Char('.');
    }
    setAccessibleDescription(details.join(QLatin1Char(' ')));
}

void CouponView::showPicture(const QImage& image) {
    if (image.isNull())
        return;
    m_ui->imageCoupon->setImage(QPixmap::fromImage(image));
    m_ui->frontReflectionImageView->setImage(QPixmap::fromImage(m_coupon->reflectionImage()));
    m_ui->indicatorImage->stopAnimating();
    emit appearanceChanged();
}

void CouponView::imageLoaded(const QImage& image) {
    if (m_coupon)
        showPicture(image);
}

void CouponView::countdown() {
    if (!m_coupon)
        return;
    const QDateTime expiry = m_coupon->expirationDate();
    if (!expiry.isValid())
        return;
    m_ui->labelSingleLine->setText(countdownText(QDateTime::currentDateTime().msecsTo(expiry) / 1000.0));
    emit appearanceChanged();
}

void CouponView::flip() {
    if (!m_coupon || !m_coupon->isCanFlip())
        return;
    m_coupon->setFlipped(!m_coupon->isFlipped());
    delete m_flip; // a turn still running shows its end state first
    const bool frontShowing = !m_ui->viewFront->isHidden();
    m_flip =
        FlipTransition::run(this, frontShowing ? FlipTransition::From::Left : FlipTransition::From::Right,
                            flipDurationMs, [this, frontShowing] {
                                m_ui->viewFront->setHidden(frontShowing);
                                m_ui->viewBack->setHidden(!frontShowing);
                            });
}

void CouponView::prepareForReuse() {
    delete m_flip;
    if (m_ui->viewFront->isHidden()) {
        m_ui->viewFront->show();
        m_ui->viewBack->hide();
    }
}
