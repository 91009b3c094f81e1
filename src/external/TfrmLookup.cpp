/*
 * Runs the lookup window, where rows read from the host's source fill a TLookupRows model shown in
 * a TLookupList. When a row becomes current it is measured into a box, turned into a node record
 * and put on the clipboard, which Add, dragging and the copy key then use. Button, header and row
 * actions run inside host_.RunCommand. The creating_ and filling_ flags stop stored-layout
 * application and list refills from writing settings or counting as clicks. Bounds and column
 * widths are written to the user's settings, and the buttons are placed by hand on every resize.
 */
#include "external/TfrmLookup.h"

#include <algorithm>

#include <QCloseEvent>
#include <QDrag>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMimeData>
#include <QScreen>
#include <QVBoxLayout>

#include "chart/model/NodeDisplayText.h"
#include "chart/widget/TdxRankloom.h"
#include "external/AutoGen.h"
#include "external/LookupSources.h"
#include "external/TLookupHost.h"
#include "external/TLookupList.h"
#include "external/TLookupRows.h"
#include "platform/ClipboardText.h"
#include "platform/NodeTextCodec.h"
#include "platform/ScopeGuard.h"
#include "platform/UserSettings.h"

namespace {
// These are the settings keys of the column widths, in column order, and both ReadLayout and
// WriteColumns index them 0 to 3.
const char *const kColumnNames[] = {UserSettings::LookupColumn1, UserSettings::LookupColumn2,
                                    UserSettings::LookupColumn3, UserSettings::LookupColumn4};

constexpr int kButtonWidth = 60, kButtonGap = 6, kRightMargin = 12;
// Where four buttons of 60 do not fit, each is as narrow as its caption allows, with less
// room between them and at the left edge.
constexpr int kNarrowGap = 2, kNarrowLeft = 4;

// The caption's text width plus 6, never more than the roomy 60: for example, a caption measuring
// 30 gives 36.
int CaptionWidth(const QPushButton *B) {
    return std::min(kButtonWidth, B->fontMetrics().horizontalAdvance(B->text()) + 6);
}

QPushButton *FlatButton(QWidget *Panel, const QString &Caption, const QString &Hint) {
    auto *B = new QPushButton(Caption, Panel);
    B->setFlat(true);
    B->resize(60, 17);
    B->setFocusPolicy(Qt::NoFocus);
    if (!Hint.isEmpty()) B->setToolTip(Hint);
    return B;
}
} // namespace

