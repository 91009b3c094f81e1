// rankloom-render: renders a chart file to a picture, SVG or PDF without a display.
// Run with --help for the options.

#include <cstdio>

#include <QGuiApplication>
#include <QTextStream>

#include "output/RenderTool.h"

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
    QGuiApplication App(argc, argv);
    QGuiApplication::setApplicationName("rankloom-render");
    QTextStream Output(stdout);
    QTextStream Errors(stderr);
    return RunRenderTool(QGuiApplication::arguments().mid(1), Output, Errors);
}
