/*
 * Builds the modal chart options dialog from a chart's current state, lets the user change check
 * boxes, indents, font, folder and the workforce command, and writes them back only in btnOKClick.
 * The constructor loads every control first and connects the change signals afterwards, so OK
 * starts disabled and any user edit enables it. Two constexpr tables pair each check box with a
 * chart flag in the same index order as the EditModeBoxes and OptionBoxes arrays; loading and
 * saving both walk the tables by index. Execute runs a dialog on the stack and hands back the
 * chosen folder on OK.
 */
#include "app/TOptionsForm.h"

#include <limits>
#include <utility>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/DialogFont.h"
#include "app/TfrmDirectory.h"
#include "chart/widget/TdxRankloom.h"
#include "external/WorkforceLauncher.h"
#include "platform/AutomationRegistry.h"
#include "platform/Prompts.h"
#include "platform/UserSettings.h"

namespace {

// One row of the edit-mode table: the caption shown and the flag it tests and sets. An entry's
// index in EditModes is also its index in EditModeBoxes.
struct EditModeBox {
    const char *Caption;
    TdxOcEditModeFlag Flag;
};
constexpr std::array<EditModeBox, 8> EditModes{{{"Left", emLeft},
                                                {"Center", emCenter},
                                                {"Right", emRight},
                                                {"Vert Center", emVCenter},
                                                {"Wrap", emWrap},
                                                {"Upper", emUpper},
                                                {"Lower", emLower},
                                                {"Grow", emGrow}}};

struct OptionBox {
    const char *Caption;
    TdxOcOption Flag;
};
// Seven entries, the size of OptionBoxes. By the I%4, I/4 rule, "Can Drag" (index 6) lands at row
// 2, column 1, which leaves row 3, column 1 free for cbCompact.
constexpr std::array<OptionBox, 7> ChartOptions{{{"Show Select", ocSelect},
                                                 {"Show Focus", ocFocus},
                                                 {"Show Buttons", ocButtons},
                                                 {"Edit", ocEdit},
                                                 {"Insert, Delete", ocInsDel},
                                                 {"Show Drag", ocShowDrag},
                                                 {"Can Drag", ocCanDrag}}};

QSpinBox *MakeIndentEdit(QWidget *Parent) {
    auto *Edit = new QSpinBox(Parent);
    Edit->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return Edit;
}

} // namespace

