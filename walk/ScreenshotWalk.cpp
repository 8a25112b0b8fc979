/*
 * Drives the app through a fixed list of named steps, saving a PNG of the window for each one and
 * checking the screen it shows for usability problems. Each Step holds a name, an action, a
 * reached predicate and, optionally, a widget to shoot and a producer of a finished picture.
 * steps() builds the list from the registration, menu, news, rating, reviews and store-finder
 * groups. start() schedules runStep(0), and runStep runs an action, then polls until reached()
 * holds and nothing animates, captures, and moves on. Most steps rely on the state the step before
 * left behind (an open screen, a visible alert, a connection status), so their order matters.
 */
#include "walk/ScreenshotWalk.h"

#include "app/KorvoAppDelegate.h"
#include "finder/FindViewController.h"
#include "member/BirthdayViewController.h"
#include "platform/compose/MailComposeViewController.h"
#include "platform/compose/SocialComposeViewController.h"
#include "platform/core/Configuration.h"
#include "platform/core/DebugLog.h"
#include "platform/core/Internals.h"
#include "platform/maps/LocationServices.h"
#include "platform/maps/PinAnnotationView.h"
#include "platform/widgets/ActionSheet.h"
#include "platform/widgets/ActivityIndicator.h"
#include "platform/widgets/AlertView.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ContentNotice.h"
#include "platform/widgets/PictureButton.h"
#include "platform/widgets/SearchBar.h"
#include "platform/widgets/SegmentedControl.h"
#include "platform/widgets/Window.h"
#include "rating/AllReviewsViewController.h"
#include "rating/CoffeeRatingTabBarController.h"
#include "rating/ConfirmationViewController.h"
#include "rating/GivePointsViewController.h"
#include "rating/ProgressionScreenViewController.h"
#include "screens/CouponsViewController.h"
#include "screens/CouponView.h"
#include "screens/HomeViewController.h"
#include "screens/NewsViewController.h"
#include "screens/SplashViewController.h"
#include "service/RedireServer.h"
#include "sim/EmbeddedRedireService.h"
#include "storage/Database.h"
#include "ui_BirthdayViewController.h"
#include "ui_CouponsViewController.h"
#include "ui_CouponView.h"
#include "ui_GivePointsViewController.h"
#include "ui_HomeViewController.h"
#include "ui_NewsViewController.h"
#include "walk/ControlCoverage.h"
#include "walk/OverlappingTexts.h"
#include "walk/ReadableTexts.h"

#include <QAbstractAnimation>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace {
// Fixed inputs for the registration form; demoMobile is also the key under which the simulated
// service keeps the verification code that the later steps read.
const QString demoMobile = QStringLiteral("41234567");
const QString demoBirthday = QStringLiteral("24.12.1990");
const QString demoPostalCode = QStringLiteral("0150");
// Each step gets this long from its action until it must be reached; polled every pollMs, that is
// up to about 300 checks.
constexpr int patienceMs = 15000;
constexpr int pollMs = 50;

// Dismisses each visible alert with its button 0, so that an alert left by the step before does
// not sit over the next action.
void closeAlerts() {
    for (AlertView* alert : AlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(0);
}

// The card at the carousel's current index; null when no item view is there or it holds no
// CouponView, and the coupon-back step then flips nothing.
CouponView* centredCard(const CouponsViewController* screen) {
    const Carousel* carousel = Internals::ui(*screen).carousel;
    QWidget* item = carousel->itemViewAtIndex(carousel->currentItemIndex());
    return item ? item->findChild<CouponView*>() : nullptr;
}

// The fresh list is in and every card in sight shows its picture.
bool couponsShown(ViewController* screen) {
    // False for any screen that is not a coupons screen, so it also checks which screen is
    // presented. A card still flipping or a picture still loading would otherwise be captured half
    // drawn.
    const auto* coupons = qobject_cast<CouponsViewController*>(screen);
    if (!coupons || !coupons->isUpdated() || Internals::ui(*coupons).carousel->isScrolling())
        return false;
    const Carousel* carousel = Internals::ui(*coupons).carousel;
    for (const int index : carousel->indexesForVisibleItems()) {
        const CouponView* card = carousel->itemViewAtIndex(index)->findChild<CouponView*>();
        if (!card || Internals::ui(*card).imageCoupon->image().isNull() || card->isFlipping())
            return false;
    }
    return true;
}

// The notice of a content area says what went wrong and offers what to do about it.
bool tellsProblem(const ContentNotice* notice) {
    // A null or hidden notice, or one whose action button is hidden, does not count as telling a
    // problem.
    return notice && notice->isVisible() && !notice->actionButton()->isHidden();
}

// Samples every seventh pixel in both directions against the top-left one: a 100×100 image is
// checked at 15×15 = 225 points. A page or frame still in a single colour counts as not loaded
// yet, and so does a null image.
bool isBlank(const QImage& image) {
    if (image.isNull())
        return true;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7) {
            if (image.pixel(x, y) != first)
                return false;
        }
    }
    return true;
}

