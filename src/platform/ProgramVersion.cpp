/*
 * Returns the RANKLOOM_FILE_VERSION text that the build defines, fixed at compile time.
 */
#include "platform/ProgramVersion.h"

QString ProgramVersion() {
    return QStringLiteral(RANKLOOM_FILE_VERSION);
}
