// rankloom-render: renders a chart file to a picture, SVG or PDF without a display.
// Run with --help for the options.

#include <cstdio>

#include <QGuiApplication>
#include <QTextStream>

#include "output/RenderTool.h"
#include "platform/FontSubstitutes.h"

namespace {
// Qt's own notices (a missing runtime folder, font fallbacks) are not the tool's to report: a
// caller reads one line on standard error when something failed.
void QuietNotices(QtMsgType Type, const QMessageLogContext &, const QString &Message) {
    if (Type == QtCriticalMsg || Type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(Message));
}
} // namespace

int main(int argc, char *argv[]) {
    qInstallMessageHandler(QuietNotices);
    // No display is needed: the offscreen platform unless the caller chose another.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // --style is the tool's, not Qt's: it is set aside before the application object sees it.
    const QStringList Style = TakeStyleOptions(argc, argv);
    QGuiApplication App(argc, argv);
    QGuiApplication::setApplicationName("rankloom-render");
    InstallFontSubstitutes();
    QTextStream Output(stdout);
    QTextStream Errors(stderr);
    return RunRenderTool(Style + QGuiApplication::arguments().mid(1), Output, Errors);
}