// The video screen is a module of its own: its frame is asked for by name.
QImage currentFrame(ViewController* video) {
    QImage frame;
    // A synchronous call by method name; if the call fails, frame stays null, isBlank reports it
    // blank, and the news-video step keeps waiting.
    QMetaObject::invokeMethod(video, "currentFrame", Qt::DirectConnection, Q_RETURN_ARG(QImage, frame));
    return frame;
}

// A grab of a video surface shows only its background: the frame the player's sink holds is painted in.
QPixmap withVideoFrame(QWidget* window, ViewController* video) {
    QPixmap picture = window->grab();
    // Without a child named videoSurface, the plain grab is returned.
    const auto* surface = video->view()->findChild<QWidget*>(QStringLiteral("videoSurface"));
    if (!surface)
        return picture;
    const QRect area(surface->mapTo(window, QPoint(0, 0)), surface->size());
    const QImage frame = currentFrame(video);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The frame is fitted with its aspect kept and centred: a 1920×1080 frame in a 400×300 area
    // becomes 400×225, drawn (300−225)/2 = 37 pixels down, so the grabbed background stays above
    // and below.
    const QSize fitted = frame.size().scaled(area.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(QPoint(area.x() + (area.width() - fitted.width()) / 2,
                                   area.y() + (area.height() - fitted.height()) / 2),
                            fitted),
                      frame);
    return picture;
}

} // namespace

ScreenshotWalk::ScreenshotWalk(KorvoAppDelegate& delegate, EmbeddedRedireService& service,
                               const QString& directory)
    : m_delegate(delegate)
    , m_service(service)
    , m_directory(directory) {}

// Home is reached through the splash screen at index 0 of the stack; null while the stack is empty
// or the splash has no home yet, which the splash step waits on.
HomeViewController* ScreenshotWalk::home() const {
    const NavigationController* navigation = m_delegate.navCon();
    const auto* splash =
        navigation ? qobject_cast<SplashViewController*>(navigation->viewControllers().value(0)) : nullptr;
    return splash ? splash->homeViewController() : nullptr;
}

ViewController* ScreenshotWalk::presentedScreen() const {
    const NavigationController* navigation = m_delegate.navCon();
    return navigation ? navigation->presentedScreen() : nullptr;
}

// True when neither the presented screen nor home is in a transition, including when neither
// exists.
bool ScreenshotWalk::settled() const {
    const ViewController* presented = presentedScreen();
    return !(presented && presented->isTransitioning()) && !(home() && home()->isTransitioning());
}

// A picture and the controls check are taken once nothing moves in the window any more.
bool ScreenshotWalk::sliding() const {
    // Only animations that are children of the window are seen; with no window, nothing counts as
    // sliding.
    const QWidget* window = m_delegate.window();
    if (!window)
        return false;
    const QList<QAbstractAnimation*> animations = window->findChildren<QAbstractAnimation*>();
    return std::any_of(animations.cbegin(), animations.cend(), [](const QAbstractAnimation* animation) {
        return animation->state() == QAbstractAnimation::Running;
    });
}

// Builds a step that first closes whatever screen is presented, without animation, so that tap
// opens its screen from home. It is reached once any screen is presented and settled; which screen
// it is does not matter here.
ScreenshotWalk::Step ScreenshotWalk::presenting(const QString& name, const std::function<void()>& tap) {
    return {name,
            [this, tap] {
                if (ViewController* open = presentedScreen())
                    open->dismissViewControllerAnimated(false);
                tap();
            },
            [this] { return presentedScreen() && settled(); }};
}

// The earlier predicate is captured by value before step.reached is replaced, so the new one calls
// it instead of itself.
ScreenshotWalk::Step ScreenshotWalk::showingCoupons(const QString& name, const std::function<void()>& tap) {
    Step step = presenting(name, tap);
    step.reached = [this, presented = step.reached] {
        return presented() && couponsShown(presentedScreen());
    };
    return step;
}

