#pragma once

#include <QString>

// Whether a file may be written as the output of a command that reads Input: the output must
// be a regular file or a name that does not exist yet (a symbolic link is judged by what it
// points to), and must not be the input itself under another name (the same file on the same
// device). Raises EPlatformError with one line saying what Output is otherwise.
void CheckOutputFile(const QString &Output, const QString &Input);
