#pragma once

#include "platform/Prompts.h"

// The prompts the user sees: Qt's message box, input dialog, file, colour and font dialogs,
// modal over the active window. Texts are shown as plain text, never as markup.
class QtPrompts : public Prompts {
public:
    TModalResult MessageDlg(const QString &Text, TMsgDlgType Type, TMsgDlgButtons Buttons) override;
    TModalResult MessageBox(const QString &Text, const QString &Caption, TMsgDlgType Type,
                            TMsgDlgButtons Buttons) override;
    std::optional<QString> InputBox(const QString &Caption, const QString &Prompt,
                                    const QString &Default) override;
    std::optional<QString> OpenDialog(const TFileDialogOptions &Options) override;
    std::optional<QString> SaveDialog(const TFileDialogOptions &Options) override;
    std::optional<TColor> ColorDialog(TColor Initial) override;
    std::optional<QFont> FontDialog(const QFont &Initial) override;
    std::optional<QString> FolderDialog(const QString &StartFolder) override;
};
