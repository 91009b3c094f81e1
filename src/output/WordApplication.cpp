/*
 * Emulates a word processor's automation interface in memory. WordApplication answers the
 * top-level names and hands out WordPart objects, each a kind plus an index over one shared State,
 * so every part reads and writes the same document, selection and defaults. A part holds a shape's
 * index rather than a reference and looks the shape up on each access, so it stays usable after
 * later shapes are appended. Names with no model, such as window and command-bar settings, are
 * kept in a property map as given and read back as 0 when never set. Activating the visible
 * application once a document exists writes that document through DocxWriter and opens it.
 */
#include "output/WordApplication.h"

#include <map>

#include <QRegularExpression>

#include "formats/DocxDocument.h"
#include "formats/DocxWriter.h"
#include "platform/AutomationRegistry.h"
#include "platform/Prompts.h"
#include "platform/WinColor.h"

// Shared by the application and every part it hands out. Documents.Add replaces Document and
// resets Selected, but keeps both sets of defaults.
struct WordApplication::State {
    QPalette Palette;
    bool HasDocument = false;
    DocxDocument Document;
    int Selected = -1; // the shape the selection is in; -1: the document's text
    // What new shapes look like; SetShapesDefaultProperties copies the selected one here.
    DocxShape ShapeDefaults;
    DocxShape TextDefaults;                 // the text format where no shape is selected
    std::map<QString, QVariant> Properties; // window state and the like, kept as given

    // The target of Font and ParagraphFormat. It is the selected shape when Selected names an
    // existing one, otherwise TextDefaults, so formatting set with nothing selected becomes the
    // format later text boxes copy.
    DocxShape &Format() {
        if (Selected >= 0 && Selected < int(Document.Shapes.size()))
            return Document.Shapes[size_t(Selected)];
        return TextDefaults;
    }
    // Indices here are 0-based. An index outside the current shapes, including -1 for no
    // selection, raises the collection error instead of reaching the vector.
    DocxShape &Shape(int Index) {
        if (Index < 0 || Index >= int(Document.Shapes.size()))
            throw EOleError("The requested member of the collection does not exist.");
        return Document.Shapes[size_t(Index)];
    }
};

namespace {
using State = WordApplication::State;

// Accepts anything QVariant can turn into a double, numeric strings included. Anything else, such
// as the invalid QVariant from a missing argument, raises Type mismatch.
double Number(const QVariant &V) {
    bool Ok = false;
    const double D = V.toDouble(&Ok);
    if (!Ok) throw EOleError("Type mismatch.");
    return D;
}
// Truth values arrive as booleans or as the numbers -1 and 0.
bool Truth(const QVariant &V) {
    if (V.typeId() == QMetaType::Bool) return V.toBool();
    return Number(V) != 0;
}
// The reverse of Truth: true is reported as -1 and false as 0.
QVariant MsoBool(bool B) {
    return B ? -1 : 0;
}

// One object reached from the application: a collection, a shape, a format.
class WordPart : public AutomationObject {
public:
    // The kind decides which names Get, Put and Call answer. The index is the shape for Shape,
    // ShapeRange, Line, Fill, Shadow and TextFrame, the control number for Control, and 0 or 1 for
    // CommandBar.
    enum Kind {
        Documents,
        Document,
        PageSetup,
        Shapes,
        Shape,
        Selection,
        ShapeRange,
        Line,
        Fill,
        Shadow,
        TextFrame,
        Font,
        ParagraphFormat,
        Window,
        View,
        Zoom,
        CommandBar,
        Control,
        Browser
    };
    WordPart(std::shared_ptr<State> S, Kind K, int Index = -1)
        : s_(std::move(S)), kind_(K), index_(Index) {}

    QVariant Get(const QString &Name, const QVariantList &Args) override;
    void Put(const QString &Name, const QVariant &Value) override;
    QVariant Call(const QString &Name, const QVariantList &Args) override;

private:
    // Each call makes a fresh part over the same state. Parts are not cached, so two reads of one
    // name give distinct objects that still agree.
    QVariant Part(Kind K, int Index = -1) const {
        return ToVariant(std::make_shared<WordPart>(s_, K, Index));
    }
    QVariant Stored(const QString &Name) const {
        const auto Found = s_->Properties.find(Key(Name));
        return Found == s_->Properties.end() ? QVariant(0) : Found->second;
    }
    // The key carries kind and index, so the same name on different parts is kept apart; for
    // example Visible on CommandBars("Drawing") is stored as 16.1.visible. Application-level keys
    // contain no dots, so they never meet these.
    QString Key(const QString &Name) const {
        return QString::number(kind_) + '.' + QString::number(index_) + '.' + Name.toLower();
    }
    QVariant AddShape(DocxShape::Kind What, const QVariantList &Args);