// Null when another screen is presented; the form lambda dereferences it, so the registration
// steps assume this screen is on top.
BirthdayViewController* ScreenshotWalk::registrationScreen() const {
    return qobject_cast<BirthdayViewController*>(presentedScreen());
}

// The member registers through the registration screen, typing into its fields and pressing its buttons.
// The simulated service sends no SMS; the code is read where it keeps it, as a person reads the SMS.
QList<ScreenshotWalk::Step> ScreenshotWalk::registrationSteps() {
    const auto form = [this]() -> Ui::BirthdayViewController& {
        return Internals::ui(*registrationScreen());
    };
    return {
        {QStringLiteral("registration-date-picker"),
         [this, form] {
             closeAlerts();
             form().mobileField->setText(demoMobile);
             // A press at (4, 4) in the birthday field's own coordinates, sent straight to the
             // field, opens the picker as a tap would; the date is then set on the picker. The
             // step is reached once the picker view's bottom lies inside its parent, that is, when
             // it has slid fully in.
             QMouseEvent tap(QEvent::MouseButtonPress, QPointF(4, 4), QPointF(4, 4), Qt::LeftButton,
                             Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(form().birthdayField, &tap);
             form().datePicker->setSelectedDate(
                 QDate::fromString(demoBirthday, QStringLiteral("dd.MM.yyyy")));
         },
         [this, form] {
             return registrationScreen()->isDatePickerShown() &&
                    form().datePickerView->geometry().bottom() <
                        form().datePickerView->parentWidget()->height();
         }},
        {QStringLiteral("registration-prefilled"),
         [this, form] {
             // Done closes the picker, and the password button asks for a code. The step waits for
             // the service to hold the code, the loading to stop, and the picker to lie wholly
             // below its parent's edge.
             form().doneButton->click();
             form().postalCodeField->setText(demoPostalCode);
             form().passwordButton->click();
         },
         [this, form] {
             return !m_service.verificationCode(demoMobile).isEmpty() &&
                    !form().loadingIndicator->isAnimating() &&
                    form().datePickerView->y() >= form().datePickerView->parentWidget()->height();
         }},
        {QStringLiteral("registration-confirmation"),
         [this, form] {
             closeAlerts();
             // The code comes from the simulated service under the same number typed in before;
             // registering answers with an alert, which ends the step.
             form().passwordField->setText(m_service.verificationCode(demoMobile));
             form().registerButton->click();
         },
         [] { return !AlertView::visibleAlerts().isEmpty(); }},
        {QStringLiteral("registered"),
         [] { AlertView::visibleAlerts().first()->dismissWithClickedButtonIndex(1); },
         [this, form] {
             // Reached once the server reports registration, the registered scroll view shows and
             // loading has stopped; the action before it dismisses the alert with its button 1.
             return RedireServer::sharedServer().isUserRegistered() &&
                    form().registeredScrollView->isVisible() && !form().loadingIndicator->isAnimating();
         }},
        {QStringLiteral("privacy"),
         [this] {
             closeAlerts();
             // The privacy screen is presented by the registration screen, not the navigation
             // controller, so it is looked for there.
             registrationScreen()->showPrivacy();
         },
         [this] {
             const ViewController* privacy = registrationScreen()->presentedViewController();
             return privacy && !privacy->isTransitioning();
         }},
    };
}

QList<ScreenshotWalk::Step> ScreenshotWalk::steps() {
    QList<Step> walk;
    // The splash step taps nothing, and its shot is the view of the first controller, not the
    // whole window.
    walk.append({QStringLiteral("splash"), [] {}, [this] { return home() != nullptr; },
                 [this] { return m_delegate.navCon()->viewControllers().value(0)->view(); }});
    // Nothing is tapped; the step waits for the screen the app presents by itself on starting.
    walk.append({QStringLiteral("registration"), [] {}, [this] { return presentedScreen() && settled(); }});
    walk.append(registrationSteps());
    walk.append({QStringLiteral("home"),
                 [this] {
                     // The privacy screen is closed first, and then the registration screen with
                     // its own dismiss button. Home counts as reached only once the database holds
                     // a rating state and at least one badge, nothing is presented and all is
                     // settled.
                     registrationScreen()->presentedViewController()->dismissViewControllerAnimated(false);
                     Internals::ui(*registrationScreen()).dismissButton->click();
                 },
                 [this] {
                     return RedireServer::sharedServer().isUserRegistered() &&
                            Database::shared().lastRatingState() &&
                            !Database::shared().fetchAllBadges().isEmpty() && settled() && !presentedScreen();
                 }});
    // The groups run in this order; each one starts from the state the group before left, such as
    // a connection status or an open alert.
    walk.append(menuSteps());
    walk.append(newsSteps());
    walk.append(coffeeRatingSteps());
    walk.append(allReviewsSteps());
    walk.append({QStringLiteral("tell-a-friend"),
                 [this] {
                     closeAlerts();
                     // Through its presenter, so that what the open screen presents in turn goes with it.
                     if (ViewController* open = presentedScreen())
                         open->presentingViewController()->dismissViewControllerAnimated(false);
                     // Reached once an action sheet shows; its button 0 opens the mail composer in
                     // the next step.
                     home()->showTips();
                 },
                 [] { return !ActionSheet::visibleSheets().isEmpty(); }});
    walk.append(
        {QStringLiteral("tell-a-friend-mail"),
         [] { ActionSheet::visibleSheets().first()->dismissWithClickedButtonIndex(0); },
         [this] { return qobject_cast<MailComposeViewController*>(presentedScreen()) && settled(); }});
    // Sent on a desktop without a mail program: the mail is offered to copy instead.
    walk.append(
        {QStringLiteral("tell-a-friend-mail-fallback"),
         [this] {
             // URLs are refused only around this one finish call, so the fallback alert it leads
             // to is the only thing that sees the refusal.
             Application::shared().setRefusesRecordedUrls(true);
             static_cast<MailComposeViewController*>(presentedScreen())->finish(MailComposeResult::Sent);
             Application::shared().setRefusesRecordedUrls(false);
         },
         [this] { return !AlertView::visibleAlerts().isEmpty() && settled(); }});
    walk.append(storeFinderSteps());
    return walk;
}

QList<ScreenshotWalk::Step> ScreenshotWalk::menuSteps() {
    return {
        showingCoupons(QStringLiteral("loyalty-cards"), [this] { home()->loyaltyCardsButtonAction(); }),
        showingCoupons(QStringLiteral("promotions"), [this] { home()->promotionButtonAction(); }),
        showingCoupons(QStringLiteral("value-coupons"), [this] { home()->myCouponsButtonAction(); }),
        showingCoupons(QStringLiteral("first-to-the-store"), [this] { home()->competitionButtonAction(); }),
        {QStringLiteral("coupon-back"),
         [this] {
             auto* coupons = qobject_cast<CouponsViewController*>(presentedScreen());
             if (CouponView* card = coupons ? centredCard(coupons) : nullptr)
                 card->flip();
         },
         [this] { return couponsShown(presentedScreen()); }},
        presenting(QStringLiteral("member"), [this] { home()->bottomBarAction(); }),
        presenting(QStringLiteral("info"), [this] { home()->showInfo(); }),
    };
}

// The news column with its pictures, an article in the web view, and a frame of the playing video.
QList<ScreenshotWalk::Step> ScreenshotWalk::newsSteps() {
    const auto news = [this]() -> NewsViewController* {
        const auto* navigation = qobject_cast<NavigationController*>(presentedScreen());
        return navigation ? qobject_cast<NewsViewController*>(navigation->topViewController()) : nullptr;
    };
    const auto openNews = [news](int position) {
        if (ViewController* open = news()->presentedViewController())
            open->dismissViewControllerAnimated(false);
        news()->newsButtons().value(position)->click();
    };
    const auto video = [news] {
        ViewController* open = news() ? news()->presentedViewController() : nullptr;
        return open && open->inherits("VideoViewController") ? open : nullptr;
    };
    return {
        {QStringLiteral("news"),
         [this] {
             if (ViewController* open = presentedScreen())
                 open->dismissViewControllerAnimated(false);
             home()->newsButtonAction();
         },
         [this, news] {
             const std::optional<ElementRecords>& items = RedireServer::sharedServer().arrayNews();
             return news() && settled() && items && news()->newsButtons().size() == items->size() &&
                    !Internals::ui(*news()).loading->isAnimating();
         }},
        {QStringLiteral("news-article"), [openNews] { openNews(0); },
         [news] {
             // The web page screen is a module of its own: seen through its view's parts.
             ViewController* browser = news() ? news()->presentedViewController() : nullptr;
             if (!browser || !browser->inherits("BrowserViewController") || browser->isTransitioning())
                 return false;
             auto* page = browser->view()->findChild<QWidget*>(QStringLiteral("webView"));
             const auto* loading = browser->view()->findChild<ActivityIndicator*>(QStringLiteral("loading"));
             return page && loading && page->isVisible() && !loading->isAnimating() &&
                    !isBlank(page->grab().toImage());
         }},
        {QStringLiteral("news-video"),
         [openNews] { openNews(1); },
         [video] { return video() && !video()->isTransitioning() && !isBlank(currentFrame(video())); },
         {},
         [this, video] { return withVideoFrame(m_delegate.window(), video()); }},
        // A refresh that gets no news list keeps the news in sight and says so above them.
        {QStringLiteral("news-failure"),
         [this, news] {
             if (ViewController* open = news()->presentedViewController())
                 open->dismissViewControllerAnimated(false);
             m_service.setFault(QStringLiteral("GetNews"), {SimulatedFault::Kind::Garbage});
             news()->refreshNews();
         },
         [this, news] { return news() && settled() && tellsProblem(news()->notice()); }},
        // Opened again without a connection: the news of a moment ago, their pictures from the cache.
        {QStringLiteral("news-offline"),
         [this] {
             m_service.clearFaults();
             m_delegate.setConnectionStatus(0);
             if (ViewController* open = presentedScreen())
                 open->dismissViewControllerAnimated(false);
             home()->newsButtonAction();
         },
         [this, news] {
             const std::optional<ElementRecords>& items = RedireServer::sharedServer().arrayNews();
             return news() && settled() && tellsProblem(news()->notice()) && items &&
                    news()->newsButtons().size() == items->size();
         }},
    };
}

// The member rates cups of the purchase the simulated service opened a window for: the first ratings are
// thanked for, every third earns a bonus.
QList<ScreenshotWalk::Step> ScreenshotWalk::coffeeRatingSteps() {
    // Each lambda looks its screen up again on each call, so it follows screens that are dismissed
    // and presented anew; each returns null when its screen is not there.
    const auto tabs = [this] { return qobject_cast<CoffeeRatingTabBarController*>(presentedScreen()); };
    const auto givePoints = [tabs] { return tabs() ? tabs()->givePointsViewController() : nullptr; };
    const auto confirmation = [tabs] {
        return tabs() ? qobject_cast<ConfirmationViewController*>(tabs()->presentedViewController())
                      : nullptr;
    };
    const auto rate = [givePoints](int level) {
        givePoints()->selectRating(level);
        Internals::ui(*givePoints()).giveRateButton->click();
    };
    // Ready to rate: the rating screen is ratable, no confirmation is over it, its indicator has
    // stopped and all is settled.
    const auto ratable = [this, givePoints, confirmation] {
        return givePoints() && givePoints()->viewType() == GivePointsViewController::ratable &&
               !confirmation() && !Internals::ui(*givePoints()).activityIndicator->isAnimating() && settled();
    };
    const auto confirmed = [this, confirmation](int viewType) {
        return confirmation() && confirmation()->viewType() == viewType && settled();
    };
    return {
        {QStringLiteral("coffee-information"),
         [this, tabs] {
             // The connection is turned back on here after news-offline turned it off.
             m_delegate.setConnectionStatus(1);
             if (ViewController* open = presentedScreen())
                 open->dismissViewControllerAnimated(false);
             home()->ratingButtonClick();
             tabs()->openTabByType(CoffeeRatingTabBarController::CoffeeLumenoTab);
         },
         [this, tabs] { return tabs() && settled(); }},
        {QStringLiteral("give-points"),
         [tabs, givePoints] {
             tabs()->openTabByType(CoffeeRatingTabBarController::GivePointsTab);
             // A rating of 4 is selected before the capture, so the shot shows it selected; the
             // next step presses with the same level.
             givePoints()->selectRating(4);
         },
         [ratable, givePoints] { return ratable() && givePoints()->currentRating() == 4; }},
        {QStringLiteral("rating-thank-you"), [rate] { rate(4); },
         [confirmed] { return confirmed(ConfirmationViewController::thankYou); }},
        // Closed without a connection, the screen keeps the unratable content until the next allowance.
        {QStringLiteral("give-points-unratable"),
         [this, confirmation] {
             // The connection is dropped before the confirmation closes, so the rating screen
             // comes back as unratable.
             m_delegate.setConnectionStatus(0);
             confirmation()->dismissView();
         },
         [this, confirmation, givePoints] {
             return !confirmation() && settled() &&
                    givePoints()->viewType() == GivePointsViewController::unratable;
         }},
        {QStringLiteral("rating-congratulations"),
         [this] {
             m_delegate.setConnectionStatus(1);
             RedireServer::sharedServer().requestRatingState();
         },
         [confirmation, confirmed, ratable, rate] {
             // The predicate also acts: on each poll it dismisses a thank-you confirmation or
             // rates 5 on a ratable screen, and only a congratulations confirmation ends the step.
             // Ratings thus repeat until the bonus comes.
             if (confirmed(ConfirmationViewController::thankYou))
                 confirmation()->dismissView();
             else if (ratable())
                 rate(5);
             return confirmed(ConfirmationViewController::congratulations);
         }},
        {QStringLiteral("share-sheet"), [confirmation] { confirmation()->shareFacebookClick(); },
         [this, confirmation] {
             return qobject_cast<SocialComposeViewController*>(confirmation()->presentedViewController()) &&
                    settled();
         }},
        {QStringLiteral("share-missing-account"),
         [confirmation] {
             // The composer is cancelled, and sharing is pressed while a copy of the configuration
             // without social accounts is current; the configuration is restored straight after,
             // so only this press sees no accounts.
             static_cast<SocialComposeViewController*>(confirmation()->presentedViewController())
                 ->finish(SocialComposeResult::Cancelled);
             const Configuration configured = Configuration::current();
             Configuration withoutAccounts = configured;
             withoutAccounts.socialAccounts.clear();
             Configuration::setCurrent(withoutAccounts);
             confirmation()->shareTwitterClick();
             Configuration::setCurrent(configured);
         },
         [this] { return !AlertView::visibleAlerts().isEmpty() && settled(); }},
    };
}

// The ratings of all stores: the stores near the configured position on the map (one rating badge open),
// every store by its rating, a search that finds stores and one that finds none, and one store's weeks.
QList<ScreenshotWalk::Step> ScreenshotWalk::allReviewsSteps() {
    // The reviews screen is found as the root of its tab, whichever tab is open.
    const auto tabs = [this] { return qobject_cast<CoffeeRatingTabBarController*>(presentedScreen()); };
    const auto reviews = [tabs] {
        return tabs() ? qobject_cast<AllReviewsViewController*>(
                            tabs()->rootViewControllerOfTab(CoffeeRatingTabBarController::AllReviewsTab))
                      : nullptr;
    };
    const auto search = [reviews](const QString& text) {
        reviews()->reviewsSearchBar()->setText(text);
        reviews()->searchBarSearchButtonClicked(reviews()->reviewsSearchBar());
    };
    const auto showing = [this, reviews](int listType) {
        return reviews() && reviews()->currentViewType() == listType && settled();
    };
    return {
        {QStringLiteral("all-reviews-near-you"),
         [this, tabs] {
             closeAlerts();
             // Closed through its presenter, so that a screen presented over the rating tabs
             // closes with them.
             if (ViewController* open = presentedScreen())
                 open->presentingViewController()->dismissViewControllerAnimated(false);
             LocationServices::shared().setAuthorizationStatus(AuthorizationStatus::AuthorizedWhenInUse);
             home()->ratingButtonClick();
             tabs()->openTabByType(CoffeeRatingTabBarController::AllReviewsTab);
         },
         [showing, reviews] {
             // Once the list of nearest stores is in and every pin has dropped, the first pin is
             // selected and false is returned, so that the capture comes on a later poll with the
             // badge open. A store without a pin view counts as dropped.
             if (!showing(AllReviewsViewController::NearYou) || !reviews()->nearestStores())
                 return false;
             MapView* map = reviews()->reviewsMapView();
             const auto& pins = reviews()->storePins();
             const bool pinsSettled =
                 !pins.isEmpty() && !map->isAnimating() &&
                 std::all_of(pins.begin(), pins.end(), [map](const std::shared_ptr<StoreAnnotation>& store) {
                     const auto* pin = qobject_cast<PinAnnotationView*>(map->viewForAnnotation(store.get()));
                     return !pin || !pin->isDropping();
                 });
             if (!pinsSettled)
                 return false;
             if (!map->selectedAnnotations().isEmpty())
                 return true;
             map->selectAnnotation(pins.first(), false); // the nearest store's badge
             return false;
         }},
        {QStringLiteral("all-reviews-top-rated"),
         [reviews] {
             // The segment index is set and its change handler is then called directly.
             reviews()->topSegmentedControl()->setSelectedSegmentIndex(AllReviewsViewController::TopRated);
             reviews()->topSegmentedControlValueChanged();
         },
         [showing] { return showing(AllReviewsViewController::TopRated); }},
        {QStringLiteral("all-reviews-search"),
         [reviews, search] {
             reviews()->topSegmentedControl()->setSelectedSegmentIndex(
                 AllReviewsViewController::SearchResults);
             reviews()->topSegmentedControlValueChanged();
             // A search that finds stores; the next step searches again for a text that finds
             // none.
             search(QStringLiteral("Bergen"));
         },
         [showing, reviews] {
             return showing(AllReviewsViewController::SearchResults) && reviews()->searchResults() &&
                    !reviews()->searchResults()->isEmpty();
         }},
        {QStringLiteral("all-reviews-search-nothing-found"), [search] { search(QStringLiteral("Kirkenes")); },
         [showing, reviews] {
             return showing(AllReviewsViewController::SearchResults) && reviews()->searchResults() &&
                    reviews()->searchResults()->isEmpty();
         }},
        {QStringLiteral("progression"),
         [reviews] {
             // Back to the top-rated list, whose first row opens the progression screen presented
             // by the rating tabs; it waits for that screen's indicator to stop.
             reviews()->topSegmentedControl()->setSelectedSegmentIndex(AllReviewsViewController::TopRated);
             reviews()->topSegmentedControlValueChanged();
             reviews()->tableViewDidSelectRowAtIndexPath(reviews()->reviewsTableView(), IndexPath{0, 0});
         },
         [this, tabs] {
             const auto* progression =
                 tabs() ? qobject_cast<ProgressionScreenViewController*>(tabs()->presentedViewController())
                        : nullptr;
             return progression && !progression->isTransitioning() &&
                    !progression->activityIndicator()->isAnimating() && settled();
         }},
    };
}

// The store finder as a person meets it on a first start: the whole world while the app asks for the
// position, the stores around the configured position once allowed (one callout open), the partner
// stations, and the screen opened again after access was refused: the stores on Norway, and the way to
// allow the position.
QList<ScreenshotWalk::Step> ScreenshotWalk::storeFinderSteps() {
    const auto finder = [this] { return qobject_cast<FindViewController*>(presentedScreen()); };
    // An empty list is never settled. Each store must also be among the map's annotations, and a
    // store without a pin view counts as dropped.
    const auto pinsSettled = [finder](const StoreList& stores) {
        MapView* map = finder()->map();
        if (stores.isEmpty() || map->isAnimating())
            return false;
        return std::all_of(
            stores.begin(), stores.end(), [map](const std::shared_ptr<StoreAnnotation>& store) {
                const auto* pin = qobject_cast<PinAnnotationView*>(map->viewForAnnotation(store.get()));
                return map->annotations().contains(store) && (!pin || !pin->isDropping());
            });
    };
    // Opens the finder as if the person had answered the question about the position so far, and waits
    // for the alert it shows.
    const auto openingWith = [this, finder](const QString& name, AuthorizationStatus status) {
        // The alert is closed before the status is set, so the alert the step waits for is the
        // finder's own.
        Step step = presenting(name, [this, status] {
            closeAlerts();
            LocationServices::shared().setAuthorizationStatus(status);
            home()->storeFinderButtonAction();
        });
        step.reached = [finder, reached = step.reached] {
            return reached() && finder() && !AlertView::visibleAlerts().isEmpty();
        };
        return step;
    };
    // Unlike openingWith, this step closes no alerts and waits for no alert; it is reached once
    // the notice tells the problem and the chain stores' pins have settled.
    Step denied = presenting(QStringLiteral("store-finder-denied"), [this] {
        LocationServices::shared().setAuthorizationStatus(AuthorizationStatus::Denied);
        home()->storeFinderButtonAction();
    });
    denied.reached = [finder, pinsSettled, reached = denied.reached] {
        return reached() && finder() && tellsProblem(finder()->notice()) &&
               pinsSettled(finder()->chainStores());
    };
    return {
        openingWith(QStringLiteral("store-finder-world"), AuthorizationStatus::NotDetermined),
        {QStringLiteral("store-finder"),
         [] { AlertView::visibleAlerts().first()->dismissWithClickedButtonIndex(1); },
         [finder, pinsSettled] {
             // Waits until the map's zoom level reaches 10 as well as the pins settling.
             if (!finder() || !pinsSettled(finder()->chainStores()) || finder()->map()->zoomLevel() < 10)
                 return false;
             MapView* map = finder()->map();
             if (!map->selectedAnnotations().isEmpty())
                 return true;
             // The callout of the store nearest the middle of the map.
             const QPointF middle(map->width() / 2.0, map->height() / 2.0);
             const StoreList& stores = finder()->chainStores();
             // Distances are measured in the map's own pixels. pinsSettled has just ruled out an
             // empty list, so min_element gives a store to select; selecting one ends the step on
             // a later poll.
             const auto nearest =
                 std::min_element(stores.begin(), stores.end(), [&](const auto& a, const auto& b) {
                     return QLineF(map->convertCoordinate(a->coordinate()), middle).length() <
                            QLineF(map->convertCoordinate(b->coordinate()), middle).length();
                 });
             map->selectAnnotation(*nearest, false);
             return false;
         }},
        {QStringLiteral("store-finder-partners"),
         [finder] {
             // The second segment is chosen and the map is updated by hand; the step waits for the
             // partner stores' pins.
             finder()->selector()->setSelectedSegmentIndex(1);
             finder()->updateMap(finder()->selector());
         },
         [finder, pinsSettled] { return finder() && pinsSettled(finder()->partnerStores()); }},
        denied,
    };
}

void ScreenshotWalk::start() {
    // Pages, mails and calls the walk opens are noted, never handed to the desktop.
    Application::shared().setRecordsOpenedUrls(true);
    // Creates the output directory itself, with any missing parents.
    m_directory.mkpath(QStringLiteral("."));
    m_steps = steps();
    // The first step runs from the event loop once start() has returned.
    QTimer::singleShot(0, this, [this] { runStep(0); });
}

void ScreenshotWalk::runStep(int index) {
    // After the last step, finished(true) only if no picture or check was missed.
    if (index >= m_steps.size()) {
        emit finished(m_missed.isEmpty());
        return;
    }
    const Step& step = m_steps.at(index);
    step.action();
    // One timer per step, owned by the walk and deleted later once the step either succeeds or
    // times out.
    auto* poll = new QTimer(this);
    const QDeadlineTimer deadline(patienceMs);
    connect(poll, &QTimer::timeout, this, [this, poll, index, deadline] {
        const Step& current = m_steps.at(index);
        // Both conditions must hold on the same poll; a step reached while something still
        // animates waits for the next poll.
        if (current.reached() && !sliding()) {
            poll->deleteLater();
            capture(current);
            runStep(index + 1);
        } else if (deadline.hasExpired()) {
            // A step not reached in time ends the walk: no later step runs, and finished(false) is
            // emitted.
            poll->deleteLater();
            m_missed.append(current.name);
            DebugLog::write(QStringLiteral("Screenshots: %1 was not reached").arg(current.name));
            emit finished(false);
        }
    });
    poll->start(pollMs);
}

void ScreenshotWalk::capture(const Step& step) {
    // The shot widget when the step names one, otherwise the whole window.
    QWidget* subject = step.shot ? step.shot() : static_cast<QWidget*>(m_delegate.window());
    const QString path = m_directory.filePath(step.name + QStringLiteral(".png"));
    // A step's own picture producer comes first (the video frame), then a grab; with neither, the
    // null picture counts as missed.
    const QPixmap picture = step.picture ? step.picture() : subject ? subject->grab() : QPixmap();
    if (!picture.isNull() && picture.save(path))
        m_written.append(path);
    else
        m_missed.append(step.name);
    // The checks run on the whole window, whatever was shot, and even when saving failed.
    checkControls(step);
}

// A screen whose controls are cut off or covered, whose texts cannot be read or lie over one another or
// over a picture, cannot be used, however good its picture looks; nor can one whose Tab key leads to
// controls a person does not see.
void ScreenshotWalk::checkControls(const Step& step) {
    QWidget* window = m_delegate.window();
    // All four checks run every time, and their messages are logged in this order; a single
    // problem marks the step as missed without stopping the walk.
    const QStringList problems =
        unusableControls(window) + unreadableTexts(window) + overlappingTexts(window) + tabLeaks(window);
    for (const QString& problem : problems)
        DebugLog::write(QStringLiteral("Screenshots: on %1, %2").arg(step.name, problem));
    if (!problems.isEmpty())
        m_missed.append(step.name);
}
