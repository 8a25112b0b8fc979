#pragma once

#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QTimer>

class RedireCoupon;

// New coupon records ask for their pictures a few at a time, between turns of the event loop: a list of
// thousands of coupons would otherwise hold the window while every record looks up, and starts fetching,
// its picture. The records are asked in the order they were made.
class PictureLoadQueue : public QObject {
public:
    // The record's image() is called soon; nothing happens for a record destroyed before then.
    static void enqueue(RedireCoupon* coupon);

private:
    PictureLoadQueue();
    void loadSome();

    QQueue<QPointer<RedireCoupon>> m_waiting;
    QTimer m_timer;
};
