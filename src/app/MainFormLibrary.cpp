// The chart library of the main window: the list of charts in the chart folder, loading,
// saving, Save As, Open and deleting chart files, and the unsaved-changes questions.

#include <algorithm>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>

#include "app/TMainForm.h"
#include "app/TfrmProp.h"
#include "formats/ChartFiles.h"
#include "platform/Prompts.h"

namespace {
const char *const kSaveQuestion = "Do you want to save this chart?";
const char *const kOrgFilter = "Org Charts (*.org)|*.org";
} // namespace

void TMainForm::FillOrgList() {
    cbRankloom->clear();
    cbRankloom->addItem("<New Chart>");
    const QStringList Files =
        QDir(ChartFolder).entryList({"*.org"}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &File : Files)
        cbRankloom->addItem(ChartNameOfFile(File));
}

// A file and a list entry are the same chart only when they are the same file: a name that
// merely occurs in the path (ab.org elsewhere and the entry b) would let Save write one
// chart over another.
int TMainForm::EntryOfFile(const QString &Path) const {
    const auto Key = [](const QString &File) {
        const QFileInfo Info(File);
        const QString Canonical = Info.canonicalFilePath();
        return Canonical.isEmpty() ? QDir::cleanPath(Info.absoluteFilePath()) : Canonical;
    };
    const QString Wanted = Key(Path);
    for (int I = 1; I < cbRankloom->count(); ++I)
        if (Key(ChartFolder + "/" + cbRankloom->itemText(I) + ".org") == Wanted) return I;
    return -1;
}

void TMainForm::LoadChart(const QString &FileName) {
    LoadChartFile(*Tree, FileName);
    Tree->FullExpand();
}

TModalResult TMainForm::AskToSave() {
    if (!Modified() || Tree->Count() == 0) return mrNo;
    const TModalResult Answer =
        CurrentPrompts().MessageDlg(kSaveQuestion, mtConfirmation, mbYesNoCancel);
    if (Answer != mrYes) return Answer;
    sbSaveClick();
    // The user wanted the chart kept: when no name was given it was not saved, and nothing
    // that would replace it may go on.
    return Modified() ? mrCancel : mrYes;
}

bool TMainForm::ListDropDown() {
    RealRefresh();
    return AskToSave() != mrCancel;
}

void TMainForm::ChooseChart(int Index) {
    ChooseChart(Index, cbRankloom->currentIndex());
}

void TMainForm::ChooseChart(int Index, int Before) {
    const bool Deletable = sbDelete->isEnabled(), Exportable = sbExport->isEnabled(),
               Printable = btnPrint->isEnabled();
    const auto RestoreListState = [&] {
        cbRankloom->setCurrentIndex(Before);
        sbDelete->setEnabled(Deletable);
        sbExport->setEnabled(Exportable);
        btnPrint->setEnabled(Printable);
    };
    try {
        cbRankloom->setCurrentIndex(Index);
        sbDelete->setEnabled(Index > 0);
        sbExport->setEnabled(Index > 0);
        btnPrint->setEnabled(sbExport->isEnabled());
        if (Index <= 0) {
            const TModalResult Answer = AskToSave();
            if (Answer == mrCancel) {
                RestoreListState();
                return;
            }
            if (Answer == mrYes) cbRankloom->setCurrentIndex(0);
            Tree->Clear();
            Tree->SetCompact(false); // a new chart starts in the classic layout
            ShowProperties(false);
            RealRefresh();
            return;
        }
        const QString Path = ChartFolder + "/" + cbRankloom->itemText(Index) + ".org";
        if (QFileInfo::exists(Path)) {
            LoadChart(Path);
            SetModified(false);
        } else {
            CurrentPrompts().MessageDlg("[" + Path + "]\n\nFile does not exist!", mtError, mbOK);
            cbRankloom->setCurrentIndex(0);
        }
    } catch (...) {
        // The chart was not replaced (a failed load leaves it whole, a failed save before
        // clearing keeps it): the list and the buttons that follow it must still name it.
        RestoreListState();
        throw;
    }
    // The properties window, when open, shows the chart's first box.
    if (frmProp->isVisible() && Tree->Count()) {
        if (Tree->CanChange(Tree->GetFirstNode())) Tree->SetSelected(Tree->GetFirstNode());
    }
    RealRefresh();
}

void TMainForm::sbSaveClick() {
    QString Name;
    while (cbRankloom->currentIndex() <= 0) {
        Name = CurrentPrompts()
                   .InputBox("Chart Name", "Enter a name for this chart", Name)
                   .value_or(Name);
        if (Name.isEmpty()) return;
        if (!IsValidChartName(Name)) {
            CurrentPrompts().MessageDlg("There is an illegal character the chart name.", mtError,
                                        mbOK);
            continue;
        }
        cbRankloom->addItem(Name);
        cbRankloom->setCurrentIndex(cbRankloom->count() - 1);
    }
    SaveChartFile(*Tree, ChartFolder + "/" + cbRankloom->currentText() + ".org");
    SetModified(false);
    btnPrint->setEnabled(true);
    sbExport->setEnabled(true);
}

// Save As writes where the user chose; the list follows only when that is the chart folder.
void TMainForm::SaveAsClick() {
    const auto Chosen =
        CurrentPrompts().SaveDialog({.Title = "Save Org Chart As...",
                                     .Filter = kOrgFilter,
                                     .InitialDir = ChartFolder,
                                     .DefaultExt = "*.org",
                                     .FileName = ChartFolder + "/" + cbRankloom->currentText()});
    if (!Chosen) return;
    SaveChartFile(*Tree, *Chosen);
    if (QFileInfo(*Chosen).absolutePath() != QDir(ChartFolder).absolutePath()) return;
    FillOrgList();
    cbRankloom->setCurrentIndex(std::max(0, EntryOfFile(*Chosen)));
    SetModified(false);
}

// Open asks about unsaved changes first, as choosing from the list does.
void TMainForm::OpenClick() {
    if (LastOpenFolder.isEmpty()) LastOpenFolder = ChartFolder;
    if (AskToSave() == mrCancel) return;
    const auto Chosen = CurrentPrompts().OpenDialog({.Title = "Open Org Chart",
                                                     .Filter = kOrgFilter,
                                                     .InitialDir = LastOpenFolder,
                                                     .DefaultExt = "*.org",
                                                     .FileName = {}});
    if (!Chosen) return;
    LastOpenFolder = QFileInfo(*Chosen).absolutePath();
    LoadChart(*Chosen);
    cbRankloom->setCurrentIndex(EntryOfFile(*Chosen));
}

void TMainForm::sbNewClick() {
    ChooseChart(0);
}

void TMainForm::sbDeleteClick() {
    if (CurrentPrompts().MessageDlg("Are you sure you want to delete this chart?", mtWarning,
                                    mbYesNo) != mrYes)
        return;
    const QString Path = ChartFolder + "/" + cbRankloom->currentText() + ".org";
    if (QFileInfo::exists(Path)) QFile::remove(Path);
    Tree->Clear();
    FillOrgList();
    cbRankloom->setCurrentIndex(0);
    sbDelete->setEnabled(false);
}

void TMainForm::FileMenuPopup() {
    const bool Selected = Tree->Selected() != nullptr;
    // "Save Chart" is the Save button's action and needs nothing here.
    Acts.SaveChartAs->setEnabled(Selected);
    FileExport->menuAction()->setEnabled(Selected);
    sbExport->setEnabled(Selected);
    sbOptions->setEnabled(Selected);
    sbClose->setEnabled(Selected);
    btnPrint->setEnabled(Selected); // the menu's "Print" with it
}
