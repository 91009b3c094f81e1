#include "chart/model/NodeDisplayText.h"

#include "platform/NodeTextCodec.h"

QString NodeTextAsShown(QStringView Stored) {
    QString Out;
    Out.reserve(Stored.size());
    for (qsizetype I = 0; I < Stored.size(); ++I) {
        if (Stored[I] != u'&') {
            Out += Stored[I];
        } else if (I + 1 < Stored.size() && Stored[I + 1] == u'&') {
            Out += u'&';
            ++I;
        }
    }
    return Out;
}

QString NodeTextAsStored(QStringView Shown) {
    QString Out;
    Out.reserve(Shown.size() + Shown.count(u'&'));
    for (QChar C : Shown) {
        if (C == u'&') Out += u'&';
        Out += C;
    }
    return Out;
}

QByteArray NodeTextAsStored(QByteArrayView Shown) {
    QByteArray Out;
    Out.reserve(Shown.size() + Shown.count('&'));
    for (char C : Shown) {
        if (C == '&') Out += '&';
        Out += C;
    }
    return Out;
}

namespace {
// Where the link part of a text starts (the rule of NodeLink, on decoded text: braces are
// the same characters in every encoding a node text may have), or the end of the text.
qsizetype LinkStart(const QString &Text) {
    const qsizetype Open = Text.indexOf(u'{');
    return Open >= 0 && Text.contains(u'}') ? Open : Text.size();
}
} // namespace

QString EditableNodeText(QByteArrayView Stored) {
    const QString Text = DecodeNodeText(Stored);
    const qsizetype Cut = LinkStart(Text);
    return NodeTextAsShown(QStringView(Text).left(Cut)) + Text.mid(Cut);
}

QByteArray StoredNodeText(const QString &Edited) {
    const qsizetype Cut = LinkStart(Edited);
    return EncodeNodeText(NodeTextAsStored(QStringView(Edited).left(Cut)) + Edited.mid(Cut));
}
