#pragma once

#include <array>

#include <QDialog>
#include <QFont>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TdxRankloom;

// The modal "Chart Options" dialog: the chart's in-place edit mode, behaviour options and
// indents, the chart font, the chart folder and the workforce command. OK applies them and
// stores the font, the folder and a changed workforce command in the user settings; Cancel
// applies and stores nothing. A new dialog each time.
class TOptionsForm : public QDialog {
    Q_OBJECT

public:
    // Loads the dialog from Chart and ChartFolder; OK starts disabled.
    TOptionsForm(TdxRankloom &Chart, const QString &ChartFolder, QWidget *Parent = nullptr);

    // Shows the dialog modally; on OK ChartFolder takes the chosen folder and the result is
    // true: the caller refills its chart list then.
    static bool Execute(TdxRankloom &Chart, QString &ChartFolder, QWidget *Parent = nullptr);

    // The font "Change" button: the font dialog, starting with the panel font.
    void Button1Click();
    // The folder "Change" button: the folder chooser.
    void Button2Click();
    // What the folder chooser's OK does: OK is enabled when Folder differs from the shown one.
    void FolderChosen(const QString &Folder);
    // OK: applies the values to the chart, stores font and folder, accepts the dialog.
    void btnOKClick();

    QString ChartFolder() const;
    QFont PanelFont() const { return panelFont_; }

    // "Bold", "Italic", "Underline", "Strikeout" for the styles Font has, run together.
    static QString FontStyleWords(const QFont &Font);

    // Controls, in the order the dialog shows them.
    std::array<QCheckBox *, 8> EditModeBoxes{}; // Left ... Grow
    std::array<QCheckBox *, 7> OptionBoxes{};   // Show Select ... Can Drag
    QCheckBox *cbImages = nullptr;
    QCheckBox *cbCompact = nullptr;
    QSpinBox *seX = nullptr;
    QSpinBox *seY = nullptr;
    QSpinBox *seLineWidth = nullptr;
    QLabel *pnlFont = nullptr;
    QLabel *lblChart = nullptr;
    QLineEdit *edWorkforce = nullptr; // the user setting "WorkforceCommand"
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    void SetPanelFont(const QFont &Font);
    void SpinChanged(QSpinBox *Edit);

    TdxRankloom &chart_;
    QFont panelFont_;
    QString workforceCommand_; // as the settings held it when the dialog opened
};