    std::shared_ptr<State> s_;
    Kind kind_;
    int index_;
};

// Only four autoshape types are mapped, and any other number raises an error naming it. Because
// Call evaluates this as an argument, the error comes before AddShape looks at the document.
DocxShape::Kind AutoShape(int Type) {
    switch (Type) {
    case 1:
        return DocxShape::Rectangle;
    case 5:
        return DocxShape::RoundRect;
    case 9:
        return DocxShape::Ellipse;
    case 4:
        return DocxShape::Diamond;
    default:
        throw EOleError(
            QStringLiteral("The shape type %1 is not available.").arg(Type).toStdString());
    }
}

// A new shape starts as a copy of ShapeDefaults, with its kind set and any copied text dropped. It
// is appended and returned as a Shape part for its 0-based position.
QVariant WordPart::AddShape(DocxShape::Kind What, const QVariantList &Args) {
    if (!s_->HasDocument)
        throw EOleError("This command is not available because no document is open.");
    DocxShape S = s_->ShapeDefaults;
    S.What = What;
    S.Paragraphs.clear();
    if (What == DocxShape::Line) {
        // AddLine takes two end points. For (100, 50, 20, 80) the frame is left 20, top 50, width
        // 80, height 30, with FlipX set because the line runs right to left and FlipY clear.
        if (Args.size() < 4) throw EOleError("Argument not optional.");
        const double X1 = Number(Args[0]), Y1 = Number(Args[1]);
        const double X2 = Number(Args[2]), Y2 = Number(Args[3]);
        S.Frame = QRectF(std::min(X1, X2), std::min(Y1, Y2), std::abs(X2 - X1), std::abs(Y2 - Y1));
        S.FlipX = X2 < X1;
        S.FlipY = Y2 < Y1;
        // A line is always drawn and never shadowed, whatever the defaults say.
        S.LineVisible = true;
        S.Shadow = false;
    } else {
        // The other shapes take a kind selector first, then left, top, width and height. The first
        // argument is not read here.
        if (Args.size() < 5) throw EOleError("Argument not optional.");
        S.Frame = QRectF(Number(Args[1]), Number(Args[2]), Number(Args[3]), Number(Args[4]));
        if (What == DocxShape::TextBox) {
            // A new text box comes with Word's own text frame and the current text format.
            const DocxShape &T = s_->TextDefaults;
            S.FontName = T.FontName;
            S.FontSize = T.FontSize;
            S.Bold = T.Bold;
            S.Italic = T.Italic;
            S.Underline = T.Underline;
            S.SmallCaps = T.SmallCaps;
            S.AllCaps = T.AllCaps;
            S.Alignment = T.Alignment;
            // Text boxes get fixed inner margins, whatever the defaults hold.
            S.MarginLeft = S.MarginRight = 7.2;
            S.MarginTop = S.MarginBottom = 3.6;
        }
    }
    s_->Document.Shapes.push_back(S);
    return Part(Shape, int(s_->Document.Shapes.size()) - 1);
}

// Returns the named property of this part. Names compare through SameName, and a name not handled
// for the kind falls through to Unknown.
QVariant WordPart::Get(const QString &Name, const QVariantList &Args) {
    auto Is = [&Name](const char *N) { return SameName(Name, QString::fromLatin1(N)); };
    switch (kind_) {
    case Documents:
        // At most one document exists, so Count is 1 or 0.
        if (Is("Count")) return s_->HasDocument ? 1 : 0;
        break;
    case Document:
        if (Is("PageSetup")) return Part(PageSetup);
        if (Is("Shapes")) return Part(Shapes);
        break;
    case PageSetup: {
        const DocxDocument &D = s_->Document;
        if (Is("TopMargin")) return D.TopMargin;
        if (Is("BottomMargin")) return D.BottomMargin;
        if (Is("LeftMargin")) return D.LeftMargin;
        if (Is("RightMargin")) return D.RightMargin;
        if (Is("PageWidth")) return D.PageWidth;
        if (Is("PageHeight")) return D.PageHeight;
        // Reads 1 for landscape and 0 for portrait, and Put treats any nonzero number as
        // landscape.
        if (Is("Orientation")) return D.Landscape ? 1 : 0;
        break;
    }
    case Shapes:
        if (Is("Count")) return int(s_->Document.Shapes.size());
        // Item is 1-based: Item(1) is checked against the shapes and returned as index 0, while
        // Item(0) or one past Count raises the collection error.
        if (Is("Item") && !Args.isEmpty()) {
            s_->Shape(Args[0].toInt() - 1);
            return Part(Shape, Args[0].toInt() - 1);
        }
        break;
    case Selection:
        // The range is bound to the shape selected at this moment, and selecting another shape
        // later does not move it. With nothing selected (-1), its members raise the collection
        // error.
        if (Is("ShapeRange")) return Part(ShapeRange, s_->Selected);
        if (Is("Font")) return Part(Font);
        if (Is("ParagraphFormat")) return Part(ParagraphFormat);
        break;
    case Shape:
    case ShapeRange:
        if (Is("Line")) return Part(Line, index_);
        if (Is("Fill")) return Part(Fill, index_);
        if (Is("Shadow")) return Part(Shadow, index_);
        if (Is("TextFrame")) return Part(TextFrame, index_);
        if (Is("Left")) return s_->Shape(index_).Frame.left();
        if (Is("Top")) return s_->Shape(index_).Frame.top();
        if (Is("Width")) return s_->Shape(index_).Frame.width();
        if (Is("Height")) return s_->Shape(index_).Frame.height();
        break;
    case Line: {
        const DocxShape &S = s_->Shape(index_);
        if (Is("Visible")) return MsoBool(S.LineVisible);
        if (Is("Weight")) return S.LineWeight;
        if (Is("Style")) return S.LineStyle;
        if (Is("DashStyle")) return S.DashStyle;
        break;
    }
    case Fill: {
        const DocxShape &S = s_->Shape(index_);
        if (Is("Visible")) return MsoBool(S.FillVisible);
        // The colour goes back as an integer TColor built from the stored QColor.
        if (Is("ForeColor")) return int(FromQColor(S.Fill));
        break;
    }
    case Shadow: {
        const DocxShape &S = s_->Shape(index_);
        if (Is("Visible")) return MsoBool(S.Shadow);
        if (Is("OffsetX")) return S.ShadowX;
        if (Is("OffsetY")) return S.ShadowY;
        // Type has no model of its own and reads back whatever Put stored, or 0.
        if (Is("Type")) return Stored(Name);
        break;
    }
    case TextFrame: {
        const DocxShape &S = s_->Shape(index_);
        if (Is("MarginLeft")) return S.MarginLeft;
        if (Is("MarginRight")) return S.MarginRight;
        if (Is("MarginTop")) return S.MarginTop;
        if (Is("MarginBottom")) return S.MarginBottom;
        break;
    }
    case Font: {
        const DocxShape &F = s_->Format();
        if (Is("Name")) return F.FontName;
        if (Is("Size")) return F.FontSize;
        if (Is("Bold")) return MsoBool(F.Bold);
        if (Is("Italic")) return MsoBool(F.Italic);
        // Underline reads as 1 or 0, not -1 like the other font flags.
        if (Is("Underline")) return F.Underline ? 1 : 0;
        if (Is("SmallCaps")) return MsoBool(F.SmallCaps);
        if (Is("AllCaps")) return MsoBool(F.AllCaps);
        break;
    }
    case ParagraphFormat:
        if (Is("Alignment")) return s_->Format().Alignment;
        break;
    case Window:
        if (Is("View")) return Part(View);
        break;
    case View:
        if (Is("Zoom")) return Part(Zoom);
        break;
    case CommandBar:
        // The first argument of Controls becomes the control's index, so each numbered control
        // keeps its own stored values.
        if (Is("Controls")) return Part(Control, Args.value(0).toInt());
        if (Is("Visible")) return Stored(Name);
        break;
    case Zoom:
    case Control:
    case Browser:
        // These parts have no model: every property reads from the map, and reads 0 when never
        // written.
        return Stored(Name);
    }
    Unknown(QStringLiteral("property"), Name);
}

// Writes the named property, holding values to the ranges below. Kinds with no writable names,
// such as Document or Selection, go to Unknown.
void WordPart::Put(const QString &Name, const QVariant &Value) {
    auto Is = [&Name](const char *N) { return SameName(Name, QString::fromLatin1(N)); };
    switch (kind_) {
    case PageSetup: {
        DocxDocument &D = s_->Document;
        if (Is("TopMargin")) return void(D.TopMargin = Number(Value));
        if (Is("BottomMargin")) return void(D.BottomMargin = Number(Value));
        if (Is("LeftMargin")) return void(D.LeftMargin = Number(Value));
        if (Is("RightMargin")) return void(D.RightMargin = Number(Value));
        // A page is at least an inch and at most 22 inches each way, as Word keeps it.
        if (Is("PageWidth")) return void(D.PageWidth = std::clamp(Number(Value), 72.0, 22 * 72.0));
        if (Is("PageHeight"))
            return void(D.PageHeight = std::clamp(Number(Value), 72.0, 22 * 72.0));
        if (Is("Orientation")) return void(D.Landscape = Number(Value) != 0);
        break;
    }
    case Line: {
        DocxShape &S = s_->Shape(index_);
        if (Is("Visible")) return void(S.LineVisible = Truth(Value));
        // Weight is held between 0 and 1584 points, so 2000 is stored as 1584.
        if (Is("Weight")) return void(S.LineWeight = std::clamp(Number(Value), 0.0, 1584.0));
        if (Is("Style")) return void(S.LineStyle = int(Number(Value)));
        if (Is("DashStyle")) return void(S.DashStyle = int(Number(Value)));
        break;
    }
    case Fill: {
        DocxShape &S = s_->Shape(index_);
        if (Is("Visible")) return void(S.FillVisible = Truth(Value));
        if (Is("ForeColor"))
            return void(S.Fill = ToQColor(TColor(qint64(Number(Value))), s_->Palette));
        break;
    }
    case Shadow: {
        DocxShape &S = s_->Shape(index_);
        if (Is("Visible")) return void(S.Shadow = Truth(Value));
        if (Is("OffsetX")) return void(S.ShadowX = Number(Value));
        if (Is("OffsetY")) return void(S.ShadowY = Number(Value));
        if (Is("Type")) {
            // Every preset is an offset shadow down and to the right here.
            S.Shadow = Number(Value) != 0;
            S.ShadowX = S.ShadowY = 6;
            // The preset number is also stored so that Get returns it. OffsetX or OffsetY written
            // later override the 6-point offsets.
            s_->Properties[Key(Name)] = Value;
            return;
        }
        break;
    }
    case TextFrame: {
        DocxShape &S = s_->Shape(index_);
        // The value is converted before the name is checked, so a non-numeric value raises Type
        // mismatch for any name here. Negative margins become 0.
        const double V = std::max(0.0, Number(Value));
        if (Is("MarginLeft")) return void(S.MarginLeft = V);
        if (Is("MarginRight")) return void(S.MarginRight = V);
        if (Is("MarginTop")) return void(S.MarginTop = V);
        if (Is("MarginBottom")) return void(S.MarginBottom = V);
        break;
    }
    case Font: {
        // Writes go to the selected shape or, with nothing selected, to TextDefaults, which new
        // text boxes copy.
        DocxShape &F = s_->Format();
        if (Is("Name")) return void(F.FontName = Value.toString());
        // Size is held between 1 and 1638 points.
        if (Is("Size")) return void(F.FontSize = std::clamp(Number(Value), 1.0, 1638.0));
        if (Is("Bold")) return void(F.Bold = Truth(Value));
        if (Is("Italic")) return void(F.Italic = Truth(Value));
        if (Is("Underline")) return void(F.Underline = Truth(Value));
        if (Is("SmallCaps")) return void(F.SmallCaps = Truth(Value));
        if (Is("AllCaps")) return void(F.AllCaps = Truth(Value));
        break;
    }
    case ParagraphFormat:
        if (Is("Alignment")) return void(s_->Format().Alignment = int(Number(Value)));
        break;
    case Zoom:
    case CommandBar:
    case Control:
    case Browser:
        // Anything written to these parts is kept as given under the part's key, with no check of
        // the name.
        s_->Properties[Key(Name)] = Value;
        return;
    default:
        break;
    }
    Unknown(QStringLiteral("property"), Name);
}

// Runs the named method. As with Get and Put, a name not handled for the kind goes to Unknown.
QVariant WordPart::Call(const QString &Name, const QVariantList &Args) {
    auto Is = [&Name](const char *N) { return SameName(Name, QString::fromLatin1(N)); };
    switch (kind_) {
    case Documents:
        // Add starts an empty document, replacing any earlier one, and clears the selection. The
        // shape and text defaults carry over.
        if (Is("Add")) {
            s_->HasDocument = true;
            s_->Document = DocxDocument();
            s_->Selected = -1;
            return Part(Document);
        }
        break;
    case Shapes:
        if (Is("AddLine")) return AddShape(DocxShape::Line, Args);
        // The first argument picks the autoshape type. A missing one raises Type mismatch, and an
        // unmapped one raises the shape-type error.
        if (Is("AddShape")) return AddShape(AutoShape(int(Number(Args.value(0)))), Args);
        if (Is("AddTextBox")) return AddShape(DocxShape::TextBox, Args);
        break;
    case Shape:
        if (Is("Select")) {
            // The index is checked first, so a missing shape raises the error and leaves the
            // selection as it was.
            s_->Shape(index_);
            s_->Selected = index_;
            return {};
        }
        break;
    case ShapeRange:
        // Only the line, fill and shadow settings become the defaults. The shape's frame, kind,
        // text and font are not copied.
        if (Is("SetShapesDefaultProperties")) {
            const DocxShape &S = s_->Shape(index_);
            DocxShape &D = s_->ShapeDefaults;
            D.LineVisible = S.LineVisible;
            D.LineWeight = S.LineWeight;
            D.LineStyle = S.LineStyle;
            D.DashStyle = S.DashStyle;
            D.FillVisible = S.FillVisible;
            D.Fill = S.Fill;
            D.Shadow = S.Shadow;
            D.ShadowX = S.ShadowX;
            D.ShadowY = S.ShadowY;
            return {};
        }
        break;
    case Fill:
        if (Is("Solid")) {
            s_->Shape(index_).FillVisible = true;
            return {};
        }
        break;
    case Shadow:
        if (Is("IncrementOffsetX") || Is("IncrementOffsetY")) {
            DocxShape &S = s_->Shape(index_);
            (Is("IncrementOffsetX") ? S.ShadowX : S.ShadowY) += Number(Args.value(0));
            return {};
        }
        break;
    case Selection:
        if (Is("TypeText")) {
            // Typing goes into the selected text box; a line break starts a new paragraph.
            DocxShape *Box = nullptr;
            if (s_->Selected >= 0 && s_->Shape(s_->Selected).What == DocxShape::TextBox)
                Box = &s_->Shape(s_->Selected);
            if (!Box) return {}; // text typed into the page itself is not kept
            static const QRegularExpression Breaks(QStringLiteral("\r\n|\r|\n|\v"));
            // The text is split at any line-break form, and the first piece joins the last
            // paragraph. Typing "A\nB" into an empty box gives paragraphs A and B; typing C after
            // that gives A and BC.
            const QStringList Lines = Args.value(0).toString().split(Breaks);
            if (Box->Paragraphs.isEmpty()) Box->Paragraphs << QString();
            Box->Paragraphs.last() += Lines.first();
            for (qsizetype I = 1; I < Lines.size(); ++I)
                Box->Paragraphs << Lines[I];
            return {};
        }
        // WholeStory changes nothing, and later formatting applies wherever Format already points.
        if (Is("WholeStory")) return {};
        if (Is("HomeKey")) {
            // HomeKey returns the selection to the document text, so later Font writes go to
            // TextDefaults.
            s_->Selected = -1;
            return {};
        }
        break;
    case Control:
        if (Is("Execute")) return {};
        break;
    case Browser:
        if (Is("Previous") || Is("Next")) return {};
        break;
    default:
        break;
    }
    Unknown(QStringLiteral("method"), Name);
}
} // namespace