TfrmLookup::TfrmLookup(TLookupHost &Host, QWidget *Parent)
    : QWidget(Parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint),
      host_(Host) {
    setWindowTitle("Lookup List");
    QFont Small("MS Sans Serif");
    Small.setPixelSize(11);
    setFont(Small);

    auto *Column = new QVBoxLayout(this);
    Column->setContentsMargins(0, 0, 0, 0);
    Column->setSpacing(0);
    ListBox = new TLookupList(this);
    Rows = new TLookupRows(this);
    ListBox->setModel(Rows);
    Hdr = ListBox->horizontalHeader();
    for (int I = 0; I < TLookupRows::Columns; ++I)
        Hdr->resizeSection(I, 100);
    panel_ = new QWidget(this);
    panel_->setFixedHeight(21);
    Column->addWidget(ListBox, 1);
    Column->addWidget(panel_);
    sb1 = FlatButton(panel_, "Add", "Add to selected Node");
    sb2 = FlatButton(panel_, "Replace", "Replace selected Node");
    sb3 = FlatButton(panel_, "AutoGen", {});
    sb4 = FlatButton(panel_, "Close", "Close Window");
    for (QPushButton *B : {sb1, sb2, sb3})
        B->setEnabled(false);
    // Four buttons of 60 need more than the smallest window's 200: there they narrow to their
    // captions, and the window never gets narrower than those need.
    int Narrowest = kNarrowLeft + 3 * kNarrowGap + kRightMargin;
    for (const QPushButton *B : {sb1, sb2, sb3, sb4})
        Narrowest += CaptionWidth(B);
    setMinimumSize(std::max(200, Narrowest), 100);

    // Wraps a member command so that each button runs it inside host_.RunCommand, as the header
    // and row handlers do.
    auto Command = [this](void (TfrmLookup::*Run)()) {
        return [this, Run] { host_.RunCommand([&] { (this->*Run)(); }); };
    };
    connect(sb1, &QPushButton::clicked, this, Command(&TfrmLookup::sb1Click));
    connect(sb2, &QPushButton::clicked, this, Command(&TfrmLookup::sb2Click));
    connect(sb3, &QPushButton::clicked, this, Command(&TfrmLookup::AutoCreate));
    connect(sb4, &QPushButton::clicked, this, Command(&TfrmLookup::sb4Click));
    connect(Hdr, &QHeaderView::sectionClicked, this,
            [this](int Section) { host_.RunCommand([&] { HeaderClick(Section); }); });
    connect(Hdr, &QHeaderView::sectionResized, this, [this] {
        // Section resizes made while ReadLayout applies the stored widths are not written back to
        // the settings.
        if (creating_) return;
        WriteColumns();
        ListBox->viewport()->update();
    });
    // A row becomes current by a click or by the keyboard; either prepares its record.
    connect(ListBox->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &Now) {
                // Selection moves made by FillList, or by ListBoxClick itself, set filling_, so
                // they neither repeat the click work nor count as the user's choice.
                if (filling_ || !Now.isValid()) return;
                host_.RunCommand([&] { ListBoxClick(Now.row()); });
            });
    // A click on the row that is already current leaves the current row unchanged, so this handler
    // covers that case. A click on another row runs ListBoxClick through both signals.
    connect(ListBox, &QAbstractItemView::clicked, this, [this](const QModelIndex &At) {
        if (At.isValid()) host_.RunCommand([&] { ListBoxClick(At.row()); });
    });
    ListBox->StartDrag = [this] { StartRowDrag(); };
    // The copy key redoes the click work for the current row, which rewrites the clipboard with
    // that row's record. With no current row, ListBoxClick rejects the -1.
    ListBox->CopyRow = [this] { host_.RunCommand([&] { ListBoxClick(CurrentRow()); }); };

    // Creation: top right of the screen, then the stored layout; the opener fills the list.
    resize(410, 218);
    if (QScreen *Screen = QGuiApplication::primaryScreen())
        move(Screen->geometry().width() - width() - 20, 20);
    const QStringList People = {"Last", "First", "Title", "Assignment"};
    const QStringList Firms = {"Firm", "Specialty", "Location", "Worked"};
    Rows->SetCaptions(host_.FirmsMode() ? Firms : People);
    ReadLayout();
}

TfrmLookup::~TfrmLookup() {
    // The window may be destroyed while it is active and the chart is armed for drops, so the
    // chart is disarmed here.
    host_.ArmLookupDrop(false);
}

void TfrmLookup::ReadLayout() {
    const ValueScope<bool> Creating(creating_, true);
    UserSettings Key;
    if (Key.Exists()) {
        QRect Bounds = geometry();
        Bounds.moveTop(Key.ReadInteger(UserSettings::LookupTop, Bounds.top()));
        Bounds.moveLeft(Key.ReadInteger(UserSettings::LookupLeft, Bounds.left()));
        Bounds.setHeight(Key.ReadInteger(UserSettings::LookupHeight, Bounds.height()));
        Bounds.setWidth(Key.ReadInteger(UserSettings::LookupWidth, Bounds.width()));
        resize(Bounds.size());
        move(Bounds.topLeft());
        for (int I = 0; I < 4; ++I)
            Hdr->resizeSection(I,
                               std::max(0, Key.ReadInteger(kColumnNames[I], Hdr->sectionSize(I))));
        // A stored sort column outside 0 to 3 is clamped, so 7 becomes 3 and -2 becomes 0.
        sortColumn_ = std::clamp(Key.ReadInteger(UserSettings::LookupIndex, 0), 0, 3);
    }
    // A window stored off the screen to the left or top comes back to the edge.
    move(std::max(0, x()), std::max(0, y()));
}

void TfrmLookup::WriteBounds() {
    UserSettings Key;
    Key.WriteInteger(UserSettings::LookupTop, y());
    Key.WriteInteger(UserSettings::LookupLeft, x());
    Key.WriteInteger(UserSettings::LookupHeight, height());
    Key.WriteInteger(UserSettings::LookupWidth, width());
}

