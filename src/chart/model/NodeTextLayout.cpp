#include "chart/model/NodeTextLayout.h"

#include <array>
#include <cstddef>

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QTextBoundaryFinder>

#include "chart/model/NodeDisplayText.h"
#include "chart/model/TdxOcTypes.h"

namespace {

// Every measurement of the layout goes through these two, so that its cost can be counted.
int Measure(const QFontMetrics &M, QStringView S) {
    NodeTextLayout::MeasuredCharacters += S.size();
    return M.horizontalAdvance(S.toString());
}

int MeasureChar(const QFontMetrics &M, QChar C) {
    ++NodeTextLayout::MeasuredCharacters;
    return M.horizontalAdvance(C);
}

struct Span {
    qsizetype Start, End;
};

// Splits at CR LF, LF or CR. A break at the very end opens no further line.
std::vector<Span> SplitHardLines(const QString &Text) {
    std::vector<Span> Lines;
    qsizetype Start = 0;
    for (qsizetype I = 0; I < Text.size(); ++I) {
        const QChar C = Text[I];
        if (C != u'\r' && C != u'\n') continue;
        Lines.push_back({Start, I});
        if (C == u'\r' && I + 1 < Text.size() && Text[I + 1] == u'\n') ++I;
        Start = I + 1;
    }
    if (Start < Text.size() || Lines.empty()) Lines.push_back({Start, Text.size()});
    if (Lines.size() == 1 && Lines[0].Start == Lines[0].End) Lines.clear();
    return Lines;
}

int TabWidth(const QFontMetrics &M) {
    return 8 * std::max(1, M.averageCharWidth());
}

// The advance of each character cluster, each distinct character measured once. The sum over
// a line is an estimate of its width (kerning and shaping are the font's when it measures the
// line itself); the breaking below asks the font only about lines near the limit.
class ClusterAdvances {
public:
    explicit ClusterAdvances(const QFontMetrics &M) : m_(M) { latin_.fill(-1); }

    // Cluster ends of Text[Start, End) (each > Start), and their advances (-1 for a tab).
    void Split(const QString &Text, qsizetype Start, qsizetype End, std::vector<qsizetype> &Ends,
               std::vector<int> &Advances) {
        Ends.clear();
        Advances.clear();
        bool Simple = true; // no combining marks, no surrogates: every character a cluster
        for (qsizetype I = Start; I < End && Simple; ++I)
            Simple = Text[I].unicode() < 0x300;
        if (Simple) {
            for (qsizetype I = Start; I < End; ++I) {
                Ends.push_back(I + 1);
                Advances.push_back(Advance(Text[I]));
            }
            return;
        }
        const QString Line = Text.mid(Start, End - Start);
        QTextBoundaryFinder Finder(QTextBoundaryFinder::Grapheme, Line);
        qsizetype From = 0;
        for (qsizetype To = Finder.toNextBoundary(); To > 0; To = Finder.toNextBoundary()) {
            Ends.push_back(Start + To);
            Advances.push_back(To - From == 1
                                   ? Advance(Line[From])
                                   : Measure(m_, QStringView(Line).mid(From, To - From)));
            From = To;
        }
        if (From < Line.size()) { // a finder that stops early leaves the rest as one cluster
            Ends.push_back(End);
            Advances.push_back(Measure(m_, QStringView(Line).mid(From)));
        }
    }

private:
    int Advance(QChar C) {
        if (C == u'\t') return -1;
        const char16_t U = C.unicode();
        if (U < latin_.size()) {
            int &A = latin_[U];
            if (A < 0) A = MeasureChar(m_, C);
            return A;
        }
        auto It = other_.find(U);
        if (It == other_.end()) It = other_.insert(U, MeasureChar(m_, C));
        return *It;
    }

