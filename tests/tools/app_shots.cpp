// Saves pictures of the main window for developers to look at: the window with a chart, the
// Nodes menu, the chart's context menu and an error box.
// Usage: app_shots OUTPUT_FOLDER [CHART.org]

#include <cstdio>

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>

#include "app/TMainForm.h"
#include "app/TOptionsForm.h"
#include "app/TfrmHelp.h"
#include "app/TfrmProp.h"
#include "platform/MessagePump.h"
#include "platform/PromptsScope.h"
#include "platform/ScriptedPrompts.h"

int main(int argc, char *argv[]) {
    QApplication App(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: app_shots OUTPUT_FOLDER [CHART.org]\n");
        return 2;
    }
    const QString Out = argv[1];
    TMainForm Main(argc > 2 ? QStringList{argv[2]} : QStringList{});
    Main.show();
    Delay(300);
    Main.grab().save(Out + "/main.png");

    for (QAction *A : Main.menuBar()->actions())
        if (A->text() == "&Nodes" && A->menu()) {
            A->menu()->popup(Main.mapToGlobal(QPoint(40, 20)));
            Delay(200);
            A->menu()->grab().save(Out + "/nodes-menu.png");
            A->menu()->hide();
        }
    Main.ContextMenu()->popup(Main.mapToGlobal(QPoint(200, 200)));
    Delay(200);
    Main.ContextMenu()->grab().save(Out + "/context-menu.png");
    Main.ContextMenu()->hide();

    // An error box as the default error handler shows it.
    QTimer::singleShot(300, [&] {
        if (QWidget *Box = QApplication::activeModalWidget()) {
            Box->grab().save(Out + "/error-box.png");
            Box->close();
        }
    });
    CurrentPrompts().MessageDlg("Stream read error", mtError, mbOK);

    // A small chart built with the commands, saved under a name and chosen again from the list.
    {
        ScriptedPrompts Script;
        PromptsScope Use(Script);
        Main.ChooseChart(0);
        Main.AddNodeClick();
        for (int I = 0; I < 3; ++I) {
            Main.Tree->SetSelected(Main.Tree->GetFirstNode());
            Main.AddChildNodeClick();
        }
        Main.Tree->SetSelected(Main.Tree->GetFirstNode()->GetFirstChild());
        Main.AddChildNodeClick();
        Script.AnswerText("Built by hand");
        Main.sbSaveClick();
        Main.ChooseChart(0);
        Main.FillOrgList();
        Main.ChooseChart(Main.ChartList()->findText("Built by hand"));
        Delay(300);
        Main.grab().save(Out + "/built.png");
    }

    // The samples, the properties window, the options dialog and the help window.
    {
        ScriptedPrompts Script;
        PromptsScope Use(Script);
        for (int I = 0; I < 3; ++I) {
            Main.SetModified(false);
            Main.OpenSample(I);
            Delay(300);
            Main.grab().save(Out + QString("/sample-%1.png").arg(I + 1));
        }
    }
    Main.ShowProperties(true);
    Delay(300);
    Main.frmProp->grab().save(Out + "/properties.png");
    Main.ShowProperties(false);
    {
        QString Folder = Main.ChartFolder;
        TOptionsForm Options(*Main.Tree, Folder, &Main);
        Options.show();
        Delay(300);
        Options.grab().save(Out + "/options.png");
    }
    Main.ShowHelp(true);
    Delay(300);
    Main.Help()->grab().save(Out + "/help.png");
    Main.ShowHelp(false);
    return 0;
}