TOptionsForm::TOptionsForm(TdxRankloom &Chart, const QString &ChartFolder, QWidget *Parent)
    : QDialog(Parent), chart_(Chart) {
    setWindowTitle(QStringLiteral("Chart Options"));
    // The dialog is laid out for the main window's small font.
    setFont(DialogFont(Parent));

    // Check boxes in two columns, close together: the whole dialog fits its designed client
    // size of 388 x 262.
    const auto Group = [this](const QString &Title) {
        auto *Box = new QGroupBox(Title, this);
        auto *Grid = new QGridLayout(Box);
        Grid->setContentsMargins(6, 2, 6, 4);
        Grid->setHorizontalSpacing(6);
        Grid->setVerticalSpacing(0);
        return std::pair{Box, Grid};
    };
    auto [EditGroup, EditLayout] = Group(QStringLiteral(" Edit Mode "));
    for (std::size_t I = 0; I < EditModes.size(); ++I) {
        EditModeBoxes[I] = new QCheckBox(QString::fromLatin1(EditModes[I].Caption), EditGroup);
        // A box starts checked when the chart's current edit mode already has its flag.
        EditModeBoxes[I]->setChecked(Chart.EditMode().testFlag(EditModes[I].Flag));
        EditLayout->addWidget(EditModeBoxes[I], static_cast<int>(I % 4), static_cast<int>(I / 4));
    }
    // The stretch on row 4, below the four check-box rows, keeps the boxes packed at the top when
    // the group is taller than its content.
    EditLayout->setRowStretch(4, 1);

    auto [ChartGroup, ChartLayout] = Group(QStringLiteral("Chart"));
    for (std::size_t I = 0; I < ChartOptions.size(); ++I) {
        OptionBoxes[I] = new QCheckBox(QString::fromLatin1(ChartOptions[I].Caption), ChartGroup);
        OptionBoxes[I]->setChecked(Chart.Options().testFlag(ChartOptions[I].Flag));
        ChartLayout->addWidget(OptionBoxes[I], static_cast<int>(I % 4), static_cast<int>(I / 4));
    }
    cbCompact = new QCheckBox(QStringLiteral("Compact layout"), ChartGroup);
    cbCompact->setChecked(Chart.Compact());
    ChartLayout->addWidget(cbCompact, 3, 1);
    // Its caption is the longest of the group: the group's own spacing gives it the room, so
    // that the dialog keeps its designed size.
    ChartLayout->setContentsMargins(3, 2, 3, 4);
    ChartLayout->setHorizontalSpacing(2);
    cbImages = new QCheckBox(QStringLiteral("Show Images"), ChartGroup);
    cbImages->setChecked(Chart.Images() != nullptr);
    cbImages->hide();

    seX = MakeIndentEdit(ChartGroup);
    seX->setValue(Chart.IndentX());
    seY = MakeIndentEdit(ChartGroup);
    seY->setValue(Chart.IndentY());
    seLineWidth = new QSpinBox(ChartGroup);
    // With a range of 1 to 1, setValue clamps any chart line width to 1, and the box is disabled
    // and hidden, so btnOKClick writes a line width of 1.
    seLineWidth->setRange(1, 1);
    seLineWidth->setValue(Chart.LineWidth());
    seLineWidth->setEnabled(false);
    seLineWidth->hide();
    // Both indents on one line; their boxes need not be as wide as the largest number.
    for (QSpinBox *Edit : {seX, seY})
        Edit->setFixedWidth(46);
    auto *Indents = new QHBoxLayout;
    Indents->setContentsMargins(0, 3, 0, 0);
    Indents->setSpacing(4);
    Indents->addWidget(new QLabel(QStringLiteral("Indent X"), ChartGroup));
    Indents->addWidget(seX);
    Indents->addStretch(1);
    Indents->addWidget(new QLabel(QStringLiteral("Indent Y"), ChartGroup));
    Indents->addWidget(seY);
    // The indent line spans both columns of row 4, under the check boxes.
    ChartLayout->addLayout(Indents, 4, 0, 1, 2);

    const auto Row = [this](const QString &Title) {
        auto *Box = new QGroupBox(Title, this);
        auto *Line = new QHBoxLayout(Box);
        Line->setContentsMargins(6, 2, 6, 4);
        return std::pair{Box, Line};
    };
    auto [FontGroup, FontLayout] = Row(QStringLiteral("Chart Font/Size"));
    pnlFont = new QLabel(FontGroup);
    pnlFont->setFrameShape(QFrame::Panel);
    pnlFont->setFrameShadow(QFrame::Sunken);
    auto *FontChange = new QPushButton(QStringLiteral("Change"), FontGroup);
    FontLayout->addWidget(pnlFont, 1);
    FontLayout->addWidget(FontChange);
    // SetPanelFont also stores the font in panelFont_, which the font dialog starts from and OK
    // applies.
    SetPanelFont(Chart.font());

    auto [FolderGroup, FolderLayout] = Row(QStringLiteral("Chart Folder"));
    lblChart = new QLabel(ChartFolder, FolderGroup);
    lblChart->setMinimumWidth(1); // a long path is cut, not a reason to widen the dialog
    auto *FolderChange = new QPushButton(QStringLiteral("Change"), FolderGroup);
    FolderLayout->addWidget(lblChart, 1);
    FolderLayout->addWidget(FolderChange);

    // The program the "Employees" command starts with the selected group; empty: none. It
    // shares the buttons' line, so that the dialog keeps its designed size.
    workforceCommand_ =
        UserSettings().ReadString(QString::fromLatin1(WorkforceLauncher::CommandSetting));
    auto *WorkforceLabel = new QLabel(QStringLiteral("Workforce command"), this);
    edWorkforce = new QLineEdit(workforceCommand_, this);
    edWorkforce->setPlaceholderText(QStringLiteral("none"));
    edWorkforce->setToolTip(QStringLiteral(
        "The program \"Employees\" starts with the selected box and the boxes below it"));
    WorkforceLabel->setBuddy(edWorkforce);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setDefault(true);
    // OK stays disabled until one of the change handlers connected at the end of the constructor
    // enables it.
    btnOK->setEnabled(false);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto *Buttons = new QHBoxLayout;
    Buttons->setContentsMargins(6, 0, 0, 0);
    Buttons->addWidget(WorkforceLabel);
    Buttons->addWidget(edWorkforce, 1);
    Buttons->addSpacing(8);
    Buttons->addWidget(btnOK);
    Buttons->addWidget(btnCancel);

    auto *Top = new QHBoxLayout;
    Top->setSpacing(4);
    Top->addWidget(EditGroup);
    Top->addWidget(ChartGroup);
    auto *Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(6, 2, 6, 4);
    Layout->setSpacing(3);
    Layout->addLayout(Top);
    Layout->addWidget(FontGroup);
    Layout->addWidget(FolderGroup);
    Layout->addLayout(Buttons);
    resize(388, 262);

    // Connected after loading, so that loading leaves OK disabled.
    for (QCheckBox *Box : EditModeBoxes)
        connect(Box, &QCheckBox::clicked, this, [this] { btnOK->setEnabled(true); });
    for (QCheckBox *Box : OptionBoxes)
        connect(Box, &QCheckBox::clicked, this, [this] { btnOK->setEnabled(true); });
    connect(cbCompact, &QCheckBox::clicked, this, [this] { btnOK->setEnabled(true); });
    for (QSpinBox *Edit : {seX, seY, seLineWidth})
        connect(Edit, &QSpinBox::valueChanged, this, [this, Edit] { SpinChanged(Edit); });
    connect(edWorkforce, &QLineEdit::textEdited, this, [this] { btnOK->setEnabled(true); });
    connect(FontChange, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(FolderChange, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    // Cancel only rejects; before OK, no chart value or setting has been touched.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The form lives on the stack for one exec. ChartFolder is overwritten only on Accepted, so after
// Cancel the caller's string keeps its value.
bool TOptionsForm::Execute(TdxRankloom &Chart, QString &ChartFolder, QWidget *Parent) {
    TOptionsForm Form(Chart, ChartFolder, Parent);
    if (Form.exec() != QDialog::Accepted) return false;
    ChartFolder = Form.ChartFolder();
    return true;
}

void TOptionsForm::Button1Click() {
    // The prompt's result is tested and then dereferenced. Only when it holds a font is the panel
    // updated and OK enabled.
    if (const auto Chosen = CurrentPrompts().FontDialog(panelFont_)) {
        SetPanelFont(*Chosen);
        btnOK->setEnabled(true);
    }
}

void TOptionsForm::Button2Click() {
    TfrmDirectory Chooser(this);
    // The chooser starts at the folder shown now, not the one the dialog opened with, so a second
    // Change carries on from the first choice.
    Chooser.SetFolder(lblChart->text());
    if (Chooser.exec() == QDialog::Accepted) FolderChosen(Chooser.Folder());
}

void TOptionsForm::FolderChosen(const QString &Folder) {
    // The comparison comes before setting the text, so choosing the same folder again leaves OK as
    // it was.
    if (Folder != lblChart->text()) btnOK->setEnabled(true);
    lblChart->setText(Folder);
}

void TOptionsForm::btnOKClick() {
    // Starting from the chart's current flags and setting only the eight table flags leaves any
    // other edit-mode bits of the chart unchanged; the same holds for the options below.
    TdxOcEditMode Mode = chart_.EditMode();
    for (std::size_t I = 0; I < EditModes.size(); ++I)
        Mode.setFlag(EditModes[I].Flag, EditModeBoxes[I]->isChecked());
    chart_.SetEditMode(Mode);
    TdxOcOptions Options = chart_.Options();
    for (std::size_t I = 0; I < ChartOptions.size(); ++I)
        Options.setFlag(ChartOptions[I].Flag, OptionBoxes[I]->isChecked());
    chart_.SetOptions(Options);
    chart_.SetCompact(cbCompact->isChecked());

    chart_.SetIndentX(static_cast<uint16_t>(seX->value()));
    chart_.SetIndentY(static_cast<uint16_t>(seY->value()));
    chart_.SetLineWidth(static_cast<uint16_t>(seLineWidth->value()));

    // Write failures are ignored: the chart values apply anyway.
    UserSettings Settings;
    Settings.WriteString(QString::fromLatin1(UserSettings::FontName), panelFont_.family());
    Settings.WriteInteger(QString::fromLatin1(UserSettings::FontSize), panelFont_.pointSize());
    Settings.WriteString(QString::fromLatin1(UserSettings::FontStyle), FontStyleWords(panelFont_));
    Settings.WriteString(QString::fromLatin1(UserSettings::Path), lblChart->text());
    // The command is kept, and the "Employees" command offered, only when it was changed
    // here, so that OK does not undo a workforce object made known another way.
    const QString Command = edWorkforce->text().trimmed();
    // Both sides are trimmed, so spaces alone count as no change: "app " against "app" writes
    // nothing.
    if (Command != workforceCommand_.trimmed()) {
        Settings.WriteString(QString::fromLatin1(WorkforceLauncher::CommandSetting), Command);
        // When registering from the new setting fails, any existing registration under the
        // workforce ProgId is removed.
        if (!WorkforceLauncher::RegisterFromSettings())
            AutomationRegistry::Unregister(QString::fromLatin1(WorkforceLauncher::ProgId));
    }

    // Only the family, the size and the four style flags are copied onto the chart's own font; its
    // other properties stay as they were.
    QFont Font = chart_.font();
    Font.setFamily(panelFont_.family());
    Font.setPointSize(panelFont_.pointSize());
    Font.setBold(panelFont_.bold());
    Font.setItalic(panelFont_.italic());
    Font.setUnderline(panelFont_.underline());
    Font.setStrikeOut(panelFont_.strikeOut());
    chart_.setFont(Font);
    // Accepting comes last, after the chart and the settings are updated, so Execute reads the
    // folder from a finished dialog.
    accept();
}

QString TOptionsForm::ChartFolder() const {
    return lblChart->text();
}

// Styles are run together with no separator: a bold italic font gives "BoldItalic", and a plain
// font gives an empty string.
QString TOptionsForm::FontStyleWords(const QFont &Font) {
    QString Words;
    if (Font.bold()) Words += QStringLiteral("Bold");
    if (Font.italic()) Words += QStringLiteral("Italic");
    if (Font.underline()) Words += QStringLiteral("Underline");
    if (Font.strikeOut()) Words += QStringLiteral("Strikeout");
    return Words;
}

void TOptionsForm::SetPanelFont(const QFont &Font) {
    panelFont_ = Font;
    pnlFont->setFont(Font);
    // For example, a 9-point Arial shows as "Arial  (9 Pt)". A font sized in pixels has a
    // pointSize of -1 and shows as "(-1 Pt)".
    pnlFont->setText(Font.family() + QStringLiteral("  (") + QString::number(Font.pointSize()) +
                     QStringLiteral(" Pt)"));
}

void TOptionsForm::SpinChanged(QSpinBox *Edit) {
    // A value at or below zero becomes 1. That setValue emits valueChanged again, which re-enters
    // here with 1 and only enables OK.
    if (Edit->value() <= 0) Edit->setValue(1);
    btnOK->setEnabled(true);
}
