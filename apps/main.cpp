// Rankloom: the organisation chart editor.
//
// Usage: rankloom [--no-splash] [--screenshot FILE] [--] [chart.org | hr-file | user password]
//   --no-splash        start without the splash window and its waits (tests, scripts)
//   --screenshot FILE  save a picture of the main window once it is shown, then quit
//   --                 everything after it is a file or a name, never an option

#include <QApplication>
#include <QTimer>

#include "app/CommandLine.h"
#include "app/TMainForm.h"
#include "app/TfrmLogo.h"
#include "external/ExternalObjects.h"
#include "external/SampleStaffDatabase.h"
#include "platform/FontSubstitutes.h"
#include "platform/MessagePump.h"
#include "platform/PlatformErrors.h"

int main(int argc, char *argv[]) {
    QApplication App(argc, argv);
    QApplication::setApplicationName("Rankloom");
    InstallFontSubstitutes();

    RegisterExternalObjects();
    // The sample database is offered to every user; where it cannot be written the program
    // runs without it, as it does without the shell registration.
    try {
        SampleStaffDatabase::EnsureDataSource();
    } catch (const EPlatformError &) {
    }

    const CommandLine Line = CommandLine::Parse(QApplication::arguments().mid(1));
    const QStringList &Args = Line.Arguments;
    const bool Splash = Line.Splash;
    const QString &Screenshot = Line.Screenshot;

    std::unique_ptr<TfrmLogo> Logo;
    if (Splash) {
        Logo = std::make_unique<TfrmLogo>();
        Logo->ShowArguments(Args);
        Logo->show();
        Logo->repaint();
        TfrmLogo::Delay(3);
    }
    TMainForm Main(Args);
    Main.show();
    ProcessMessages();
    if (Splash) {
        TfrmLogo::Delay(2);
        Logo.reset();
    }
    if (!Screenshot.isEmpty()) {
        QTimer::singleShot(300, &Main, [&] {
            Main.grab().save(Screenshot);
            QApplication::quit();
        });
    }
    return App.exec();
}