void TfrmLookup::WriteColumns() {
    UserSettings Key;
    for (int I = 0; I < 4; ++I)
        Key.WriteInteger(kColumnNames[I], Hdr->sectionSize(I));
}

void TfrmLookup::FillList(int SortColumn) {
    // filling_ keeps the model reset and the first-row selection from counting as a row click, so
    // a refill does not rewrite the clipboard.
    const ValueScope<bool> Filling(filling_, true);
    QStringList Read;
    // Rows read before a failure stay in the list.
    const ScopeGuard Show([&] {
        Rows->SetRows(Read);
        if (!Read.isEmpty()) ListBox->setCurrentIndex(Rows->index(0, 0));
    });
    LookupSources::FillList(host_, SortColumn, Read);
}

int TfrmLookup::RowCount() const {
    return Rows->rowCount();
}

QString TfrmLookup::Row(int Index) const {
    return Rows->Row(Index);
}

int TfrmLookup::CurrentRow() const {
    return ListBox->currentIndex().isValid() ? ListBox->currentIndex().row() : -1;
}

QStringList TfrmLookup::Captions() const {
    return Rows->Captions();
}

// People use value 1 then value 0 as the name and values 2 to 4 as lines, while firms use value 0
// as the name and values 1 and 2 as lines. Empty lines add neither height nor text. For example, a
// name plus two non-empty lines at a font height of 13 gives Height 39 + 16 = 55, and Width is the
// widest line plus 24.
TfrmLookup::TBox TfrmLookup::MeasureBox(const LookupRow::Values &V, bool Firm, const QFont &Font) {
    const QFontMetrics Metrics(Font);
    QString Name;
    QString Lines[3];
    if (Firm) {
        Name = V[0];
        Lines[0] = V[1];
        Lines[1] = V[2];
    } else {
        Name = V[1] + " " + V[0];
        Lines[0] = V[2];
        Lines[1] = V[3];
        Lines[2] = V[4];
    }
    TBox Box;
    Box.Text = Name;
    int Widest = Metrics.horizontalAdvance(Name);
    int Height = Metrics.height();
    for (const QString &Line : Lines) {
        Widest = std::max(Widest, Metrics.horizontalAdvance(Line));
        if (Line.isEmpty()) continue;
        Height += Metrics.height();
        Box.Text += "\r\n" + Line;
    }
    Box.Text = NodeTextAsStored(Box.Text);
    Box.Width = Widest + 24;
    Box.Height = Height + 16;
    return Box;
}

QString TfrmLookup::NodeRecord(const TBox &Box) {
    // A quote inside the text is written doubled, as the record reader expects; a lone one
    // (O'Neill) would end the text early and spoil the fields after it.
    QString Text = Box.Text;
    Text.replace("'", "''");
    return "Rankloom;3;" + QString::number(Box.Width) + ";" + QString::number(Box.Height) +
           ";clWhite;0;'" + Text + "';-1;1;1;";
}

void TfrmLookup::ListBoxClick(int Row) {
    if (Row < 0 || Row >= RowCount()) return;
    // The current row is moved with filling_ set, so the currentRowChanged handler does not call
    // ListBoxClick a second time.
    if (CurrentRow() != Row) {
        const ValueScope<bool> Quiet(filling_, true);
        ListBox->setCurrentIndex(Rows->index(Row, 0));
    }
    const TBox Box =
        MeasureBox(LookupRow::Split(this->Row(Row)), host_.FirmsMode(), host_.MeasureFont());
    ClipboardText::Clear();
    ClipboardText::SetText(NodeRecord(Box));
    dragArmed_ = true;
    ListBox->DragAllowed = true;
    sb1->setEnabled(true);
    sb2->setEnabled(host_.Chart().Count() > 0);
    // Generation reads the external link's manager relation, which the suite's lists do
    // not have.
    sb3->setEnabled(!host_.SuiteMode() && host_.Link().HasHierarchy());
}

void TfrmLookup::sb1Click() {
    host_.PasteFromClipboard();
}

