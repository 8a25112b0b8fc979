/*
 * Tests the order in which AnswerSequence runs queued handlers and the pieces they split work
 * into. A handler passed to append runs later, from the event loop, and pending() reaches zero
 * when all queued work is done. A continueInPieces callback runs again each time it returns true.
 * Inside a handler, pieces finish before the next appended handler. Outside one they all run at
 * once, and clear() drops any pieces still due.
 */
#include "service/AnswerSequence.h"

#include <QtTest>

class TestAnswerSequence : public QObject {
    Q_OBJECT

private slots:
    void piecesOfAHandlingRunBeforeAnswersThatEndedLater() {
        AnswerSequence sequence;
        QStringList ran;
        int left = 3;
        sequence.append([&] {
            ran << "first";
            // left starts at 3, so the pieces log 3, 2 and 1. After the third, --left gives 0 and
            // the callback returns false.
            sequence.continueInPieces([&] {
                ran << QStringLiteral("piece %1").arg(left);
                return --left > 0;
            });
            // This second piece job starts only after the first one returns false.
            sequence.continueInPieces([&] {
                ran << "after the pieces";
                return false;
            });
        });
        sequence.append([&] { ran << "second"; });
        // Handlers run from the event loop, so the check retries until nothing is pending.
        QTRY_COMPARE(sequence.pending(), 0);
        QCOMPARE(ran, QStringList({"first", "piece 3", "piece 2", "piece 1", "after the pieces", "second"}));
    }

    void clearingDropsThePiecesLeft() {
        AnswerSequence sequence;
        int pieces = 0;
        sequence.append([&] {
            sequence.continueInPieces([&] {
                // The callback always returns true, so only the clear at the second piece stops
                // it.
                if (++pieces == 2)
                    sequence.clear(); // a log-out while an answer is being applied
                return true;
            });
        });
        QTRY_COMPARE(sequence.pending(), 0);
        // The extra wait proves that no piece runs after the clear.
        QTest::qWait(20);
        QCOMPARE(pieces, 2);
    }

    void outsideAHandlingThePiecesRunAtOnce() {
        AnswerSequence sequence;
        int pieces = 0;
        // The callback returns true for 1, 2 and 3 and false at 4. All four calls happen before
        // continueInPieces returns.
        sequence.continueInPieces([&] { return ++pieces < 4; });
        QCOMPARE(pieces, 4);
        QCOMPARE(sequence.pending(), 0);
    }
};

QTEST_MAIN(TestAnswerSequence)
#include "tst_answersequence.moc"
