/*
 * Checks the event-loop helpers. ProcessMessages runs queued calls already waiting, and Delay
 * keeps handling events, timers included, throughout its wait and even at zero. TickCount must
 * never decrease.
 */
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/MessagePump.h"

TEST(MessagePump, ProcessMessagesHandlesWhatIsWaiting) {
    QObject Receiver;
    bool Handled = false;
    QMetaObject::invokeMethod(
        &Receiver, [&] { Handled = true; }, Qt::QueuedConnection);
    // A queued call does not run until events are processed.
    EXPECT_FALSE(Handled);
    ProcessMessages();
    EXPECT_TRUE(Handled);
}

TEST(MessagePump, DelayKeepsHandlingEventsWhileItWaits) {
    QObject Receiver;
    bool Posted = false;
    bool TimerFired = false;
    QMetaObject::invokeMethod(
        &Receiver, [&] { Posted = true; }, Qt::QueuedConnection);
    // A timer due well before the wait ends must fire inside it.
    QTimer::singleShot(5, Qt::PreciseTimer, &Receiver, [&] { TimerFired = true; });
    // The 5 ms timer must fire during the 200 ms wait, so Delay cannot simply sleep.
    Delay(200);
    EXPECT_TRUE(Posted);
    EXPECT_TRUE(TimerFired);
}

TEST(MessagePump, ZeroDelayStillHandlesWaitingEvents) {
    QObject Receiver;
    bool Handled = false;
    QMetaObject::invokeMethod(
        &Receiver, [&] { Handled = true; }, Qt::QueuedConnection);
    // Even a zero wait handles the call already queued.
    Delay(0);
    EXPECT_TRUE(Handled);
}

TEST(MessagePump, TickCountNeverGoesBack) {
    // Each of the 1000 back-to-back samples must be at least the one before.
    int64_t Last = TickCount();
    for (int I = 0; I < 1000; ++I) {
        const int64_t Now = TickCount();
        EXPECT_GE(Now, Last);
        Last = Now;
    }
}
