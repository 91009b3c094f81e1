/*
 * Tests a vCard reader and writer. Parse turns text into cards of grouped properties with
 * parameters, Components and Text undo backslash escapes in values, Escape adds them, and Write
 * produces text that Parse reads back. The first test feeds damaged and unusual input and compares
 * a flat description of what survives, built by the two Describe overloads. The last test
 * round-trips fixture files and a card with long, specially encoded values.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "formats/VCardFile.h"
#include "platform/PlatformErrors.h"

namespace {

// Shows a property as group.NAME;P=V...:value, leaving out the group and its dot when the group is
// empty.
QString Describe(const VCardFile::Property &P) {
    QString Text = P.Group.isEmpty() ? P.Name : P.Group + "." + P.Name;
    for (const auto &Par : P.Parameters)
        Text += ";" + Par.Name + "=" + Par.Value;
    return Text + ":" + P.Value;
}

// Each card starts with "card " and its version, which is empty when the card has no VERSION line;
// the expected lines show VERSION is not kept among the properties.
QStringList Describe(const QList<VCardFile::Card> &Cards) {
    QStringList Lines;
    for (const auto &C : Cards) {
        Lines << "card " + C.Version;
        for (const auto &P : C.Properties)
            Lines << Describe(P);
    }
    return Lines;
}

} // namespace

// A line beginning with a space or tab continues the previous one, minus that one character.
// Property and parameter names are upper-cased, while groups and values keep their case, and BEGIN
// and END match in any case with blanks around. A parameter without a name becomes TYPE, quoted
// values keep ';' and ':' and decode ^' ^^ ^n, and an unclosed card is still returned.
TEST(VCardFile, ReadsWhatDamagedFilesStillHold) {
    const struct {
        const char *Name;
        const char *Given;
        QStringList Expected;
    } Cases[] = {
        {"folded line, LF ends",
         "BEGIN:VCARD\nVERSION:3.0\nFN:Ann\n  Lund\nEND:VCARD\n",
         {"card 3.0", "FN:Ann Lund"}},
        {"tab fold, CR LF ends", "BEGIN:VCARD\r\nFN:A\r\n\tB\r\nEND:VCARD\r\n", {"card ", "FN:AB"}},
        {"case of names and groups",
         "begin:vcard\r\nitem1.tel;type=work:1\r\nend:vcard",
         {"card ", "item1.TEL;TYPE=work:1"}},
        {"markers with blanks", "BEGIN :VCARD\nFN:x\nEND\t:vcard \nFN:after", {"card ", "FN:x"}},
        {"an empty group is no group",
         "BEGIN:VCARD\n.a.b:1\n..c:2\nEND:VCARD",
         {"card ", "a.B:1", "C:2"}},
        {"bare types and quoted values",
         "BEGIN:VCARD\nTEL;WORK;VOICE:1\nX-A;LABEL=\"a;b:c\";X=^'q^' ^^ ^n:v\nEND:VCARD",
         {"card ", "TEL;TYPE=WORK;TYPE=VOICE:1", "X-A;LABEL=a;b:c;X=\"q\" ^ \n:v"}},
        {"lines without a colon and outside cards are skipped",
         "junk\nFN:outside\nBEGIN:VCARD\nno colon\nFN:in\nEND:VCARD\nFN:after",
         {"card ", "FN:in"}},
        {"card cut off at the end", "BEGIN:VCARD\nFN:Cut", {"card ", "FN:Cut"}},
        {"unclosed quote drops the line",
         "BEGIN:VCARD\nX;A=\"open:v\nFN:B\nEND:VCARD",
         {"card ", "FN:B"}},
        {"nested card is skipped whole",
         "BEGIN:VCARD\nFN:Outer\nAGENT:BEGIN:VCARD\nBEGIN:VCARD\nFN:Inner\nEND:VCARD\nTITLE:T\n"
         "END:VCARD",
         {"card ", "FN:Outer", "AGENT:BEGIN:VCARD", "TITLE:T"}},
        {"empty file", "", {}},
    };
    // AGENT:BEGIN:VCARD is an ordinary property because its name is AGENT; only a line that is
    // itself BEGIN:VCARD opens a nested card, and everything up to its END is dropped.
    for (const auto &C : Cases)
        EXPECT_EQ(Describe(VCardFile::Parse(C.Given)), C.Expected) << C.Name;
}

// A trailing ';' yields a last empty component, and an escaped backslash does not escape the ';'
// after it, so "Dr.\\\\;" gives "Dr.\" and then a split.
TEST(VCardFile, ValuesComeApartAtUnescapedSeparators) {
    EXPECT_EQ(VCardFile::Components("M\\;ller;Ann\\,Marie;;Dr.\\\\;"),
              QStringList({"M;ller", "Ann,Marie", "", "Dr.\\", ""}));
    EXPECT_EQ(VCardFile::Text("a\\nb\\Nc\\,d\\;e\\\\f\\"), "a\nb\nc,d;e\\f\\");
    EXPECT_EQ(VCardFile::Text(VCardFile::Escape("x;y,z\\\nw")), "x;y,z\\\nw");
}

TEST(VCardFile, RoundTripOfTheFixturesAndOfLongLines) {
    for (const char *Name : {"contacts-3.0.vcf", "contacts-4.0.vcf"}) {
        // Each fixture must yield at least one card, and writing then parsing must give equal
        // cards.
        const auto Cards = VCardFile::ReadFile(QStringLiteral(RANKLOOM_FIXTURES "/vcard/") + Name);
        ASSERT_FALSE(Cards.isEmpty()) << Name;
        EXPECT_EQ(VCardFile::Parse(VCardFile::Write(Cards)), Cards) << Name;
    }
    // Long values fold without splitting a character, and come back whole.
    VCardFile::Card Long{"4.0",
                         {{"", "NOTE", {}, QString(40, QChar(0x00FC)) + QString(90, 'x')},
                          {"g", "X-Q", {{"LABEL", "a\"b^c;d"}}, "v"}}};
    const QByteArray Bytes = VCardFile::Write({Long});
    for (const QByteArray &Line : Bytes.split('\n'))
        EXPECT_LE(Line.size(), 76);
    EXPECT_EQ(VCardFile::Parse(Bytes), QList<VCardFile::Card>{Long});
    EXPECT_THROW(VCardFile::ReadFile(RANKLOOM_FIXTURES "/vcard/none.vcf"), EPlatformError);
}
