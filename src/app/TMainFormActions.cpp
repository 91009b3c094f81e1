/*
 * Builds every main-window QAction once, each owned by Owner, through a small chaining helper.
 * Make creates an action with its caption and project icon. The returned Made value then sets a
 * hint, shortcut, tag, checkable, disabled or hidden state, and converts back to a plain QAction
 * pointer for the member it is assigned to. Tags are kept as QAction data, so a shared handler can
 * tell BMP (1) from JPEG (2), or one shape (0 to 3) from another, by reading the action's data.
 */
#include "app/TMainFormActions.h"

#include <QAction>

#include "app/ProjectIcon.h"

namespace {

// Wraps one action so that setters chain; each setter returns the same Made, and the conversion
// operator hands the bare action to a QAction pointer member when the chain ends. It holds only
// the raw pointer; the action's QObject parent keeps it alive.
struct Made {
    QAction *A;
    Made &Hint(const QString &Text) {
        A->setToolTip(Text);
        return *this;
    }
    Made &Key(const QKeySequence &Keys) {
        A->setShortcut(Keys);
        return *this;
    }
    // The tag is stored as the action's data and can be read back through QAction::data(), so the
    // numbers given here are the ones any reader of the tag sees.
    Made &Tag(int Value) {
        A->setData(Value);
        return *this;
    }
    Made &Checkable() {
        A->setCheckable(true);
        return *this;
    }
    Made &Disabled() {
        A->setEnabled(false);
        return *this;
    }
    Made &Hidden() {
        A->setVisible(false);
        return *this;
    }
    operator QAction *() const { return A; }
};

} // namespace

TMainFormActions::TMainFormActions(QObject *Owner) {
    // Each action gets Owner as its QObject parent, so Owner deletes all of them; returning Made
    // by value copies just the pointer.
    auto Make = [Owner](const QString &Caption, const QString &Icon) {
        auto *A = new QAction(ProjectIcon(Icon), Caption, Owner);
        return Made{A};
    };

    NewChart = Make("New Chart", "chart-new").Hint("New Chart (Right-click for Open Dialog)");
    OpenChart = Make("Open Chart...", "chart-open");
    SaveChart =
        Make("Save Chart", "chart-save").Hint("Save Chart (Right-click for Save As...)").Disabled();
    SaveChartAs = Make("Save Chart As...", "chart-save-as");
    Print = Make("Print", "print").Hint("Print chart (right-click for setup)").Disabled();
    PrinterSetup = Make("Printer Setup", "printer-setup");
    Options = Make("Options", "options");
    Exit = Make("E&xit", "exit");
    MainWord = Make("Word", "export-word");
    MainBMP = Make("BMP", "export-bmp").Tag(1);
    MainJPEG = Make("JPEG", "export-jpeg").Tag(2);
    ExportWord = Make("Export to Word", "export-word").Disabled();
    ExportPDF = Make("Export to PDF", "export-pdf").Disabled();
    ExportBMP = Make("Export to BMP", "export-bmp").Tag(1).Disabled();
    ExportJPEG = Make("Export to JPEG", "export-jpeg").Tag(2).Disabled();
    DeleteChart = Make("Delete", "chart-delete").Disabled();

    AddNode = Make("Add Node", "node-add");
    AddChildNode = Make("Add Child Node", "node-add-child");
    // The menus show F2, the chart's own key for editing in place; the key acts in the chart,
    // so here it is bound to nothing but the action's own menu items and button.
    EditNode = Make("Edit Node", "node-edit").Key(Qt::Key_F2);
    // With Qt::WidgetShortcut, F2 fires the action only while a widget the action is added to has
    // focus, so an F2 pressed in the chart reaches the chart instead.
    EditNode->setShortcutContext(Qt::WidgetShortcut);
    CopyNode = Make("Copy Node", "node-copy");
    PasteNode = Make("Paste Node", "node-paste");
    DeleteNode = Make("Delete Node", "node-delete");
    ShapeRectangle = Make("Rectangle", "shape-rectangle").Tag(0);
    ShapeRoundRect = Make("Round Rect", "shape-round-rect").Tag(1);
    ShapeEllipse = Make("Ellipse", "shape-ellipse").Tag(2);
    ShapeDiamond = Make("Diamond", "shape-diamond").Tag(3);
    Properties = Make("Properties", "properties");
    PropertiesWindow = Make("Node Properties", "properties").Checkable();

    FullExpand = Make("Full Expand", "expand-all");
    FullCollapse = Make("Full Collapse", "collapse-all");
    Zoom = Make("Zoom", "zoom").Checkable();
    Rotated = Make("Rotated", "rotated").Checkable();
    Compact = Make("Compact layout", "compact").Checkable();
    Animated = Make("Animated", "animated").Checkable();
    ThreeD = Make("3D", "three-d").Checkable();

    // No picture: the menu bar would show it in place of the name.
    Help = new QAction("Help", Owner);

    CopyChartBMP = Make("Copy Chart (BMP)", "copy-chart-bmp")
                       .Hint("Copy the entire chart to the clipboard")
                       .Tag(1);
    CopyChartJPEG = Make("Copy Chart (JPEG)", "copy-chart-jpeg").Tag(2);
    MakeAssistant = Make("Make Assistant", "make-assistant");
    NodeProperties = Make("Node Properties", "properties");
    ContextOptions = Make("Options...", "options");
    ResumesLookup = Make("Resumes Lookup", "lookup-resumes").Key(Qt::Key_F2).Disabled();
    ExternalLookup = Make("External Lookup", "lookup-firms").Key(Qt::Key_F3).Disabled().Hidden();
    ExternalSetup = Make("External Setup", "external-setup").Key(Qt::Key_F4).Disabled().Hidden();
    LinkTo = Make("Link To...", "link").Key(Qt::Key_F5);
    Employees = Make("Employees", "employees").Tag(7).Disabled().Hidden();

    // The sample tags are 1, 3 and 4 as they stand; no sample here uses tag 2.
    SampleCompany = Make("Company", "sample").Tag(1);
    SampleUSGovernment = Make("US Government", "sample").Tag(3);
    SampleKorvan = Make("Korvan", "sample").Tag(4);
}
