// Saves pictures of the main window for developers to look at: the window with a chart, the
// menus, the chart's context menu, the icon set and an error box.
// Usage: app_shots OUTPUT_FOLDER [CHART.org]

#include <cstdio>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QStatusBar>
#include <QTimer>

#include "app/ProjectIcon.h"
#include "app/TMainForm.h"
#include "app/TOptionsForm.h"
#include "app/TfrmHelp.h"
#include "app/TfrmProp.h"
#include "platform/JpegCodec.h"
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

    Main.grab(QRect(0, Main.menuBar()->height(), 680, 31))
        .scaled(1360, 62)
        .save(Out + "/tool-bar.png");

    // Every menu as it opens over the chart.
    auto Shoot = [&](QMenu *Menu, const QString &Name) {
        Menu->popup(Main.mapToGlobal(QPoint(200, 120)));
        Delay(200);
        Menu->grab().save(Out + "/" + Name + ".png");
        Menu->hide();
    };
    int Index = 0;
    for (QAction *A : Main.menuBar()->actions())
        if (QMenu *Menu = A->menu()) Shoot(Menu, QString("menu-%1").arg(++Index));
    Main.Tree->SetSelected(Main.Tree->GetFirstNode());
    Shoot(Main.ContextMenu(), "context-menu");
    Shoot(Main.ExportMenu(), "export-menu");

    // The icon set at the sizes menus and tool bars ask for, normal and disabled.
    {
        QStringList Names = QDir(":/icons").entryList();
        const int Sizes[] = {16, 24, 48};
        QImage Sheet(40 + 150 * 2, 20 + 52 * int(Names.size()), QImage::Format_ARGB32);
        Sheet.fill(Qt::white);
        QPainter P(&Sheet);
        int Y = 10;
        for (const QString &File : Names) {
            const QString Name = QFileInfo(File).baseName();
            const QIcon Icon = ProjectIcon(Name);
            int X = 10;
            for (QIcon::Mode Mode : {QIcon::Normal, QIcon::Disabled}) {
                for (int Size : Sizes) {
                    P.drawPixmap(X, Y, Icon.pixmap(Size, Mode));
                    X += Size + 4;
                }
                X += 20;
            }
            P.drawText(X, Y + 16, Name);
            Y += 52;
        }
        P.end();
        Sheet.copy(0, 0, 520, Y + 10).save(Out + "/icons.png");

        // The small sizes blown up three times, pixel for pixel, with names.
        const int Columns = 6, CellW = 52, CellH = 30;
        const int Rows = (int(Names.size()) + Columns - 1) / Columns;
        QImage Small(Columns * CellW, Rows * CellH, QImage::Format_ARGB32);
        Small.fill(Qt::white);
        QPainter S(&Small);
        for (int I = 0; I < Names.size(); ++I) {
            const QIcon Icon = ProjectIcon(QFileInfo(Names[I]).baseName());
            const int X = I % Columns * CellW, Y2 = I / Columns * CellH;
            S.drawPixmap(X + 2, Y2 + 6, Icon.pixmap(16));
            S.drawPixmap(X + 22, Y2 + 2, Icon.pixmap(24));
        }
        S.end();
        QImage Big = Small.scaled(Small.size() * 3);
        QPainter L(&Big);
        for (int I = 0; I < Names.size(); ++I)
            L.drawText(I % Columns * CellW * 3 + 4, (I / Columns + 1) * CellH * 3 - 2,
                       QFileInfo(Names[I]).baseName());
        L.end();
        Big.save(Out + "/icons-small.png");
    }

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
    Main.Actions().Zoom->trigger(); // the tool bar's switches pressed
    Delay(300);
    Main.grab(QRect(0, Main.menuBar()->height(), 680, 31))
        .scaled(1360, 62)
        .save(Out + "/tool-bar-pressed.png");
    Main.Actions().Zoom->trigger();
    Main.frmProp->grab().save(Out + "/properties.png");
    // With no box selected the window is empty and takes no edits.
    Main.Tree->SetSelected(nullptr);
    Delay(100);
    Main.frmProp->grab().save(Out + "/properties-none.png");
    Main.ShowProperties(false);

    // The questions that would discard work, with their Cancel.
    for (const auto &[Text, Name] :
         {std::pair{"Do you want to save this chart?", "question-save"},
          std::pair{"This node has children.  Would you like to keep them?", "question-keep"}}) {
        QTimer::singleShot(300, [&, Name = QString(Name)] {
            if (QWidget *Box = QApplication::activeModalWidget()) {
                Box->grab().save(Out + "/" + Name + ".png");
                Box->close();
            }
        });
        CurrentPrompts().MessageDlg(Text, mtConfirmation, mbYesNoCancel);
    }

    // A chart far wider than the window: the status bar shows its whole size.
    {
        ScriptedPrompts Script;
        PromptsScope Use(Script);
        Main.SetModified(false);
        Main.ChooseChart(0);
        Main.AddNodeClick();
        for (int I = 0; I < 120; ++I) {
            Main.Tree->SetSelected(Main.Tree->GetFirstNode());
            Main.AddChildNodeClick();
        }
        Main.AppIdle();
        Delay(300);
        Main.statusBar()->grab().save(Out + "/status-bar.png");
        Main.SetModified(false);
    }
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
    {
        // The whole help page, as written to the chart folder.
        QFile Page(Main.ChartFolder + "/help.jpg");
        if (Page.open(QIODevice::ReadOnly)) DecodeJpeg(Page.readAll()).save(Out + "/help-page.png");
    }
    Main.ShowHelp(false);
    return 0;
}
