#pragma once

#include <QByteArray>
#include <QString>

// Registers chart files (*.org) with the desktop for the current user, so that opening one
// starts this program with the file: a desktop entry "rankloom.desktop" (hidden from menus)
// in $XDG_DATA_HOME/applications and a MIME package "x-rankloom-chart.xml" defining
// application/x-rankloom-chart in $XDG_DATA_HOME/mime/packages. The glob has a low weight and
// the type is binary, so other programs' *.org text files keep their own type.
//
// Each file is its own step and is rewritten only when its content differs. Failures are
// skipped silently: the result says whether both files are in place; nothing is thrown.
class FileAssociation {
public:
    static constexpr char MimeType[] = "application/x-rankloom-chart";

    // When a file changed and RefreshCaches is set, the desktop's MIME and desktop-entry
    // caches are rebuilt in the background (the tools are optional; nothing waits for them).
    static bool Register(const QString &ProgramPath, bool RefreshCaches = true);
    // Off, Register never starts the cache tools. Test programs turn it off: each test's data
    // folder is removed when the test ends, and a tool still running in the background would
    // write into it as it goes.
    static void EnableCacheRefresh(bool On);

    // The contents written, for a given program path.
    static QByteArray DesktopEntry(const QString &ProgramPath);
    static QByteArray MimePackage();
};
