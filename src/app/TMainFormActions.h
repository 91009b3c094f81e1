#pragma once

class QAction;
class QObject;

// Every command of the main window, made once: the tool bar, the main menu, the chart's
// context menu and the button menus all show these same actions, so a command is connected,
// enabled and checked in one place. Captions, hints, shortcuts and tags (QAction::data) are
// set here; TMainForm places the actions and connects the commands it owns. Actions whose
// command lives elsewhere start disabled and unconnected: the owner connects and enables them.
struct TMainFormActions {
    explicit TMainFormActions(QObject *Owner);

    // File menu. SaveChart also drives the tool bar's "Save" button: its enabled state is the
    // program's modified flag.
    QAction *NewChart, *OpenChart, *SaveChart, *SaveChartAs, *Print, *PrinterSetup, *Options, *Exit;
    // The File menu's Export submenu: "Word", "BMP" (tag 1), "JPEG" (tag 2).
    QAction *MainWord, *MainBMP, *MainJPEG;
    // The Export button's menu: "Export to Word", "Export to PDF", "Export to BMP" (tag 1),
    // "Export to JPEG" (tag 2).
    QAction *ExportWord, *ExportPDF, *ExportBMP, *ExportJPEG;
    // The tool bar's "Delete" button: deletes the chart file.
    QAction *DeleteChart;

    // Nodes menu and tool bar.
    QAction *AddNode, *AddChildNode, *EditNode, *CopyNode, *PasteNode, *DeleteNode;
    // Both "Shape" submenus; tags 0 to 3 are the node shapes.
    QAction *ShapeRectangle, *ShapeRoundRect, *ShapeEllipse, *ShapeDiamond;
    QAction *Properties;       // Nodes menu "Properties"
    QAction *PropertiesWindow; // the tool bar's toggle, checked while the window is open

    // Options menu, context menu and tool bar; Zoom, Rotated, Animated and ThreeD are check
    // items that show the chart's state.
    QAction *FullExpand, *FullCollapse, *Zoom, *Rotated, *Compact, *Animated, *ThreeD;

    QAction *Help; // the menu bar's "Help"

    // The chart's context menu.
    QAction *CopyChartBMP, *CopyChartJPEG; // tags 1 and 2
    QAction *MakeAssistant;                // reads "Make Normal" for an assistant
    QAction *NodeProperties, *ContextOptions;
    QAction *ResumesLookup;  // F2
    QAction *ExternalLookup; // F3, hidden; "Firms Lookup" in suite mode
    QAction *ExternalSetup;  // F4, hidden, no command
    QAction *LinkTo;         // F5
    QAction *Employees;      // hidden, tag 7

    // The Samples button's menu: "Company" (tag 1), "US Government" (tag 3), "Korvan" (tag 4).
    QAction *SampleCompany, *SampleUSGovernment, *SampleKorvan;
};
