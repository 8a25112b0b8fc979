#pragma once

#include <QtGlobal>

// Opens what a class keeps to itself (its layout's widgets, its timers) to the code that drives and
// inspects it from outside: the tests and the screenshots walk. A class lets it in with
// `friend class Internals;`; the application proper talks to the class through its public interface only.
class Internals {
public:
    // The generated layout of a screen or card, while its view is loaded.
    template <typename Owner> static decltype(auto) ui(const Owner& owner) { return owner.ui(); }

    // A card's one-second countdown timer.
    template <typename Card> static decltype(auto) countdownTimer(const Card& card) {
        return card.countdownTimer();
    }

    // How far the rating button of a coupon screen has faded in, from 0 to 1.
    template <typename Screen> static qreal rateCoffeeButtonAlpha(const Screen& screen) {
        return screen.rateCoffeeButtonAlpha();
    }

    // How often a coupon record has turned its picture's bytes into an image.
    template <typename Coupon> static int pictureDecodes(const Coupon& coupon) {
        return coupon.m_pictureDecodes;
    }

    // Whether a picture view holds a decoded picture (a named one is read only once it is needed).
    template <typename View> static bool holdsPicture(const View& view) { return !view.m_image.isNull(); }
};
