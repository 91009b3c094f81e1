#pragma once

#include <deque>
#include <variant>
#include <vector>

#include <QStringList>

#include "platform/Prompts.h"

// Prompts for tests: every prompt is recorded in order, and each takes the next queued
// answer. A prompt with no answer queued, or with an answer of the wrong kind (a colour for a
// message box, No for an OK box), throws std::logic_error after it was recorded, so a test
// never waits for a user.

enum TPromptKind { pkMessage, pkInput, pkOpen, pkSave, pkColor, pkFont, pkFolder };

struct TPromptRecord {
    TPromptKind Kind = pkMessage;
    QString Caption{}; // box caption, input box caption, dialog title, "Select Folder"
    QString Text{};    // message text, input prompt, proposed file name, start folder
    TMsgDlgType Type = mtInformation; // message boxes
    TMsgDlgButtons Buttons = mbOK;    // message boxes
    QString Default{};                // input box
    TFileDialogOptions File{};        // open and save dialogs
    TColor Color = 0;                 // the colour chooser's start colour
    QFont Font{};                     // the font chooser's start font
};

class ScriptedPrompts : public Prompts {
public:
    // Queue answers; each call returns *this so that answers chain.
    ScriptedPrompts &Answer(TModalResult Button);     // message box
    ScriptedPrompts &AnswerText(const QString &Text); // input box, file, folder
    ScriptedPrompts &AnswerColor(TColor Color);       // colour chooser
    ScriptedPrompts &AnswerFont(const QFont &Font);   // font chooser
    ScriptedPrompts &AnswerCancel();                  // any chooser or the input box

    const std::vector<TPromptRecord> &Records() const { return records_; }
    // The Text of every record, in order: the quickest check of what the user was told.
    QStringList Texts() const;
    // Answers queued but not yet taken.
    qsizetype PendingAnswers() const { return static_cast<qsizetype>(answers_.size()); }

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

private:
    struct Cancelled {};
    using Reply = std::variant<TModalResult, QString, TColor, QFont, Cancelled>;

    // Records the prompt and takes the next answer, or throws.
    Reply Take(TPromptRecord Record);
    std::optional<QString> TakeText(TPromptRecord Record);
    [[noreturn]] void Mismatch(const char *Expected) const;

    std::vector<TPromptRecord> records_;
    std::deque<Reply> answers_;
};
