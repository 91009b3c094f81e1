#include "output/OutputFileCheck.h"

#include <sys/stat.h>

#include <QFile>

#include "platform/PlatformErrors.h"

namespace {
[[noreturn]] void Refuse(const QString &Output, const char *Why) {
    throw EPlatformError(
        QStringLiteral("will not write \"%1\": %2").arg(Output, Why).toStdString());
}
} // namespace

void CheckOutputFile(const QString &Output, const QString &Input) {
    // Writing replaces the file through a temporary one renamed over it: a device, a pipe or a
    // folder would be replaced by a regular file, and the input by its own picture.
    struct stat Out {};
    // A new name (or a link to one); any other fault of the path is the write's to report.
    if (::stat(QFile::encodeName(Output).constData(), &Out) != 0) return;
    if (!S_ISREG(Out.st_mode)) {
        if (S_ISDIR(Out.st_mode)) Refuse(Output, "it is a folder");
        Refuse(Output, "it is not a regular file (a device, a pipe or a socket)");
    }
    struct stat In {};
    if (::stat(QFile::encodeName(Input).constData(), &In) == 0 && In.st_dev == Out.st_dev &&
        In.st_ino == Out.st_ino)
        Refuse(Output, "it is the input file itself");
}
