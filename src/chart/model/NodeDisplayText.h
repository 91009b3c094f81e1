#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Box texts are stored with "&" as an escape, the way they are drawn: a stored "&&" shows one
// "&" and a lone "&" shows nothing (it marks the next letter, as in a menu). Files and the
// sample charts rely on that. Wherever a person types or reads a text, or an export writes it
// as data, the text goes through these: a person sees and types the text as a box shows it.
// Record text (copy and paste) keeps the stored form.

// The text as a box shows it: "&&" becomes "&", a lone "&" is left out.
QString NodeTextAsShown(QStringView Stored);
// The stored form of a text as shown: every "&" is written "&&".
QString NodeTextAsStored(QStringView Shown);
QByteArray NodeTextAsStored(QByteArrayView Shown);

// A node's whole text as a person reads and types it in one line of text (the properties
// window): the part a box shows converted, a link part ("{" target "}") kept as it is, so that
// a file name with "&" in it still names the file.
QString EditableNodeText(QByteArrayView Stored);
QByteArray StoredNodeText(const QString &Edited);
