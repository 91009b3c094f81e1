#include "platform/MessagePump.h"

#include <chrono>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

void ProcessMessages() {
    QCoreApplication::processEvents();
}

void Delay(int Milliseconds) {
    QElapsedTimer Clock;
    Clock.start();
    ProcessMessages();
    // An event loop sleeps until something happens, unlike a polling loop. A precise timer
    // does not fire early, but the clock has the last word.
    while (Clock.elapsed() < Milliseconds) {
        QEventLoop Loop;
        QTimer Timer;
        Timer.setSingleShot(true);
        Timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&Timer, &QTimer::timeout, &Loop, &QEventLoop::quit);
        Timer.start(static_cast<int>(Milliseconds - Clock.elapsed()));
        // Once the application quits, event loops end at once (non-zero): stop waiting.
        if (Loop.exec() != 0) break;
    }
}

int64_t TickCount() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
