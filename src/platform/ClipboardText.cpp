/*
 * Each call goes straight to the application's QClipboard, so all of them need the QGuiApplication
 * to exist; nothing is kept here between calls.
 */
#include "platform/ClipboardText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

QString ClipboardText::AsText() {
    return QGuiApplication::clipboard()->text();
}

void ClipboardText::SetText(const QString &Text) {
    QGuiApplication::clipboard()->setText(Text);
}

bool ClipboardText::HasText() {
    const QMimeData *Data = QGuiApplication::clipboard()->mimeData();
    // The clipboard may hold no MIME data at all, so a null pointer counts as no text.
    return Data && Data->hasText();
}

void ClipboardText::SetImage(const QImage &Image, const QByteArray &Jpeg) {
    // setMimeData takes ownership of the object, so it is made with new and never deleted here.
    auto *Data = new QMimeData;
    Data->setImageData(Image);
    // With an empty Jpeg, only the image data is offered.
    if (!Jpeg.isEmpty()) Data->setData(QStringLiteral("image/jpeg"), Jpeg);
    QGuiApplication::clipboard()->setMimeData(Data);
}

QByteArray ClipboardText::Bytes(const QString &MimeType) {
    const QMimeData *Data = QGuiApplication::clipboard()->mimeData();
    return Data ? Data->data(MimeType) : QByteArray();
}

QImage ClipboardText::Image() {
    return QGuiApplication::clipboard()->image();
}

void ClipboardText::Clear() {
    QGuiApplication::clipboard()->clear();
}
