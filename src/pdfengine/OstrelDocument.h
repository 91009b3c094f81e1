#pragma once

#include <map>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>

#include "pdfengine/OstrelApi.h"

// One document of the PDF engine: the settings its caller hands over, the pages with their
// recorded pictures, and the PDF built from them at the end of the document (QPdfWriter: lines
// stay vectors, texts stay texts with their fonts embedded). Failures are reported through the
// caller's callback (type 1) and as a nonzero action result; nothing is thrown out of it.
class OstrelDocument {
public:
    OstrelDocument(OstrelCallback Callback, void *Component);

    void SetInteger(int Id, int Value) { integers_[Id] = Value; }
    void SetString(int Id, const char *Text);
    void InitializePage(const unsigned char *Record);
    // The result of an action code; see OstrelApi.h.
    int Action(int Code, void *Argument, void *Data);

private:
    struct Page {
        int Width = 0, Height = 0, XRes = 72, YRes = 72, Rotation = 0;
        struct Picture {
            QByteArray Data;
            int X = 0, Y = 0, XRes = 0, YRes = 0;
        };
        std::vector<Picture> Pictures;
    };

    int Begin(const char *FileName);
    int Build();
    int Write(const char *FileName);
    int Fail(const QString &Message);
    QString String(int Id) const;

    OstrelCallback callback_;
    void *component_;
    std::map<int, int> integers_;
    std::map<int, QString> strings_;
    Page next_; // set up by InitializePage, opened by the start-page action
    std::vector<Page> pages_;
    bool begun_ = false;
    bool pageOpen_ = false;
    QByteArray pdf_;
};
