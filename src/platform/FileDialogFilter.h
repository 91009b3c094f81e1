#pragma once

#include <QString>
#include <QStringList>

// Converts the file-type settings of a Windows open or save dialog into Qt's.

// "Bitmap (*.bmp)|*.bmp|All (*.*)|*.*" becomes {"Bitmap (*.bmp)", "All (*.*)"}. Qt reads the
// patterns from the parentheses at the end of an entry, so a description that does not end
// with its own patterns gets them appended: "Pictures|*.bmp;*.jpg" becomes
// "Pictures (*.bmp *.jpg)". Descriptions are otherwise kept as they stand; pairs without
// patterns are dropped. "*.*" stays as written (on Linux it needs a dot in the name).
QStringList QtNameFilters(const QString &WindowsFilter);

// "*.org", ".org" and "org" all give "org"; a wildcard extension such as "*.*" gives none.
QString QtDefaultSuffix(const QString &DefaultExt);
