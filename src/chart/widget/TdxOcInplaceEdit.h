#pragma once

#include <QPlainTextEdit>

class TdxCustomRankloom;

// The borderless editor that opens over the selected box to edit its text in place. It
// grows with its text, and its keys follow the chart's rules (see keyPressEvent).
class TdxOcInplaceEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TdxOcInplaceEdit(TdxCustomRankloom *Chart);

    // Applies the chart's edit mode: alignment, wrapping and forced case.
    void ApplyEditMode();
    // Limits for growing: the size of "W" at least, half the screen at most.
    void SetLimits();
    // Grows (or shrinks) the editor around its centre to fit its text.
    void SizeToText();
    QString EditText() const;
    void SetEditText(const QString &Text);

protected:
    void keyPressEvent(QKeyEvent *Event) override;
    void keyReleaseEvent(QKeyEvent *Event) override;
    void focusOutEvent(QFocusEvent *Event) override;

private:
    void ChooseWrapping();
    void SetBreakAnywhere(bool Anywhere);

    TdxCustomRankloom *chart_;
    bool breakAnywhere_ = false;
    int minWidth_ = 0, maxWidth_ = 0, minHeight_ = 0, maxHeight_ = 0;
};
