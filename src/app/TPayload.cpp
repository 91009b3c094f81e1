/*
 * Writes the carried bytes to a file, then calls OnExtract when it is set.
 */
#include "app/TPayload.h"

void TPayload::Extract(const QString &FileName) {
    fileData_.SaveToFile(FileName);
    if (OnExtract) OnExtract(*this);
}
