// The window's pictures of the sample charts and of a manager whose only child is an assistant
// holding the row below, compared pixel for pixel with pictures kept from before assistants
// were placed by the tree: charts people already have must look exactly as they did.
//
// RANKLOOM_WRITE_LAYOUT_PICTURES=1 writes the pictures instead of comparing them (only for a
// deliberate change of the look).

#include <QDir>
#include <QImage>
#include <QPixmap>

#include "ChartTestSupport.h"
#include "MainFormFixture.h"
#include "chart/model/TdxOcNode.h"

namespace {

const QString Folder = QStringLiteral(RANKLOOM_FIXTURES "/layout");

struct PictureCase {
    const char *Name;
    int Sample; // -1: the assistant chart built below
    bool Rotated;
    bool Raised;
};

class LayoutPictures : public MainFormFixture, public ::testing::WithParamInterface<PictureCase> {};

QImage WindowPicture(TdxRankloom &Tree) {
    Tree.resize(1100, 760);
    // The second paint is the one compared: before the layout was mended, the first paint of
    // a chart with an assistant drew a stray line from values of no earlier paint.
    (void)Tree.grab();
    return Tree.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST_P(LayoutPictures, LookAsBefore) {
    const PictureCase &C = GetParam();
    if (C.Sample >= 0) {
        Form->OpenSample(C.Sample);
    } else {
        BuildTree(Tree(), nullptr, "Boss(Helper(Ann Bob Cy Dee))");
        Tree().FullExpand();
        NodeNamed(Tree(), "Helper")->SetAlign(naAssistant);
    }
    // A font named outright: the picture must not depend on which font a name stands for.
    QFont Font(QStringLiteral("DejaVu Sans"));
    Font.setPixelSize(11);
    Tree().SetFont(Font);
    Tree().SetRotated(C.Rotated);
    if (C.Raised) Tree().SetOptions(Tree().Options() | ocRect3D);
    Tree().SetSelected(nullptr);
    const QImage Now = WindowPicture(Tree());
    const QString Path = Folder + "/" + C.Name + ".png";
    if (qEnvironmentVariableIsSet("RANKLOOM_WRITE_LAYOUT_PICTURES")) {
        QDir().mkpath(Folder);
        ASSERT_TRUE(Now.save(Path));
        return;
    }
    const QImage Before = QImage(Path).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(Before.isNull()) << Path.toStdString();
    ASSERT_EQ(Now.size(), Before.size());
    int Differ = 0;
    for (int Y = 0; Y < Now.height(); ++Y)
        for (int X = 0; X < Now.width(); ++X)
            if (Now.pixel(X, Y) != Before.pixel(X, Y)) ++Differ;
    if (Differ) Now.save(QDir::tempPath() + "/" + C.Name + "-now.png");
    EXPECT_EQ(Differ, 0) << C.Name << ": picture written to " << QDir::tempPath().toStdString();
}

INSTANTIATE_TEST_SUITE_P(, LayoutPictures,
                         ::testing::Values(PictureCase{"company", 0, false, false},
                                           PictureCase{"us-government", 1, false, false},
                                           PictureCase{"korvan", 2, false, false},
                                           PictureCase{"korvan-rotated", 2, true, false},
                                           PictureCase{"korvan-raised", 2, false, true},
                                           PictureCase{"assistant-holds-row", -1, false, false},
                                           PictureCase{"assistant-holds-row-rotated", -1, true,
                                                       false}),
                         [](const auto &Info) {
                             std::string Name = Info.param.Name;
                             for (char &Ch : Name)
                                 if (Ch == '-') Ch = '_';
                             return Name;
                         });

} // namespace
