#pragma once

#include <QPointer>

#include "external/TLookupHost.h"

class QObject;
class TMainForm;
class TfrmLookup;

// The main window's side of the lookup window and chart generation: it holds the window
// (one at a time), the firms flag and the external link of this run, and gives the window
// what it needs of the main window.
class MainFormLookup : public TLookupHost {
public:
    explicit MainFormLookup(TMainForm &Form);
    ~MainFormLookup() override;

    // Shows the window, creating it when there is none.
    void Open();
    TfrmLookup *Window() const;
    bool Firms = false;

    // The chart's drag handlers while rows of the lookup list may be dropped on it.
    void TreeDragOver(QObject *Source, int X, int Y, bool &Accept);
    void SpecialDragDrop();

    // Asks the user for the login of a data source (the "Database Login" dialog); tests
    // replace it.
    std::function<bool(const QString &DataSource, QString &UserName, QString &Password)> Login;

    TdxRankloom &Chart() override;
    QFont MeasureFont() const override;
    TExternalLink &Link() override { return link_; }
    bool SuiteMode() const override;
    QString SuiteSetting(const QString &Section, const QString &Key) const override;
    bool FirmsMode() const override { return Firms; }
    void SetStatusText(int Panel, const QString &Text) override;
    void PasteFromClipboard() override;
    void ArmLookupDrop(bool Arm) override;
    void StartNewChart() override;
    void ChartGenerated() override;
    void ChartEdited() override;
    void RunCommand(const std::function<void()> &Command) override;
    bool AskLogin(const QString &DataSource, QString &UserName, QString &Password) override;

private:
    TMainForm &form_;
    TExternalLink link_;
    QPointer<TfrmLookup> window_;
};
