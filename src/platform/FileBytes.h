#pragma once

#include <QByteArray>
#include <QString>

// Whole files as bytes, with the error texts the program shows.

// The file's bytes; a file that cannot be opened raises EPlatformError ("Cannot open file"),
// one that cannot be read to its end raises EReadError.
QByteArray ReadFileBytes(const QString &FileName);

// Replaces FileName with Bytes through a temporary file beside it, renamed over the target only
// when everything was written: a failed write leaves the file that was there. Failures raise
// EPlatformError ("Cannot create file" / "Cannot write file") naming the file.
void WriteFileBytes(const QString &FileName, const QByteArray &Bytes);
