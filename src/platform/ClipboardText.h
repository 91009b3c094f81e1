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
    // The picture, and its JPEG encoding ("image/jpeg") when given.
    static void SetImage(const QImage &Image, const QByteArray &Jpeg = QByteArray());
    static QByteArray Bytes(const QString &MimeType);
    static QImage Image();
    static void Clear();
};
