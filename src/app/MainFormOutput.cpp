/*
 * Adapts the main window to the output commands' host interface and wires the picture actions to
 * those commands. Each trigger builds a fresh MainFormOutputHost over the form inside RunGuarded,
 * so a host lives only for one command. Status text goes to panel 2, and the chart name is
 * whatever the chart list currently shows.
 */
#include "app/MainFormOutput.h"

#include <QAction>
#include <QComboBox>

#include "app/AppGuard.h"
#include "app/TMainForm.h"
#include "output/PictureCommands.h"

TdxOcChart &MainFormOutputHost::OutputChart() {
    return *form_.Tree;
}

QPalette MainFormOutputHost::OutputPalette() const {
    return form_.Tree->palette();
}

QString MainFormOutputHost::OutputFolder() const {
    return form_.ChartFolder;
}

QString MainFormOutputHost::OutputChartName() const {
    return form_.ChartList()->currentText();
}

void MainFormOutputHost::SetStatusText(const QString &Text) {
    form_.SetStatusText(2, Text);
}

void MainFormOutputHost::RefreshChart() {
    form_.RealRefresh();
}

void ConnectPictureCommands(TMainForm &Form) {
    const TMainFormActions &A = Form.Actions();
    const auto Connect = [&Form](QAction *Item, void (*Command)(TOutputHost &, int)) {
        Item->setEnabled(true);
        QObject::connect(Item, &QAction::triggered, &Form, [&Form, Item, Command] {
            RunGuarded([&] {
                MainFormOutputHost Host(Form);
                // Several actions share one command, and each passes the integer stored in its own
                // data as the command's second argument.
                Command(Host, Item->data().toInt());
            });
        });
    };
    for (QAction *Item : {A.ExportBMP, A.ExportJPEG, A.MainBMP, A.MainJPEG})
        Connect(Item, btnCreateBMPClick);
    for (QAction *Item : {A.CopyChartBMP, A.CopyChartJPEG})
        Connect(Item, puClpBrdBMPClick);
}
