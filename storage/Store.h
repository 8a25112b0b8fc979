#pragma once

#include <QString>

#include <tuple>

// One store of the chain with its coffee-rating summary. A null text is an attribute never written.
struct Store {
    qint64 rowId = 0; // 0 until stored
    qint64 storeID = 0;
    QString title;
    QString addressTitle;
    QString telephone;
    bool wash = false;
    double latitude = 0;
    double longitude = 0;
    double avRating = 0;
    double av2MonthRating = 0;
    qint64 totRatings = 0;
    qint64 tot2MonthRatings = 0;
    bool isRatable = false;

    // Equal in every attribute; a text never written differs from an empty one, as it reads differently.
    bool operator==(const Store& other) const {
        const auto fields = [](const Store& store) {
            return std::tie(store.rowId, store.storeID, store.title, store.addressTitle, store.telephone,
                            store.wash, store.latitude, store.longitude, store.avRating, store.av2MonthRating,
                            store.totRatings, store.tot2MonthRatings, store.isRatable);
        };
        const auto absentTexts = [](const Store& store) {
            return std::tuple(store.title.isNull(), store.addressTitle.isNull(), store.telephone.isNull());
        };
        return fields(*this) == fields(other) && absentTexts(*this) == absentTexts(other);
    }
};
