/*
 * Runs poppler's pdftotext, pdfinfo and pdftoppm, and qpdf, as child processes and parses their
 * output for tests. The helpers return word boxes from pdftotext's XHTML, a field of pdfinfo's
 * report, page one as a picture and qpdf's check report. Every helper goes through RunPdfTool, so
 * a tool that cannot start or exits abnormally or non-zero becomes a std::runtime_error carrying
 * its output.
 */
#include "support/PdfTools.h"

#include <stdexcept>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

QByteArray RunPdfTool(const QString &Program, const QStringList &Arguments) {
    QProcess P;
    P.start(Program, Arguments);
    // Thirty seconds to start; a program that is not installed fails here.
    if (!P.waitForStarted(30000))
        throw std::runtime_error((Program + " cannot be started (scripts/install-deps.sh installs "
                                            "it)")
                                     .toStdString());
    // Up to five minutes for the tool to finish.
    P.waitForFinished(300000);
    if (P.exitStatus() != QProcess::NormalExit || P.exitCode() != 0)
        throw std::runtime_error(
            (Program + " " + Arguments.join(' ') + " failed: " +
             QString::fromLocal8Bit(P.readAllStandardError() + P.readAllStandardOutput()))
                .toStdString());
    return P.readAllStandardOutput();
}

std::vector<PdfWord> PdfWords(const QString &File) {
    // "-" sends the bounding-box XHTML to standard output. Each word element there carries xMin,
    // yMin, xMax and yMax attributes and the word as its text.
    const QByteArray Html = RunPdfTool("pdftotext", {"-bbox", File, "-"});
    std::vector<PdfWord> Words;
    QXmlStreamReader Xml(Html);
    while (!Xml.atEnd()) {
        // Only word start elements matter; page and all other elements are skipped.
        if (Xml.readNext() != QXmlStreamReader::StartElement || Xml.name() != u"word") continue;
        const auto A = Xml.attributes();
        PdfWord W;
        W.XMin = A.value("xMin").toDouble();
        W.YMin = A.value("yMin").toDouble();
        W.XMax = A.value("xMax").toDouble();
        W.YMax = A.value("yMax").toDouble();
        // readElementText moves the reader past the word's end element, so the loop resumes with
        // the next element.
        W.Text = Xml.readElementText();
        Words.push_back(W);
    }
    return Words;
}

PdfWord PdfWordNamed(const QString &File, const QString &Text) {
    for (const PdfWord &W : PdfWords(File))
        if (W.Text == Text) return W;
    throw std::runtime_error(("no word \"" + Text + "\" in " + File).toStdString());
}

QString PdfInfo(const QString &File, const QString &Field) {
    const QString Report = QString::fromUtf8(RunPdfTool("pdfinfo", {File}));
    for (const QString &Line : Report.split('\n'))
        if (Line.startsWith(Field + ':')) return Line.mid(Field.size() + 1).trimmed();
    return {};
}

QImage PdfPicture(const QString &File, int Dpi, const QRect &Area) {
    QTemporaryDir Dir;
    // -f 1 -l 1 renders page one only, and -singlefile makes the output exactly "page.png", with
    // no page number in the name.
    QStringList Args{"-png", "-r", QString::number(Dpi), "-f", "1", "-l", "1", "-singlefile"};
    // The default null QRect keeps the whole page; otherwise -x, -y, -W and -H crop in pixels at
    // the chosen Dpi.
    if (!Area.isNull())
        Args << "-x" << QString::number(Area.x()) << "-y" << QString::number(Area.y()) << "-W"
             << QString::number(Area.width()) << "-H" << QString::number(Area.height());
    Args << File << Dir.filePath("page");
    RunPdfTool("pdftoppm", Args);
    QImage Picture(Dir.filePath("page.png"));
    if (Picture.isNull()) throw std::runtime_error("pdftoppm wrote no picture");
    // Converting to RGB32 gives pixel comparisons one format whatever format the PNG loads as.
    return Picture.convertToFormat(QImage::Format_RGB32);
}

QString QpdfCheck(const QString &File) {
    // A failed check makes qpdf exit non-zero, which RunPdfTool turns into an exception.
    return QString::fromUtf8(RunPdfTool("qpdf", {"--check", File}));
}