void TfrmLookup::sb2Click() {
    TdxOcNode *Node = host_.Chart().Selected();
    const int Row = CurrentRow();
    if (!Node || Row < 0) return;
    const TBox Box = MeasureBox(LookupRow::Split(this->Row(Row)), false, host_.MeasureFont());
    // Width and height are clamped into the 16-bit range the node setters take, so 70000 is stored
    // as 65535.
    Node->SetWidth(static_cast<uint16_t>(std::clamp(Box.Width, 0, 65535)));
    Node->SetHeight(static_cast<uint16_t>(std::clamp(Box.Height, 0, 65535)));
    Node->AssignText(EncodeNodeText(Box.Text));
    sb1->setEnabled(false);
    sb2->setEnabled(false);
    host_.ChartEdited();
}

void TfrmLookup::AutoCreate() {
    const int Row = CurrentRow();
    if (Row < 0) return;
    // When generation succeeds, the window hides and is freed later; when it fails, the window
    // stays open.
    if (AutoGen::Run(host_, this->Row(Row))) {
        hide();
        deleteLater();
    }
}

void TfrmLookup::sb4Click() {
    hide();
}

void TfrmLookup::HeaderClick(int Section) {
    // Only sections 0 to 3 with a non-empty caption sort the list, and the chosen column is stored
    // before the list is refilled.
    if (Section < 0 || Section > 3 || Rows->Captions().value(Section).isEmpty()) return;
    UserSettings().WriteInteger(UserSettings::LookupIndex, Section);
    sortColumn_ = Section;
    FillList(Section);
}

void TfrmLookup::RowDropped() {
    sb1->setEnabled(false);
    sb2->setEnabled(false);
}

void TfrmLookup::StartRowDrag() {
    auto *Drag = new QDrag(ListBox);
    auto *Data = new QMimeData;
    // The drag carries the clipboard's text, which is the record of the last clicked row rather
    // than the row under the cursor.
    Data->setText(ClipboardText::AsText());
    Drag->setMimeData(Data);
    // The chart takes the drop while a row is dragged, whichever window the platform
    // considers active meanwhile.
    host_.ArmLookupDrop(true);
    // exec blocks until the drop ends. Afterwards the chart stays armed only while this window is
    // still active, which matches changeEvent.
    Drag->exec(Qt::CopyAction);
    if (!isActiveWindow()) host_.ArmLookupDrop(false);
}

void TfrmLookup::changeEvent(QEvent *Event) {
    QWidget::changeEvent(Event);
    if (Event->type() != QEvent::ActivationChange) return;
    // The bounds are written each time the window loses activation, so the stored bounds follow
    // the window without waiting for a hide or a close.
    if (isActiveWindow()) {
        host_.ArmLookupDrop(true);
    } else {
        WriteBounds();
        host_.ArmLookupDrop(false);
    }
}

void TfrmLookup::hideEvent(QHideEvent *Event) {
    WriteBounds();
    QWidget::hideEvent(Event);
}

void TfrmLookup::closeEvent(QCloseEvent *Event) {
    // The close box frees the window; "Close" only hides it.
    WriteBounds();
    Event->accept();
    deleteLater();
}

void TfrmLookup::resizeEvent(QResizeEvent *Event) {
    QWidget::resizeEvent(Event);
    LayOutButtons();
}

void TfrmLookup::LayOutButtons() {
    // Roomy needs a width of at least 4 + 4·60 + 3·6 + 12 = 274 pixels; narrower windows use
    // caption widths and 2-pixel gaps.
    const bool Roomy = width() >= kNarrowLeft + 4 * kButtonWidth + 3 * kButtonGap + kRightMargin;
    // The buttons are centred vertically in the 21-pixel panel, so with 17-pixel buttons Top is 2.
    const int Top = (panel_->height() - sb4->height()) / 2;
    // From the right: "Close", then each button left of the one after it.
    int Right = width() - kRightMargin;
    for (QPushButton *B : {sb4, sb3, sb2, sb1}) {
        B->resize(Roomy ? kButtonWidth : CaptionWidth(B), B->height());
        B->move(Right - B->width(), Top);
        Right = B->x() - (Roomy ? kButtonGap : kNarrowGap);
    }
}
