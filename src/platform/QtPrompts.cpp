/*
 * Implements each prompt as a modal Qt dialog parented to the active window and run with exec, so
 * every call returns only after the user answers. Message boxes map the program's button sets onto
 * standard buttons and map the clicked one back. The file and folder choosers return the first
 * selected path. Every chooser returns nothing unless its dialog was accepted.
 */
#include "platform/QtPrompts.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

#include "platform/FileDialogFilter.h"

namespace {
QWidget *ParentWindow() {
    // This may be null when none of the program's windows is active; the dialog is then shown
    // without a parent.
    return QApplication::activeWindow();
}

QMessageBox::Icon IconOf(TMsgDlgType Type) {
    switch (Type) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtInformation:
        return QMessageBox::Information;
    case mtConfirmation:
        return QMessageBox::Question;
    }
    // Reached only for a value outside the enum.
    return QMessageBox::NoIcon;
}

std::optional<QString> RunFileDialog(const TFileDialogOptions &Options,
                                     QFileDialog::AcceptMode Mode) {
    QFileDialog Dialog(ParentWindow(), Options.Title, Options.InitialDir);
    Dialog.setAcceptMode(Mode);
    // An open dialog needs a file that exists; a save dialog also accepts a new name.
    Dialog.setFileMode(Mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    // The program's save dialogs replace an existing file without asking.
    Dialog.setOption(QFileDialog::DontConfirmOverwrite, Mode == QFileDialog::AcceptSave);
    // With no filters, the dialog keeps Qt's default and lists every file.
    if (const QStringList Filters = QtNameFilters(Options.Filter); !Filters.isEmpty())
        Dialog.setNameFilters(Filters);
    // Example: a DefaultExt of "*.org" turns a typed "chart" into "chart.org"; "*.*" gives an
    // empty suffix, and nothing is added.
    Dialog.setDefaultSuffix(QtDefaultSuffix(Options.DefaultExt));
    if (!Options.FileName.isEmpty()) Dialog.selectFile(Options.FileName);
    if (Dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList Chosen = Dialog.selectedFiles();
    // Guarded so that first() is never called on an empty list.
    if (Chosen.isEmpty()) return std::nullopt;
    return Chosen.first();
}
} // namespace

TModalResult QtPrompts::MessageDlg(const QString &Text, TMsgDlgType Type, TMsgDlgButtons Buttons) {
    // Forwards to MessageBox with the type's own caption, so both calls share one implementation.
    return MessageBox(Text, MessageCaption(Type), Type, Buttons);
}

TModalResult QtPrompts::MessageBox(const QString &Text, const QString &Caption, TMsgDlgType Type,
                                   TMsgDlgButtons Buttons) {
    QMessageBox::StandardButtons Shown = QMessageBox::Ok;
    QMessageBox::StandardButton Default = QMessageBox::Ok;
    // Changed below for each button set: with mbYesNo, a box that ends without a standard button
    // answers mrNo.
    TModalResult Closed = mrOk; // answer when the box is closed without a button
    switch (Buttons) {
    case mbOK:
        break;
    case mbYesNo:
        Shown = QMessageBox::Yes | QMessageBox::No;
        Default = QMessageBox::Yes;
        Closed = mrNo;
        break;
    case mbYesNoCancel:
        Shown = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        Default = QMessageBox::Yes;
        Closed = mrCancel;
        break;
    }
    QMessageBox Box(IconOf(Type), Caption, Text, Shown, ParentWindow());
    // Plain text format keeps a "<" in the message as written.
    Box.setTextFormat(Qt::PlainText);
    // Yes is the default for both Yes/No sets, so Enter answers Yes.
    Box.setDefaultButton(Default);
    Box.exec();
    // When no button was clicked, clickedButton is null and standardButton gives NoButton, which
    // reaches the default branch and returns Closed.
    switch (Box.standardButton(Box.clickedButton())) {
    case QMessageBox::Ok:
        return mrOk;
    case QMessageBox::Yes:
        return mrYes;
    case QMessageBox::No:
        return mrNo;
    case QMessageBox::Cancel:
        return mrCancel;
    default:
        return Closed;
    }
}

std::optional<QString> QtPrompts::InputBox(const QString &Caption, const QString &Prompt,
                                           const QString &Default) {
    QInputDialog Dialog(ParentWindow());
    Dialog.setInputMode(QInputDialog::TextInput);
    Dialog.setWindowTitle(Caption);
    Dialog.setLabelText(Prompt);
    Dialog.setTextValue(Default);
    // The prompt is text, not markup: a "<" in it must show as written.
    for (QLabel *Label : Dialog.findChildren<QLabel *>())
        Label->setTextFormat(Qt::PlainText);
    if (Dialog.exec() != QDialog::Accepted) return std::nullopt;
    // The text is returned even when empty; only cancelling gives nothing.
    return Dialog.textValue();
}

std::optional<QString> QtPrompts::OpenDialog(const TFileDialogOptions &Options) {
    return RunFileDialog(Options, QFileDialog::AcceptOpen);
}

std::optional<QString> QtPrompts::SaveDialog(const TFileDialogOptions &Options) {
    return RunFileDialog(Options, QFileDialog::AcceptSave);
}

std::optional<TColor> QtPrompts::ColorDialog(TColor Initial) {
    QColorDialog Dialog(ToQColor(Initial, QApplication::palette()), ParentWindow());
    if (Dialog.exec() != QDialog::Accepted) return std::nullopt;
    return FromQColor(Dialog.selectedColor());
}

std::optional<QFont> QtPrompts::FontDialog(const QFont &Initial) {
    QFontDialog Dialog(Initial, ParentWindow());
    if (Dialog.exec() != QDialog::Accepted) return std::nullopt;
    return Dialog.selectedFont();
}

std::optional<QString> QtPrompts::FolderDialog(const QString &StartFolder) {
    QFileDialog Dialog(ParentWindow(), QString::fromLatin1(FolderDialogCaption), StartFolder);
    Dialog.setFileMode(QFileDialog::Directory);
    // Only folders are listed, and the chosen folder is returned as a path.
    Dialog.setOption(QFileDialog::ShowDirsOnly);
    if (Dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList Chosen = Dialog.selectedFiles();
    // The same guard as in RunFileDialog: an accepted dialog with no selection still gives
    // nothing.
    if (Chosen.isEmpty()) return std::nullopt;
    return Chosen.first();
}
