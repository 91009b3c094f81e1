#pragma once

#include <QImage>
#include <QString>

// The system clipboard as the program uses it: plain text (node records) and pictures (the
// chart copied as an image). Needs the application object.
class ClipboardText {
public:
    static QString AsText();
    static void SetText(const QString &Text);
    static bool HasText();
    static void SetImage(const QImage &Image);
    static QImage Image();
    static void Clear();
};
