/*
 * Takes XML documents through writing, saving, loading, searching and deleting, and checks what
 * failed loads and saves raise. Documents are built by creating a root and adding child nodes, or
 * are parsed from strings, bytes, files and streams. Values are read from a node by the name of
 * its child, and a null node stands for one that was not found. Expected errors go through
 * ErrorOf, which gives the exception's class and message as one string, so both are compared at
 * once.
 */
#include "record/XmlDocument.h"
#include "record/KDFExceptions.h"

#include "tests/support/QtPrinters.h"
#include "tests/support/Raised.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>

#include <string>

TEST(XmlDocumentTest, SavedDocumentHasTheDeclarationAndNoEmptyElements)
{
    TXmlDocument doc;
    TXmlNode record = doc.CreateRoot(u"serialspirometryrecords").NodeNew(u"serialspirometryrecord");
    record.WriteInteger(u"version", 2);
    TXmlNode demographic = record.NodeNew(u"demographic");
    demographic.WriteText(u"patientid", QStringLiteral("A<1>&B"));
    // A text that is empty leaves no element behind: "firstname" is missing from the saved bytes
    // below.
    demographic.WriteText(u"firstname", QString());
    // Dropping goes upwards: "pef" has no content, and without it "predicteds" has none either, so
    // neither is saved. The limits and the timeline vanish in the same way.
    demographic.NodeNew(u"predicteds").NodeNew(u"pef");
    demographic.NodeNew(u"normalreadinglimits").NodeNew(u"upper");
    demographic.WriteFloat(u"height", 1.75);
    demographic.WriteBool(u"ineprdatabase", false);
    record.NodeNew(u"timeline");

    EXPECT_EQ(doc.SaveToBytes(),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<serialspirometryrecords>\n"
        "  <serialspirometryrecord>\n"
        "    <version>2</version>\n"
        "    <demographic>\n"
        "      <patientid>A&lt;1&gt;&amp;B</patientid>\n"
        "      <height>1.75</height>\n"
        "      <ineprdatabase>false</ineprdatabase>\n"
        "    </demographic>\n"
        "  </serialspirometryrecord>\n"
        "</serialspirometryrecords>\n");

    // Here the record holds nothing but an empty timeline, so both disappear. The root is the
    // exception and is saved even when empty, since an XML document must have one.
    TXmlDocument empty;
    empty.CreateRoot(u"serialspirometryrecords").NodeNew(u"serialspirometryrecord").NodeNew(u"timeline");
    EXPECT_EQ(
        empty.SaveToBytes(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<serialspirometryrecords />\n");
}

TEST(XmlDocumentTest, TextsSurviveSaveAndLoadUnchanged)
{
    // Each text breaks if written naively: XML parsers turn a bare carriage return into a line
    // feed, blanks alone may be taken for indentation, "]]>" may not stand unescaped in text, and
    // the bell character is not allowed in XML 1.0.
    const QString texts[] = {QStringLiteral("  Felt unwell,\r\nleft work early.\r\n  "),
        QStringLiteral("   "), QStringLiteral("Zürich \"quoted\" 'single' <tag> & ]]>"),
        QStringLiteral("line\nline\rline\tend"), QStringLiteral("bell\x07 inside")};
    TempFolder folder;
    const QString fileName = folder.File(QStringLiteral("texts.kxf"));
    {
        TXmlDocument doc;
        TXmlNode comments = doc.CreateRoot(u"comments");
        for (const QString& text : texts)
            comments.NodeNew(u"comment").WriteText(u"text", text);
        doc.SaveToFile(fileName);
    }
    TXmlDocument doc;
    doc.LoadFromFile(fileName);
    const QList<TXmlNode> comments = doc.Root().Elements();
    // Stops the test if the count differs, because the loop uses the same index for both lists.
    ASSERT_EQ(comments.size(), std::size(texts));
    for (int i = 0; i < comments.size(); ++i)
        EXPECT_EQ(comments[i].ReadText(u"text"), texts[i]) << i;
}

// What no XML text can carry (a null character, half a surrogate pair) is a
// blank; everything else, control characters included, comes back as written.
struct THoldableCase
{
    // Also becomes the last part of the test's name, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char* name;
    std::u16string text;
    std::u16string holdable;
};

// GoogleTest finds this by argument type and prints the case's name in place of its raw contents,
// which may hold null characters and broken surrogates.
void PrintTo(const THoldableCase& c, std::ostream* os)
{
    *os << c.name;
}

class XmlHoldableTexts : public testing::TestWithParam<THoldableCase>
{ };

// Checks the prediction and the fact together: XmlHoldableText must return exactly what a save and
// reload of the same text gives back.
TEST_P(XmlHoldableTexts, AreWhatTheDocumentGivesBack)
{
    const THoldableCase& c = GetParam();
    const QString text = QString::fromStdU16String(c.text);
    const QString holdable = QString::fromStdU16String(c.holdable);
    EXPECT_EQ(XmlHoldableText(text), holdable);

    TXmlDocument doc;
    doc.CreateRoot(u"comments").WriteText(u"text", text);
    TXmlDocument back;
    back.LoadFromBytes(doc.SaveToBytes());
    EXPECT_EQ(back.Root().ReadText(u"text"), holdable);
}

// Cases with null characters or lone halves are spelled out unit by unit, since a string built
// from a plain literal would end at the first null. Each unit that cannot be held becomes one
// blank, so the length stays the same: in the last case 0xDE00 followed by 0xD83D is a pair in the
// wrong order, and the six units come back as "a", a blank, "b" and three blanks.
INSTANTIATE_TEST_SUITE_P(Table, XmlHoldableTexts,
    testing::Values(THoldableCase{"NullCharacters", {u'y', u'e', 0, u's', 0}, u"ye s "},
        THoldableCase{"ControlCharactersAndLineEnds", u"\u0001a\u001Db\u001F\t\r\n\u007F\u0085",
            u"\u0001a\u001Db\u001F\t\r\n\u007F\u0085"},
        THoldableCase{"SurrogatePair", u"x\U0001F600y", u"x\U0001F600y"},
        THoldableCase{"UnpairedHalves", {u'a', 0xD83D, u'b', 0xDE00, 0xDE00, 0xD83D}, u"a b   "}),
    [](const testing::TestParamInfo<THoldableCase>& info) { return std::string(info.param.name); });

TEST(XmlDocumentTest, ReadersFindTheFirstChildWithoutRegardToCase)
{
    TXmlDocument doc;
    // The declaration names ISO-8859-1, but the string is already decoded, so the declared
    // encoding must not be applied to it again; the "Señor" read further down would otherwise be
    // garbled.
    doc.LoadFromString(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                       "<Record><!-- note --><Age>41</Age><age>7</age><PosGS>x</PosGS>"
                       "<jobs><Job><name>Baker</name></Job><job><name>Señor</name></job></jobs>"
                       "<dob>1960-02-29</dob><linear>Y</linear><height>1,8</height></Record>"));
    const TXmlNode root = doc.Root();
    EXPECT_EQ(root.Name(), "Record");
    // Both "Age" and "age" match, and the first in document order wins, giving 41 and not 7.
    EXPECT_EQ(root.ReadInteger(u"age"), 41);
    EXPECT_EQ(root.ReadText(u"posgs"), "x");
    EXPECT_EQ(root.ReadDateTime(u"DOB"), EncodeDate(1960, 2, 29));
    EXPECT_TRUE(root.ReadBool(u"linear"));
    EXPECT_EQ(root.ReadFloat(u"height"), 1.8);
    // The second argument is what comes back when there is no such child.
    EXPECT_EQ(root.ReadInteger(u"eprrecordid", -1), -1);
    EXPECT_EQ(root.ReadText(u"workplace", QStringLiteral("none")), "none");
    EXPECT_TRUE(root.FindNode(u"missing").IsNull());
    // Searching below a null node gives another null node, so lookups can be chained without a
    // check at each step.
    EXPECT_TRUE(root.FindNode(u"missing").FindNode(u"deeper").IsNull());

    const QList<TXmlNode> jobs = root.FindNode(u"JOBS").Elements();
    ASSERT_EQ(jobs.size(), 2);
    // NameIs respects case, unlike FindNode: "Job" is not "job", although "JOBS" found "jobs" just
    // above.
    EXPECT_FALSE(jobs[0].NameIs(u"job"));
    EXPECT_TRUE(jobs[1].NameIs(u"job"));
    EXPECT_EQ(jobs[1].ReadText(u"name"), QStringLiteral("Señor"));

    // A child that is present but unreadable raises.
    EXPECT_EQ(
        ErrorOf([&] { root.ReadInteger(u"posgs"); }), "EConvertError: 'x' is not a valid integer value");
}

// FindNodes gives, in one walk, what FindNode gives for each name: names of ASCII letters in any case,
// names beyond ASCII by Unicode case folding (É is é), never a longer or shorter name.
TEST(XmlDocumentTest, FindNodesFindsWhatFindNodeFinds)
{
    TXmlDocument doc;
    doc.LoadFromString(
        QStringLiteral("<r><ete>0</ete><pefx>1</pefx><pe>2</pe><PEF>3</PEF><pef>4</pef><Été>5</Été>"
                       "<values>6</values><été>7</été></r>"));
    const TXmlNode root = doc.Root();
    // The names are Latin-1, so \xe9 is é. "pef" is asked for twice and both places must be
    // filled, each with the earlier "PEF" holding 3. The near misses "pefx", "pe" and "ete" must
    // not match.
    const QLatin1StringView names[] = {QLatin1StringView("pef"), QLatin1StringView("VALUES"),
        QLatin1StringView("\xe9t\xe9"), QLatin1StringView("missing"), QLatin1StringView("pef")};
    TXmlNode found[std::size(names)];
    root.FindNodes(names, found);
    const char* expected[] = {"3", "6", "5", nullptr, "3"};
    for (std::size_t k = 0; k < std::size(names); ++k) {
        EXPECT_EQ(found[k], root.FindNode(names[k])) << k;
        EXPECT_EQ(found[k] ? found[k].Value() : QString(), QString::fromUtf8(expected[k])) << k;
    }
    // Five names with one place must raise instead of writing past the end.
    TXmlNode tooFew[1];
    EXPECT_EQ(ErrorOf([&] { root.FindNodes(names, tooFew); }),
        "EInvalidXML: FindNodes needs one place for each name");
}

TEST(XmlDocumentTest, DeletingTakesTheFirstMatchOnly)
{
    TXmlDocument doc;
    doc.LoadFromBytes("<r><patientid>1</patientid><patientid>2</patientid><age>3</age></r>");
    TXmlNode first = doc.Root().FindNode(u"patientid");
    first.Delete();
    // Deleting also turns the caller's node into a null node, and the second "patientid" then
    // becomes the first match.
    EXPECT_TRUE(first.IsNull());
    EXPECT_EQ(doc.Root().ReadText(u"patientid"), "2");
    EXPECT_EQ(doc.Root().Elements().size(), 2);
    TXmlNode root = doc.Root();
    EXPECT_EQ(ErrorOf([&] { root.Delete(); }), "EInvalidXML: The document element cannot be deleted");
}

TEST(XmlDocumentTest, FailedLoadsRaiseAndKeepTheDocument)
{
    TXmlDocument doc;
    doc.LoadFromBytes("<r><age>3</age></r>");

    // A wrong end tag, plain text and no bytes at all. After each failure the earlier document
    // must still be readable, so a load may replace the contents only once parsing has succeeded.
    for (const QByteArray& bad : {QByteArray("<r><age>3</r>"), QByteArray("not xml"), QByteArray()}) {
        try {
            doc.LoadFromBytes(bad);
            ADD_FAILURE() << bad.constData() << " loaded";
        } catch (const EInvalidXML& e) {
            EXPECT_TRUE(e.Message().startsWith("Invalid XML: ")) << e.Message().toStdString();
        }
        EXPECT_EQ(doc.Root().ReadInteger(u"age"), 3);
    }

    TempFolder folder;
    const QString missing = folder.File(QStringLiteral("missing.kxf"));
    // Only the start is compared, because the text after it is the reason for the failure and may
    // differ between systems.
    EXPECT_TRUE(ErrorOf([&] {
        doc.LoadFromFile(missing);
    }).startsWith(QStringLiteral("EInOutError: Cannot open file \"%1\". ").arg(missing)));
    EXPECT_EQ(doc.Root().ReadInteger(u"age"), 3);

    // Entities are never fetched or expanded beyond the five of XML itself.
    doc.LoadFromBytes("<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r><v>&x;&amp;</v></r>");
    // The reference to the declared entity stays in the value as the text "&x;", while "&amp;"
    // becomes a single ampersand.
    EXPECT_EQ(doc.Root().ReadText(u"v"), "&x;&");
}

TEST(XmlDocumentTest, StreamsAndFailedSaves)
{
    TXmlDocument doc;
    doc.CreateRoot(u"r").WriteDateTime(u"date", EncodeDateTime(2001, 5, 12, 8, 30, 15, 250));
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    doc.SaveToStream(buffer);
    // Saving leaves the buffer positioned at its end, so loading without going back would find
    // nothing to read.
    buffer.seek(0);
    TXmlDocument copy;
    copy.LoadFromStream(buffer);
    EXPECT_EQ(copy.Root().ReadText(u"date"), "2001-05-12T08:30:15.250Z");
    EXPECT_EQ(copy.SaveToString(), QString::fromUtf8(doc.SaveToBytes()));

    TempFolder folder;
    // The folder in this path does not exist, so the file cannot be created.
    const QString fileName = folder.File(QStringLiteral("no such folder/a.kxf"));
    EXPECT_TRUE(ErrorOf([&] {
        doc.SaveToFile(fileName);
    }).startsWith(QStringLiteral("EInOutError: Cannot create file \"%1\". ").arg(fileName)));
}
