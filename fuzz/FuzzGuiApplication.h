#pragma once

#include <QGuiApplication>

// The application object the fuzz targets that lay out and paint need, on the offscreen
// platform, alive for the whole run. Qt gets only the program name: the fuzzer's own flags are
// none of its business, and it must not take any out of the fuzzer's argument list.
inline void StartFuzzGuiApplication(char ***Argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int QtArgc = 1;
    static char *QtArgv[] = {(*Argv)[0], nullptr};
    static QGuiApplication *App = new QGuiApplication(QtArgc, QtArgv);
    (void)App;
}
