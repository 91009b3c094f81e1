#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Node texts are bytes, stored exactly as read and written. They are shown as UTF-8, or as
// Windows-1252 when the bytes are not valid UTF-8 (charts made on Windows). Text the user
// types is stored as UTF-8.
QString DecodeNodeText(QByteArrayView Bytes);
QByteArray EncodeNodeText(const QString &Text);
