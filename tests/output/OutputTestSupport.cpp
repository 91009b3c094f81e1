/*
 * Implements the output test helpers: a fixed palette, a runner for external programs that turns
 * any failure into a non-fatal test failure, and a copier of sample charts from the Qt resources
 * to disk.
 */
#include "OutputTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

// Only these six roles are set; the rest keep QPalette's defaults.
QPalette TestPalette() {
    QPalette P;
    P.setColor(QPalette::Base, Qt::white);
    P.setColor(QPalette::Window, Qt::white);
    P.setColor(QPalette::Text, Qt::black);
    P.setColor(QPalette::WindowText, Qt::black);
    P.setColor(QPalette::Highlight, QColor(0, 0, 128));
    P.setColor(QPalette::HighlightedText, Qt::white);
    return P;
}

QString RunTool(const QString &Program, const QStringList &Arguments, int GiveUpMs) {
    QProcess Tool;
    Tool.start(Program, Arguments);
    // waitForFinished returns false both when the program never started and when it is still
    // running after GiveUpMs, so both cases land here with an empty result while the test goes on.
    if (!Tool.waitForFinished(GiveUpMs) || Tool.exitStatus() != QProcess::NormalExit ||
        Tool.exitCode() != 0) {
        ADD_FAILURE() << Program.toStdString() << " failed: " << Tool.errorString().toStdString()
                      << " " << Tool.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(Tool.readAllStandardOutput());
}

QString WriteSampleChart(const QString &Folder, const QString &Name) {
    QFile Embedded(":/samples/" + Name + ".org");
    // EXPECT rather than ASSERT, so a missing resource still leaves an empty file and returns its
    // path; the copy is flushed when File is destroyed on return.
    EXPECT_TRUE(Embedded.open(QIODevice::ReadOnly)) << Name.toStdString();
    const QString Path = Folder + "/" + Name + ".org";
    QFile File(Path);
    EXPECT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(Embedded.readAll());
    return Path;
}
