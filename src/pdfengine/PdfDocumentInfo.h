#pragma once

#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>

// Gives a finished PDF file a document information dictionary of our own (author, dates,
// producer, title, subject, keywords) by appending an incremental update: a new information
// object and a trailer that points at it, leaving the original bytes as they are. Empty values
// are left out. Returns the file unchanged when its trailer cannot be found.
QByteArray WithDocumentInfo(const QByteArray &Pdf,
                            const std::vector<std::pair<QByteArray, QString>> &Entries);