    const QFontMetrics &m_;
    std::array<int, 256> latin_;
    QHash<char16_t, int> other_;
};

// Greedy word wrap of the hard line Text[Start, End) into lines no wider than Limit. Spaces
// at a break are dropped; a word wider than the limit is broken between character clusters.
//
// Each line is the longest run of words (or, when not even one word fits, of clusters) that
// the font measures within the limit. The estimated widths narrow the candidates to the few
// near the limit; the font then measures only those, so a line costs about its own length
// however long the word it is cut from.
void WrapLine(const QFontMetrics &M, const QString &Text, qsizetype Start, qsizetype End, int Limit,
              size_t MaxLines, ClusterAdvances &Clusters, NodeTextLayout::Broken &Out) {
    if (Start == End) {
        Out.Lines.push_back({Start, 0, 0});
        return;
    }
    std::vector<qsizetype> Ends;
    std::vector<int> Advances;
    Clusters.Split(Text, Start, End, Ends, Advances);
    const int Tab = TabWidth(M);
    // Beyond the slack a candidate is taken not to fit without asking the font (kerning takes
    // far less off a line than this); within it, the font has the last word.
    const int64_t Slack = Limit / 4 + 16;

    struct Candidate {
        qsizetype End;
        int64_t Estimate;
    };
    std::vector<Candidate> Words, Cuts;
    size_t C = 0; // first cluster of the line
    qsizetype Pos = Start;
    while (Pos < End && Out.Lines.size() < MaxLines) {
        // The clusters of this line and a little beyond, with their estimated widths.
        Words.clear();
        Cuts.clear();
        int64_t X = 0;
        // A tab stop is found from the font's width of the piece before the tab: an estimate
        // a pixel too wide would jump a whole stop.
        int64_t PieceX = 0;
        qsizetype PieceStart = Pos;
        for (size_t J = C; J < Ends.size(); ++J) {
            const qsizetype E = Ends[J];
            if (Advances[J] < 0) {
                const qsizetype TabAt = E - 1;
                if (TabAt > PieceStart)
                    PieceX += Measure(M, QStringView(Text).mid(PieceStart, TabAt - PieceStart));
                X = PieceX = (PieceX / Tab + 1) * Tab;
                PieceStart = E;
            } else {
                X += Advances[J];
            }
            Cuts.push_back({E, X});
            if (E == End || (Text[E] == u' ' && Text[E - 1] != u' ')) Words.push_back({E, X});
            if (X > Limit + Slack) break;
        }
        auto Width = [&](qsizetype To) {
            return NodeTextLayout::LineWidth(M, QStringView(Text).mid(Pos, To - Pos));
        };
        // The last candidate the font measures within Limit, or -1; FoundWidth its width.
        int FoundWidth = 0;
        auto Longest = [&](const std::vector<Candidate> &List) -> ptrdiff_t {
            const auto N = static_cast<ptrdiff_t>(List.size());
            ptrdiff_t Hi = -1; // the last candidate worth asking about
            ptrdiff_t Guess = -1;
            for (ptrdiff_t I = 0; I < N && List[size_t(I)].Estimate <= Limit + Slack; ++I) {
                Hi = I;
                if (List[size_t(I)].Estimate <= Limit) Guess = I;
            }
            auto Fits = [&](ptrdiff_t I, int &W) {
                W = Width(List[size_t(I)].End);
                return W <= Limit;
            };
            // Largest fitting index in [Lo, Up] given that Lo - 1 fits (or Lo is 0).
            auto Search = [&](ptrdiff_t Lo, ptrdiff_t Up, ptrdiff_t Best) {
                while (Lo <= Up) {
                    const ptrdiff_t Mid = Lo + (Up - Lo) / 2;
                    int W = 0;
                    if (Fits(Mid, W)) {
                        Best = Mid;
                        FoundWidth = W;
                        Lo = Mid + 1;
                    } else {
                        Up = Mid - 1;
                    }
                }
                return Best;
            };
            if (Hi < 0) return -1;
            if (Guess < 0) {
                if (List[0].Estimate > Limit + Slack) return -1;
                Guess = 0;
            }
            int W = 0;
            if (!Fits(Guess, W)) return Search(0, Guess - 1, -1);
            FoundWidth = W;
            if (Guess == Hi) return Guess;
            const int Kept = FoundWidth;
            if (!Fits(Guess + 1, W)) {
                FoundWidth = Kept;
                return Guess;
            }
            FoundWidth = W;
            return Search(Guess + 2, Hi, Guess + 1);
        };
        qsizetype Cut;
        if (const ptrdiff_t I = Longest(Words); I >= 0) {
            Cut = Words[size_t(I)].End;
        } else if (const ptrdiff_t K = Longest(Cuts); K >= 0) {
            Cut = Cuts[size_t(K)].End;
        } else {
            // Not even one cluster fits: it gets a line of its own.
            Cut = Ends[C];
            FoundWidth = Width(Cut);
        }
        Out.Lines.push_back({Pos, Cut - Pos, FoundWidth});
        Pos = Cut;
        while (Pos < End && Text[Pos] == u' ')
            ++Pos;
        while (C < Ends.size() && Ends[C] <= Pos)
            ++C;
    }
}

} // namespace

