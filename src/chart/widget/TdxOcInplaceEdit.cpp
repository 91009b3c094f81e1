#include "chart/widget/TdxOcInplaceEdit.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QScreen>
#include <QTextBlock>

#include "chart/widget/TdxCustomRankloom.h"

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
}

void TdxOcInplaceEdit::ApplyEditMode() {
    const TdxOcEditMode Mode = chart_->EditMode();
    QTextOption Option = document()->defaultTextOption();
    Option.setAlignment((Mode & emCenter)  ? Qt::AlignHCenter
                        : (Mode & emRight) ? Qt::AlignRight
                                           : Qt::AlignLeft);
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
    setPlainText(Plain);
}

void TdxOcInplaceEdit::SizeToText() {
    TRect Measured(0, 0, viewport()->width(), 0);
    chart_->DrawNodeText(nullptr, font(), EditText() + "WW\r\n\r\nWW", DT_CALCRECT, Measured);
    const int W = std::max(Measured.Width(), minWidth_);
    const int H = std::clamp(Measured.Height(), minHeight_, maxHeight_);
    const int DW = (chart_->EditMode() & emWrap) ? 0 : std::min(W, maxWidth_) - viewport()->width();
    const int DH = H - viewport()->height();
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
        SizeToText();
        return;
    }
    QPlainTextEdit::keyPressEvent(Event);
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