// The palette is kept for converting fill colours. state_ is created here and shared with every
// part the application hands out.
WordApplication::WordApplication(Output Where, const QPalette &Palette)
    : output_(std::move(Where)), state_(std::make_shared<State>()) {
    state_->Palette = Palette;
}

WordApplication::~WordApplication() = default;

// Null until Documents.Add has run; after that the pointer is into the shared state.
const DocxDocument *WordApplication::Document() const {
    return state_->HasDocument ? &state_->Document : nullptr;
}

// Top-level names. Parts made here carry the application's state, so the whole object tree works
// on one document.
QVariant WordApplication::Get(const QString &Name, const QVariantList &Args) {
    auto Is = [&Name](const char *N) { return SameName(Name, QString::fromLatin1(N)); };
    auto Part = [this](WordPart::Kind K, int Index = -1) {
        return ToVariant(std::make_shared<WordPart>(state_, K, Index));
    };
    if (Is("Documents")) return Part(WordPart::Documents);
    // ActiveDocument fails without a document, unlike Documents, which is always reachable.
    if (Is("ActiveDocument")) {
        if (!state_->HasDocument)
            throw EOleError("This command is not available because no document is open.");
        return Part(WordPart::Document);
    }
    if (Is("Selection")) return Part(WordPart::Selection);
    if (Is("ActiveWindow")) return Part(WordPart::Window);
    // Any argument, such as the bar name Drawing, gives index 1, and none gives 0. The name itself
    // is not kept, so every named bar shares one set of stored values.
    if (Is("CommandBars")) return Part(WordPart::CommandBar, Args.isEmpty() ? 0 : 1);
    if (Is("Browser")) return Part(WordPart::Browser);
    // Needs this object to be owned by a shared_ptr, as the registered factory makes it.
    if (Is("Application")) return ToVariant(shared_from_this());
    // Window settings are only remembered, stored under the lower-cased name and read back as
    // given, or 0 when never written.
    for (const char *Kept : {"WindowState", "Top", "Left", "Width", "Height", "Visible",
                             "DisplayAlerts", "ScreenUpdating"})
        if (Is(Kept)) {
            const auto Found = state_->Properties.find(Name.toLower());
            return Found == state_->Properties.end() ? QVariant(0) : Found->second;
        }
    Unknown(QStringLiteral("property"), Name);
}