int NodeTextLayout::LineWidth(const QFontMetrics &M, QStringView Line) {
    if (!Line.contains(u'\t')) return Measure(M, Line);
    const auto Offsets = PieceOffsets(M, Line);
    const qsizetype LastTab = Line.lastIndexOf(u'\t');
    return Offsets.back() + Measure(M, Line.mid(LastTab + 1));
}

std::vector<int> NodeTextLayout::PieceOffsets(const QFontMetrics &M, QStringView Line) {
    std::vector<int> Offsets{0};
    const int Tab = TabWidth(M);
    qsizetype Start = 0;
    for (qsizetype I = 0; I < Line.size(); ++I) {
        if (Line[I] != u'\t') continue;
        const int X = Offsets.back() + Measure(M, Line.mid(Start, I - Start));
        Offsets.push_back((X / Tab + 1) * Tab);
        Start = I + 1;
    }
    return Offsets;
}

NodeTextLayout::Broken NodeTextLayout::Break(const QFontMetrics &M, const QString &Text,
                                             uint32_t Flags, int Limit, size_t MaxLines) {
    Broken B;
    B.LineHeight = M.height();
    B.Text = NodeTextAsShown(Text);
    ClusterAdvances Clusters(M);
    for (const Span &Hard : SplitHardLines(B.Text)) {
        if (B.Lines.size() >= MaxLines) break;
        if (Flags & DT_WORDBREAK) {
            WrapLine(M, B.Text, Hard.Start, Hard.End, std::max(1, Limit), MaxLines, Clusters, B);
        } else {
            const int W = LineWidth(M, QStringView(B.Text).mid(Hard.Start, Hard.End - Hard.Start));
            B.Lines.push_back({Hard.Start, Hard.End - Hard.Start, W});
        }
    }
    if (B.Lines.size() >= MaxLines) {
        const qsizetype Reached =
            B.Lines.empty() ? 0 : B.Lines.back().Start + B.Lines.back().Length;
        B.Complete = Reached >= B.Text.size();
    }
    for (const Broken::Piece &P : B.Lines)
        B.Width = std::max(B.Width, P.Width);
    return B;
}

NodeTextLayout NodeTextLayout::Place(const Broken &B, uint32_t Flags, const TRect &Rect) {
    NodeTextLayout L;
    L.LineHeight = B.LineHeight;
    int Y = Rect.Top;
    for (const Broken::Piece &P : B.Lines) {
        // An edit control shows no partly visible last line.
        if (!(Flags & DT_CALCRECT) && (Flags & DT_EDITCONTROL) && Y + L.LineHeight > Rect.Bottom)
            break;
        Line Out;
        Out.Width = P.Width;
        Out.X = (Flags & DT_CENTER)  ? Rect.Left + (Rect.Width() - Out.Width) / 2
                : (Flags & DT_RIGHT) ? Rect.Right - Out.Width
                                     : Rect.Left;
        Out.Y = Y;
        Out.Text = B.Text.mid(P.Start, P.Length);
        L.Width = std::max(L.Width, Out.Width);
        L.Lines.push_back(std::move(Out));
        Y += L.LineHeight;
    }
    L.Height = static_cast<int>(L.Lines.size()) * L.LineHeight;
    return L;
}

NodeTextLayout NodeTextLayout::Make(const QFontMetrics &M, const QString &Text, uint32_t Flags,
                                    const TRect &Rect) {
    return Place(Break(M, Text, Flags, Rect.Width()), Flags, Rect);
}

void NodeTextLayout::Draw(QPainter &Canvas, const QFont &Font) const {
    // No save and restore around the text: a document output writes the painter's whole state
    // at each of them. Only the font changes here, and only when it differs.
    const QFont Before = Canvas.font();
    const bool OtherFont = Before != Font;
    if (OtherFont) Canvas.setFont(Font);
    const QFontMetrics Metrics(Font);
    const int Ascent = Metrics.ascent();
    for (const Line &L : Lines) {
        const auto Offsets = PieceOffsets(Metrics, L.Text);
        const auto Pieces = L.Text.split(u'\t');
        for (qsizetype I = 0; I < Pieces.size(); ++I)
            Canvas.drawText(L.X + Offsets[static_cast<size_t>(I)], L.Y + Ascent, Pieces[I]);
    }
    if (OtherFont) Canvas.setFont(Before);
}
