#pragma once

#include <functional>

#include <QFont>
#include <QString>

#include "external/TExternalLink.h"

class QObject;
class TdxRankloom;

// What the lookup window and chart generation need of the main window, which implements it.
class TLookupHost {
public:
    virtual ~TLookupHost() = default;

    virtual TdxRankloom &Chart() = 0;
    // The font boxes are measured in (the main window's, which follows the chart font).
    virtual QFont MeasureFont() const = 0;
    // The external link in use for this run (user name and password included).
    virtual TExternalLink &Link() = 0;
    // Suite mode: the main window's caption contains the suite code.
    virtual bool SuiteMode() const = 0;
    // A value of the suite's ini file ("General"/"DataPath" ...).
    virtual QString SuiteSetting(const QString &Section, const QString &Key) const = 0;
    // The list shows firms instead of people.
    virtual bool FirmsMode() const = 0;
    // Status bar panels 2 and 3 while a source is read.
    virtual void SetStatusText(int Panel, const QString &Text) = 0;

    // Pastes the node record on the clipboard under the selected node.
    virtual void PasteFromClipboard() = 0;
    // The chart's drag handlers while the lookup window may drop rows on it; Arm false
    // clears them.
    virtual void ArmLookupDrop(bool Arm) = 0;
    // Starts a new, empty chart as choosing "<New Chart>" in the chart list does (the user
    // may first be asked to save the current one).
    virtual void StartNewChart() = 0;
    // A chart was generated: it counts as modified, the clipboard is cleared and the paste
    // button stops blinking.
    virtual void ChartGenerated() = 0;
    // The chart changed under the window's hands: mark it modified and repaint it.
    virtual void ChartEdited() = 0;
    // Runs a command of the window inside the application's error handler.
    virtual void RunCommand(const std::function<void()> &Command) = 0;
    // Asks for the user name and password of a data source that refused the connection;
    // false when the user cancels. The password is never shown.
    virtual bool AskLogin(const QString &DataSource, QString &UserName, QString &Password) = 0;
};
