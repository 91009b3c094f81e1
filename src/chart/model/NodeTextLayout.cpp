#include "chart/model/NodeTextLayout.h"

#include <QFontMetrics>
#include <QPainter>

#include "chart/model/TdxOcTypes.h"

namespace {

QString StripPrefixes(const QString &Text) {
    QString Out;
    Out.reserve(Text.size());
    for (qsizetype I = 0; I < Text.size(); ++I) {
        if (Text[I] == u'&') {
            if (I + 1 < Text.size() && Text[I + 1] == u'&') {
                Out += u'&';
                ++I;
            }
            continue;
        }
        Out += Text[I];
    }
    return Out;
}

// Splits at CR LF, LF or CR. A break at the very end opens no further line.
std::vector<QString> SplitHardLines(const QString &Text) {
    std::vector<QString> Lines;
    qsizetype Start = 0;
    for (qsizetype I = 0; I < Text.size(); ++I) {
        const QChar C = Text[I];
        if (C != u'\r' && C != u'\n') continue;
        Lines.push_back(Text.mid(Start, I - Start));
        if (C == u'\r' && I + 1 < Text.size() && Text[I + 1] == u'\n') ++I;
        Start = I + 1;
    }
    if (Start < Text.size() || Lines.empty()) Lines.push_back(Text.mid(Start));
    if (Lines.size() == 1 && Lines[0].isEmpty()) Lines.clear();
    return Lines;
}

int TabWidth(const QFontMetrics &M) {
    return 8 * std::max(1, M.averageCharWidth());
}

// Greedy word wrap of one hard line into lines no wider than Limit. Spaces at a break are
// dropped; a word wider than the limit is broken between characters.
void WrapLine(const QFontMetrics &M, const QString &Line, int Limit, std::vector<QString> &Out) {
    qsizetype Pos = 0;
    const qsizetype N = Line.size();
    while (Pos < N) {
        qsizetype End = Pos, LastFit = -1;
        // Extend word by word while the line still fits.
        while (End < N) {
            qsizetype WordEnd = End;
            while (WordEnd < N && Line[WordEnd] == u' ')
                ++WordEnd;
            while (WordEnd < N && Line[WordEnd] != u' ')
                ++WordEnd;
            if (NodeTextLayout::LineWidth(M, QStringView(Line).mid(Pos, WordEnd - Pos)) > Limit)
                break;
            LastFit = WordEnd;
            End = WordEnd;
        }
        if (LastFit < 0) {
            // Not even the first word fits: take as many characters as fit (at least one).
            qsizetype Cut = Pos + 1;
            while (Cut < N &&
                   NodeTextLayout::LineWidth(M, QStringView(Line).mid(Pos, Cut + 1 - Pos)) <= Limit)
                ++Cut;
            LastFit = Cut;
        }
        Out.push_back(Line.mid(Pos, LastFit - Pos));
        Pos = LastFit;
        while (Pos < N && Line[Pos] == u' ')
            ++Pos;
    }
    if (N == 0) Out.push_back(QString());
}

} // namespace

int NodeTextLayout::LineWidth(const QFontMetrics &M, QStringView Line) {
    if (!Line.contains(u'\t')) return M.horizontalAdvance(Line.toString());
    const auto Offsets = PieceOffsets(M, Line);
    const qsizetype LastTab = Line.lastIndexOf(u'\t');
    return Offsets.back() + M.horizontalAdvance(Line.mid(LastTab + 1).toString());
}

std::vector<int> NodeTextLayout::PieceOffsets(const QFontMetrics &M, QStringView Line) {
    std::vector<int> Offsets{0};
    const int Tab = TabWidth(M);
    qsizetype Start = 0;
    for (qsizetype I = 0; I < Line.size(); ++I) {
        if (Line[I] != u'\t') continue;
        const int X = Offsets.back() + M.horizontalAdvance(Line.mid(Start, I - Start).toString());
        Offsets.push_back((X / Tab + 1) * Tab);
        Start = I + 1;
    }
    return Offsets;
}

NodeTextLayout NodeTextLayout::Make(const QFontMetrics &M, const QString &Text, uint32_t Flags,
                                    const TRect &Rect) {
    NodeTextLayout L;
    L.LineHeight = M.height();
    std::vector<QString> Lines;
    for (const QString &Hard : SplitHardLines(StripPrefixes(Text))) {
        if (Flags & DT_WORDBREAK)
            WrapLine(M, Hard, std::max(1, Rect.Width()), Lines);
        else
            Lines.push_back(Hard);
    }
    int Y = Rect.Top;
    for (QString &S : Lines) {
        // An edit control shows no partly visible last line.
        if (!(Flags & DT_CALCRECT) && (Flags & DT_EDITCONTROL) && Y + L.LineHeight > Rect.Bottom)
            break;
        Line Out;
        Out.Width = LineWidth(M, S);
        Out.X = (Flags & DT_CENTER)  ? Rect.Left + (Rect.Width() - Out.Width) / 2
                : (Flags & DT_RIGHT) ? Rect.Right - Out.Width
                                     : Rect.Left;
        Out.Y = Y;
        Out.Text = std::move(S);
        L.Width = std::max(L.Width, Out.Width);
        L.Lines.push_back(std::move(Out));
        Y += L.LineHeight;
    }
    L.Height = static_cast<int>(L.Lines.size()) * L.LineHeight;
    return L;
}

void NodeTextLayout::Draw(QPainter &Canvas, const QFont &Font) const {
    Canvas.save();
    Canvas.setFont(Font);
    const QFontMetrics Metrics(Font);
    const int Ascent = Metrics.ascent();
    for (const Line &L : Lines) {
        const auto Offsets = PieceOffsets(Metrics, L.Text);
        const auto Pieces = L.Text.split(u'\t');
        for (qsizetype I = 0; I < Pieces.size(); ++I)
            Canvas.drawText(L.X + Offsets[static_cast<size_t>(I)], L.Y + Ascent, Pieces[I]);
    }
    Canvas.restore();
}