void WordApplication::Put(const QString &Name, const QVariant &Value) {
    for (const char *Kept : {"WindowState", "Top", "Left", "Width", "Height", "Visible",
                             "DisplayAlerts", "ScreenUpdating"})
        if (SameName(Name, QString::fromLatin1(Kept))) {
            state_->Properties[Name.toLower()] = Value;
            return;
        }
    Unknown(QStringLiteral("property"), Name);
}

QVariant WordApplication::Call(const QString &Name, const QVariantList &) {
    if (SameName(Name, QStringLiteral("Activate"))) {
        // Brought to the front with a document: the export is done and the user takes over.
        if (state_->HasDocument && Truth(state_->Properties["visible"])) Publish();
        return {};
    }
    // Quit does nothing and leaves the state as it is.
    if (SameName(Name, QStringLiteral("Quit"))) return {};
    Unknown(QStringLiteral("method"), Name);
}

// Path and Open are callbacks fixed at registration, and a missing or empty path raises an error
// before anything is written. Each publish writes the file again.
void WordApplication::Publish() {
    const QString Path = output_.Path ? output_.Path() : QString();
    if (Path.isEmpty()) throw EOleError("The document has no place to be saved.");
    DocxWriter::Write(state_->Document, Path);
    // Open is optional. When it is set and reports failure, the user is told where the file is
    // instead.
    if (output_.Open && !output_.Open(Path))
        CurrentPrompts().MessageDlg(
            QStringLiteral("The chart has been exported to\n%1\n\nNo program is set up to open "
                           "Word documents (.docx) here. Open the file with a word processor "
                           "such as LibreOffice Writer.")
                .arg(Path),
            mtInformation, mbOK);
}

// The factory captures copies of Where and Palette, so each created application gets its own state
// but the same output and colours.
void RegisterWordApplication(WordApplication::Output Where, const QPalette &Palette) {
    AutomationRegistry::Register(QStringLiteral("word.application"), [Where, Palette] {
        return std::make_shared<WordApplication>(Where, Palette);
    });
}
