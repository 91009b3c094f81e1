#include "chart/widget/TdxOcInplaceEdit.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QScreen>
#include <QTextBlock>

#include "chart/model/NodeDisplayText.h"
#include "chart/model/NodeTextLayout.h"
#include "chart/model/TdxOcTypes.h"
#include "chart/widget/TdxCustomRankloom.h"

namespace {
// Longer runs without a space are broken anywhere by the editor.
constexpr qsizetype kLongRun = 256;

bool HasLongRun(const QString &Text) {
    qsizetype Run = 0;
    for (const QChar C : Text) {
        Run = C.isSpace() ? 0 : Run + 1;
        if (Run > kLongRun) return true;
    }
    return false;
}
} // namespace

TdxOcInplaceEdit::TdxOcInplaceEdit(TdxCustomRankloom *Chart)
    : QPlainTextEdit(Chart->viewport()), chart_(Chart) {
    hide();
    setFocusPolicy(Qt::ClickFocus);
    setFrameStyle(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(false);
    document()->setDocumentMargin(0);
    ApplyEditMode();
    // Reported before the editor lays out the changed text, so that a long word is never
    // laid out word by word. Going back to word breaks waits for the end of the command: in
    // the middle of one (the old text removed, the new one not inserted yet) the text may
    // look short for a moment.
    connect(document(), &QTextDocument::contentsChange, this, [this] {
        if (!breakAnywhere_ && HasLongRun(document()->toPlainText())) SetBreakAnywhere(true);
    });
}

void TdxOcInplaceEdit::ChooseWrapping() {
    // The editor breaks a line at a word boundary by first looking for the end of the word
    // that does not fit; in a word of thousands of characters every line costs the rest of
    // the word, and one key takes seconds. A text with such a word is broken anywhere
    // instead, as a word too long for a line is anyway; ordinary text keeps its word breaks.
    SetBreakAnywhere(HasLongRun(document()->toPlainText()));
}

void TdxOcInplaceEdit::SetBreakAnywhere(bool Anywhere) {
    if (Anywhere == breakAnywhere_) return;
    breakAnywhere_ = Anywhere;
    ApplyEditMode();
}

void TdxOcInplaceEdit::ApplyEditMode() {
    const TdxOcEditMode Mode = chart_->EditMode();
    QTextOption Option = document()->defaultTextOption();
    Option.setAlignment((Mode & emCenter)  ? Qt::AlignHCenter
                        : (Mode & emRight) ? Qt::AlignRight
                                           : Qt::AlignLeft);
    Option.setWrapMode(breakAnywhere_ ? QTextOption::WrapAnywhere
                                      : QTextOption::WrapAtWordBoundaryOrAnywhere);
    // A new option lays the whole text out again, even when it is the same.
    const QTextOption Old = document()->defaultTextOption();
    if (Option.alignment() != Old.alignment() || Option.wrapMode() != Old.wrapMode())
        document()->setDefaultTextOption(Option);
    setLineWrapMode((Mode & emWrap) ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TdxOcInplaceEdit::SetLimits() {
    const QFontMetrics M(font());
    const QSize Screen = screen() ? screen()->size() : QSize(1024, 768);
    minWidth_ = M.horizontalAdvance(u'W');
    minHeight_ = M.height();
    maxWidth_ = std::max(minWidth_, Screen.width() / 2);
    maxHeight_ = std::max(minHeight_, Screen.height() / 2);
}

QString TdxOcInplaceEdit::EditText() const {
    // Lines are kept with CR LF breaks, as charts store them.
    return toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

void TdxOcInplaceEdit::SetEditText(const QString &Text) {
    QString Plain = Text;
    Plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // Setting the whole text lays it out before the editor reports the change: a long word
    // must be known beforehand.
    if (HasLongRun(Plain)) SetBreakAnywhere(true);
    setPlainText(Plain);
    ChooseWrapping();
}

void TdxOcInplaceEdit::SizeToText() {
    // This runs on every key, on a text that is new each time. With wrapping only the height
    // counts, and only up to the limit: the lines below it are not broken at all, so a key
    // in a long text costs what the visible part of it does.
    //
    // The editor's own size, not its viewport's (they are the same: no frame, no scroll
    // bars): while the editor is hidden, as when it opens, the viewport keeps its old size.
    const bool Wrap = chart_->EditMode() & emWrap;
    const QFontMetrics M(font());
    const size_t MaxLines =
        Wrap ? static_cast<size_t>(maxHeight_ / std::max(1, M.height())) + 1 : SIZE_MAX;
    const NodeTextLayout::Broken Measured =
        NodeTextLayout::Break(M, NodeTextAsStored(EditText()) + "WW\r\n\r\nWW",
                              chart_->NodeTextFlags(DT_CALCRECT), width(), MaxLines);
    const int W = std::max(Measured.Width, minWidth_);
    const int H = std::clamp(Measured.Height(), minHeight_, maxHeight_);
    const int DW = Wrap ? 0 : std::min(W, maxWidth_) - width();
    const int DH = H - height();
    if (DW == 0 && DH == 0) return;
    QRect R = geometry();
    R.setLeft(R.left() - DW / 2);
    R.setRight(R.right() + DW - DW / 2);
    R.setTop(R.top() - DH / 2);
    R.setBottom(R.bottom() + DH - DH / 2);
    setGeometry(R);
}

void TdxOcInplaceEdit::keyPressEvent(QKeyEvent *Event) {
    chart_->MarkChartModified();
    const auto Mods = Event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                            Qt::AltModifier | Qt::MetaModifier);
    const int Key = Event->key();
    if ((Key == Qt::Key_F2 && Mods == Qt::NoModifier) ||
        ((Key == Qt::Key_Return || Key == Qt::Key_Enter) && Mods == Qt::AltModifier)) {
        chart_->HideEditor(true);
        return;
    }
    if (Key == Qt::Key_Escape && Mods == Qt::NoModifier) {
        document()->setModified(false);
        chart_->HideEditor(false);
        return;
    }
    if (Mods == Qt::AltModifier &&
        (Key == Qt::Key_Left || Key == Qt::Key_Up || Key == Qt::Key_Right || Key == Qt::Key_Down)) {
        chart_->HandleKey(Key, Qt::NoModifier);
        return;
    }
    QString Text = Event->text();
    if (Text.size() == 1 && Text[0].isPrint()) {
        // The chart sees typed characters first and may replace or swallow them.
        QChar Char = Text[0];
        if (chart_->OnKeyPress) chart_->OnKeyPress(chart_, Char);
        if (Char.isNull()) return;
        const TdxOcEditMode Mode = chart_->EditMode();
        if (Mode & emUpper) Char = Char.toUpper();
        if (Mode & emLower) Char = Char.toLower();
        insertPlainText(QString(Char));
        ChooseWrapping();
        SizeToText();
        return;
    }
    QPlainTextEdit::keyPressEvent(Event);
    ChooseWrapping();
    SizeToText();
}

void TdxOcInplaceEdit::keyReleaseEvent(QKeyEvent *Event) {
    int Key = Event->key();
    if (chart_->OnKeyUp) chart_->OnKeyUp(chart_, Key, Event->modifiers());
    QPlainTextEdit::keyReleaseEvent(Event);
}

void TdxOcInplaceEdit::focusOutEvent(QFocusEvent *Event) {
    QPlainTextEdit::focusOutEvent(Event);
    if (isVisible()) chart_->HideEditor(true);
}
