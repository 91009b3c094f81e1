#pragma once

#include <QString>
#include <QStringList>

// The program's command line. Its own options ("--no-splash", "--screenshot FILE") count only
// before a "--"; everything after "--" is an argument for the main window (a chart file, an
// HR file, or a user name and password), whatever it starts with.
struct CommandLine {
    QStringList Arguments; // what the main window acts on
    bool Splash = true;
    QString Screenshot; // empty: none

    // Arguments are the command line without the program name.
    static CommandLine Parse(const QStringList &Arguments);

    // The command line that starts a second copy of the program on Chart: the copy can only
    // take it as a chart file, also when it starts with "-" (which Qt or this program would
    // otherwise read as an option).
    static QStringList ForChart(const QString &Chart);
};
