#pragma once

#include <map>
#include <vector>

#include <QFont>
#include <QStringList>

#include "chart/widget/TdxRankloom.h"
#include "external/TLookupHost.h"

// A main window for the lookup pieces: a chart, a link, status panels and a scripted login;
// what the pieces ask of it is counted or kept.
class TestLookupHost : public TLookupHost {
public:
    TestLookupHost() {
        Font.setPixelSize(11);
        Tree.SetDefaultNodeWidth(90);
        Tree.SetDefaultNodeHeight(70);
    }

    TdxRankloom Tree;
    QFont Font{"DejaVu Sans"};
    TExternalLink LinkInUse;
    bool Suite = false;
    bool Firms = false;
    std::map<QString, QString> Ini;
    std::vector<QStringList> StatusLog; // every change: "panel:text"
    QString Status[4];
    // Logins the user types, in order; none left = the user cancels.
    std::vector<std::pair<QString, QString>> Logins;
    QStringList LoginAskedFor;
    int NewCharts = 0, Generated = 0, Edited = 0, Pastes = 0;
    bool Armed = false;

    TdxRankloom &Chart() override { return Tree; }
    QFont MeasureFont() const override { return Font; }
    TExternalLink &Link() override { return LinkInUse; }
    bool SuiteMode() const override { return Suite; }
    QString SuiteSetting(const QString &Section, const QString &Key) const override {
        const auto F = Ini.find(Section + "/" + Key);
        return F == Ini.end() ? QString() : F->second;
    }
    bool FirmsMode() const override { return Firms; }
    void SetStatusText(int Panel, const QString &Text) override {
        Status[Panel] = Text;
        StatusLog.push_back({QString::number(Panel), Text});
    }
    void PasteFromClipboard() override { ++Pastes; }
    void ArmLookupDrop(bool Arm) override { Armed = Arm; }
    void StartNewChart() override {
        ++NewCharts;
        Tree.Clear();
    }
    void ChartGenerated() override { ++Generated; }
    void ChartEdited() override { ++Edited; }
    void RunCommand(const std::function<void()> &Command) override { Command(); }
    bool AskLogin(const QString &DataSource, QString &UserName, QString &Password) override {
        LoginAskedFor << DataSource;
        if (Logins.empty()) return false;
        UserName = Logins.front().first;
        Password = Logins.front().second;
        Logins.erase(Logins.begin());
        return true;
    }
};
