#pragma once

#include <optional>

#include <QFont>
#include <QString>

#include "platform/WinColor.h"

// Every question and notice the program puts to the user goes through one Prompts object:
// message boxes, the input box, the open and save dialogs, the colour, font and folder
// choosers. Texts are shown exactly as given. A chooser returns nothing when the user cancels.

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation };
enum TMsgDlgButtons { mbOK, mbYesNo, mbYesNoCancel };
enum TModalResult { mrOk, mrYes, mrNo, mrCancel };

// The settings of an open or save dialog, as the program states them. Filter is in the
// Windows form "Bitmap (*.bmp)|*.bmp|All Files (*.*)|*.*"; DefaultExt may be given as "*.org"
// or "org"; FileName is the proposed file, with or without a folder.
struct TFileDialogOptions {
    QString Title{};
    QString Filter{};
    QString InitialDir{};
    QString DefaultExt{};
    QString FileName{};

    bool operator==(const TFileDialogOptions &) const = default;
};

class Prompts {
public:
    virtual ~Prompts() = default;

    // A modal message box; returns the button pressed. A box without Cancel that is closed
    // another way answers mrNo (Yes/No) or mrOk (OK).
    virtual TModalResult MessageDlg(const QString &Text, TMsgDlgType Type,
                                    TMsgDlgButtons Buttons) = 0;
    // The same box under a caption of the caller's own instead of the type's. Without an
    // override it shows the type's caption.
    virtual TModalResult MessageBox(const QString &Text, const QString & /*Caption*/,
                                    TMsgDlgType Type, TMsgDlgButtons Buttons) {
        return MessageDlg(Text, Type, Buttons);
    }
    // The input box starts with Default; cancelling returns nothing (the Windows input box
    // gives Default back then: callers wanting that write value_or(Default)).
    virtual std::optional<QString> InputBox(const QString &Caption, const QString &Prompt,
                                            const QString &Default) = 0;
    // The chosen path, with the default extension added when the name has none.
    virtual std::optional<QString> OpenDialog(const TFileDialogOptions &Options) = 0;
    virtual std::optional<QString> SaveDialog(const TFileDialogOptions &Options) = 0;
    virtual std::optional<TColor> ColorDialog(TColor Initial) = 0;
    virtual std::optional<QFont> FontDialog(const QFont &Initial) = 0;
    virtual std::optional<QString> FolderDialog(const QString &StartFolder) = 0;
};

// The caption a message box of this type carries: "Warning", "Error", "Information" or
// "Confirm".
QString MessageCaption(TMsgDlgType Type);

// The caption of the folder chooser.
inline constexpr char FolderDialogCaption[] = "Select Folder";

// The Prompts in use: the innermost PromptsScope's, else the Qt dialogs.
Prompts &CurrentPrompts();
