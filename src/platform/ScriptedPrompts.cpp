/*
 * Replays answers that a test queued, in place of real prompts. The Answer methods append to
 * answers_. Each prompt builds a TPromptRecord, and Take appends it to records_ and then pops the
 * oldest answer, so answers must be queued in the order the prompts are asked. The prompt then
 * checks the answer's variant alternative against its own return type, and Mismatch throws
 * std::logic_error naming the latest record when they differ.
 */
#include "platform/ScriptedPrompts.h"

#include <stdexcept>

namespace {
// Supplies the kind's words for error messages; a value outside the enum falls through to the
// generic word.
const char *KindName(TPromptKind Kind) {
    switch (Kind) {
    case pkMessage:
        return "message box";
    case pkInput:
        return "input box";
    case pkOpen:
        return "open dialog";
    case pkSave:
        return "save dialog";
    case pkColor:
        return "colour dialog";
    case pkFont:
        return "font dialog";
    case pkFolder:
        return "folder dialog";
    }
    return "prompt";
}

// For example, an input box with caption Name and prompt Enter gives: input box "Name" "Enter".
// Colour and font records have an empty caption and text, so they show two empty quotes.
std::string Describe(const TPromptRecord &Record) {
    return std::string(KindName(Record.Kind)) + " \"" + Record.Caption.toStdString() + "\" \"" +
           Record.Text.toStdString() + "\"";
}

// True only for a button the set shows: for mbYesNo, mrYes and mrNo pass while mrOk and mrCancel
// fail. A set the switch does not list accepts nothing, so any answer to it mismatches.
bool OffersButton(TMsgDlgButtons Buttons, TModalResult Button) {
    switch (Buttons) {
    case mbOK:
        return Button == mrOk;
    case mbYesNo:
        return Button == mrYes || Button == mrNo;
    case mbYesNoCancel:
        return Button == mrYes || Button == mrNo || Button == mrCancel;
    }
    return false;
}
} // namespace

ScriptedPrompts &ScriptedPrompts::Answer(TModalResult Button) {
    answers_.emplace_back(Button);
    return *this;
}

ScriptedPrompts &ScriptedPrompts::AnswerText(const QString &Text) {
    answers_.emplace_back(Text);
    return *this;
}

ScriptedPrompts &ScriptedPrompts::AnswerColor(TColor Color) {
    answers_.emplace_back(Color);
    return *this;
}

ScriptedPrompts &ScriptedPrompts::AnswerFont(const QFont &Font) {
    answers_.emplace_back(Font);
    return *this;
}

ScriptedPrompts &ScriptedPrompts::AnswerCancel() {
    answers_.emplace_back(Cancelled{});
    return *this;
}

QStringList ScriptedPrompts::Texts() const {
    QStringList Result;
    for (const TPromptRecord &Record : records_)
        Result << Record.Text;
    return Result;
}

// Recording comes first, so Records() and the error both include the prompt that found no answer.
// The answer is consumed even when the caller then rejects it as the wrong kind.
ScriptedPrompts::Reply ScriptedPrompts::Take(TPromptRecord Record) {
    records_.push_back(std::move(Record));
    if (answers_.empty())
        throw std::logic_error("ScriptedPrompts: no answer queued for the " +
                               Describe(records_.back()));
    Reply Next = std::move(answers_.front());
    answers_.pop_front();
    return Next;
}

void ScriptedPrompts::Mismatch(const char *Expected) const {
    throw std::logic_error("ScriptedPrompts: the " + Describe(records_.back()) + " needs " +
                           Expected + " as its answer");
}

// Cancelled becomes nullopt, a QString is returned, and anything else throws; Mismatch never
// returns, so no path reaches the end without a value.
std::optional<QString> ScriptedPrompts::TakeText(TPromptRecord Record) {
    const Reply Next = Take(std::move(Record));
    if (std::holds_alternative<Cancelled>(Next)) return std::nullopt;
    if (const auto *Text = std::get_if<QString>(&Next)) return *Text;
    Mismatch("AnswerText or AnswerCancel");
}

TModalResult ScriptedPrompts::MessageDlg(const QString &Text, TMsgDlgType Type,
                                         TMsgDlgButtons Buttons) {
    // Recorded as a message box whose caption is what MessageCaption gives for Type, so both entry
    // points look the same in Records().
    return MessageBox(Text, MessageCaption(Type), Type, Buttons);
}

TModalResult ScriptedPrompts::MessageBox(const QString &Text, const QString &Caption,
                                         TMsgDlgType Type, TMsgDlgButtons Buttons) {
    const Reply Next = Take(
        {.Kind = pkMessage, .Caption = Caption, .Text = Text, .Type = Type, .Buttons = Buttons});
    const auto *Button = std::get_if<TModalResult>(&Next);
    // A missing or unoffered button throws here, so the dereference below only sees an offered
    // button.
    if (!Button || !OffersButton(Buttons, *Button)) Mismatch("one of its own buttons");
    return *Button;
}

std::optional<QString> ScriptedPrompts::InputBox(const QString &Caption, const QString &Prompt,
                                                 const QString &Default) {
    return TakeText({.Kind = pkInput, .Caption = Caption, .Text = Prompt, .Default = Default});
}

std::optional<QString> ScriptedPrompts::OpenDialog(const TFileDialogOptions &Options) {
    // The proposed file name goes into Text so that Texts() shows it, and the whole options are
    // kept in File.
    return TakeText(
        {.Kind = pkOpen, .Caption = Options.Title, .Text = Options.FileName, .File = Options});
}

std::optional<QString> ScriptedPrompts::SaveDialog(const TFileDialogOptions &Options) {
    return TakeText(
        {.Kind = pkSave, .Caption = Options.Title, .Text = Options.FileName, .File = Options});
}

std::optional<TColor> ScriptedPrompts::ColorDialog(TColor Initial) {
    const Reply Next = Take({.Kind = pkColor, .Color = Initial});
    if (std::holds_alternative<Cancelled>(Next)) return std::nullopt;
    if (const auto *Color = std::get_if<TColor>(&Next)) return *Color;
    Mismatch("AnswerColor or AnswerCancel");
}

std::optional<QFont> ScriptedPrompts::FontDialog(const QFont &Initial) {
    const Reply Next = Take({.Kind = pkFont, .Font = Initial});
    if (std::holds_alternative<Cancelled>(Next)) return std::nullopt;
    if (const auto *Font = std::get_if<QFont>(&Next)) return *Font;
    Mismatch("AnswerFont or AnswerCancel");
}

std::optional<QString> ScriptedPrompts::FolderDialog(const QString &StartFolder) {
    return TakeText({.Kind = pkFolder,
                     .Caption = QString::fromLatin1(FolderDialogCaption),
                     .Text = StartFolder});
}
