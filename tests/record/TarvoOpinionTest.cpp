/*
 * Checks scored and dated opinions, singly and in lists. The first tests cover picking the
 * strongest score, equality, and a list of references to opinions owned elsewhere. The later ones
 * cover storage, where SavedBlock and ReadBlocks carry DIF text through temporary files and the
 * XML tests go through a document and its string form. A score is a number in DIF but a
 * descriptive phrase in XML, and each format has its own way of treating values it does not know.
 */
#include "record/TarvoOpinion.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/PlatformText.h"
#include "foundation/core/TextFile.h"
#include "foundation/core/TextFileReaders.h"
#include "record/XmlDocument.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The ranking is not the order of the codes used in DIF files. There es5050 is 5 and esProbable is
// 3, yet esProbable wins the first case, so comparing codes would give the wrong answer. An empty
// list gives esNone, which also ranks below esInadequate.
TEST(TarvoOpinion, MostPositiveGoesByRank)
{
    struct Case
    {
        std::vector<TExpertScore> scores;
        TExpertScore expected;
    };
    const Case cases[] = {
        {{esNo, esProbable, es5050}, esProbable},
        {{es5050, esPossible}, es5050},
        {{esNone, esInadequate}, esInadequate},
        {{esYes, esNone, esProbable}, esYes},
        {{esNone}, esNone},
        {{}, esNone},
    };
    for (const Case& c : cases) {
        TTarvoOpinionListContainer opinions;
        for (TExpertScore score : c.scores)
            opinions.Editable().Add(std::make_unique<TTarvoOpinionContainer>(
                QStringLiteral("x"), 0, QStringLiteral("dr"), score, false));
        EXPECT_EQ(opinions.Locked().MostPositive(), c.expected) << c.scores.size();
    }
}

// Unlike comments, opinions that differ in the deleted flag alone count as equal. Code that must
// notice a deletion has to compare the flag itself. User names are compared with case.
TEST(TarvoOpinion, EqualityIgnoresDeleted)
{
    const TTarvoOpinionContainer a(
        QStringLiteral("Likely"), 40000.5, QStringLiteral("dr"), esProbable, false);
    const TTarvoOpinionContainer deletedTwin(
        QStringLiteral("Likely"), 40000.5, QStringLiteral("dr"), esProbable, true);
    const TTarvoOpinionContainer otherScore(
        QStringLiteral("Likely"), 40000.5, QStringLiteral("dr"), esYes, false);
    const TTarvoOpinionContainer otherUser(
        QStringLiteral("Likely"), 40000.5, QStringLiteral("DR"), esProbable, false);
    EXPECT_TRUE(a.ReadOnlyItem().EqualTo(deletedTwin.ReadOnlyItem()));
    EXPECT_FALSE(a.ReadOnlyItem().EqualTo(otherScore.ReadOnlyItem()));
    EXPECT_FALSE(a.ReadOnlyItem().EqualTo(otherUser.ReadOnlyItem()));
    EXPECT_EQ(a.ReadOnlyItem().ExpertScoreDescription(), "Probable occupational asthma");
}

TEST(TarvoOpinion, ReferenceListSharesTheOperations)
{
    TTarvoOpinionListContainer all;
    all.Editable().Add(
        std::make_unique<TTarvoOpinionContainer>(QStringLiteral("a"), 2, QStringLiteral("x"), esYes, true));
    all.Editable().Add(
        std::make_unique<TTarvoOpinionContainer>(QStringLiteral("b"), 1, QStringLiteral("x"), esNo, false));
    TTarvoOpinionReadOnlyObjectListContainer current;
    current.Editable().Add(all.Editable().getOpinion(1));
    // The esYes opinion is marked deleted but still wins in the full list. MostPositive does not
    // filter, so a caller who wants current opinions must pass a list holding just those.
    EXPECT_EQ(all.Locked().MostPositive(), esYes);
    EXPECT_EQ(current.Locked().MostPositive(), esNo);
    EXPECT_EQ(current.Locked().Text(), "b");
    EXPECT_NO_THROW(all.CheckClasses());
    EXPECT_NO_THROW(current.CheckClasses());

    // Puts the opinion dated 1 before the one dated 2, although "a" would come first by text.
    all.Editable().Sort();
    EXPECT_EQ(all.Locked().getOpinionReadOnly(0).Opinion(), "b");
}

} // namespace

namespace {

QByteArray SavedBlock(const TTarvoOpinionReadOnly& opinion)
{
    const TempFolder folder;
    const QString path = folder.File(QStringLiteral("block.dif"));
    TextFile file;
    file.OpenWrite(path);
    opinion.SaveToDIF(file);
    // Closed before the file is opened a second time, so that the whole block can be read back.
    file.Close();
    QFile written(path);
    EXPECT_TRUE(written.open(QIODevice::ReadOnly));
    return written.readAll();
}

// Reads the opinion blocks of a DIF text the way the record reader meets
// them: an "OPINIONREC:" tag, then the block.
std::vector<std::unique_ptr<TTarvoOpinionContainer>> ReadBlocks(const QByteArray& bytes)
{
    const TempFolder folder;
    TextFile file;
    file.OpenRead(folder.Write(QStringLiteral("read.dif"), bytes));
    file.SetLineBreakStyle(tlbsLF);
    std::vector<std::unique_ptr<TTarvoOpinionContainer>> opinions;
    while (!file.Eof()) {
        if (Trim(ReadTag(file, true)) != QLatin1String("OPINIONREC:"))
            continue;
        // The fields start on the line after the tag, so what remains of the tag's line is skipped
        // first.
        ReadNextLine(file);
        // The container joins the vector before it is filled. If ReadFromDIF throws, the vector
        // and everything in it are released as the exception leaves.
        opinions.push_back(std::make_unique<TTarvoOpinionContainer>());
        opinions.back()->EditableItem().ReadFromDIF(file);
    }
    return opinions;
}

// Saving trims the user name but leaves the opinion text alone, so the two spaces after "Probable
// OA" reach the file. They are lost on reading, which makes a DIF round trip inexact for padded
// text.
TEST(TarvoOpinionFiles, DifBlockIsWrittenExactly)
{
    const TDateTime when = EncodeDate(2001, 5, 12) + EncodeTime(8, 30, 0, 0);
    const TTarvoOpinionContainer opinion(
        QStringLiteral("Probable OA  \r\nsee notes"), when, QStringLiteral(" prof "), es5050, true);
    const QByteArray block = SavedBlock(opinion.ReadOnlyItem());
    EXPECT_EQ(block,
        QByteArray("OPINIONREC:\r\n"
                   "DELETED:Yes\r\n"
                   "USERNAME:prof\r\n"
                   "EXPERTSCORE:5\r\n"
                   "DATE:12\\05\\2001 08:30:00\r\n"
                   "OPINION:Probable OA  \r\n"
                   "see notes\r\n"
                   "ENDOPINION:\r\n"
                   "ENDOPINIONREC:\r\n"));

    const auto read = ReadBlocks(block);
    ASSERT_EQ(read.size(), 1u);
    const TTarvoOpinionReadOnly& back = read[0]->ReadOnlyItem();
    EXPECT_EQ(back.ExpertScore(), es5050);
    EXPECT_EQ(back.DT(), when);
    EXPECT_EQ(back.UserName(), "prof");
    EXPECT_TRUE(back.Deleted());
    // The text reader trims every line.
    EXPECT_EQ(back.Opinion(), "Probable OA\r\nsee notes");
}

// A score that cannot be used does not raise: 7, -1 and "x" all become esNone. An empty value is
// different and reads as 0, which is esInadequate.
TEST(TarvoOpinionFiles, ExpertScoreCodesRead)
{
    struct Case
    {
        const char* value;
        TExpertScore expected;
    };
    const Case cases[] = {{"5", es5050}, {"3", esProbable}, {"4", esYes}, {"0", esInadequate}, {"6", esNone},
        {"7", esNone}, {"-1", esNone}, {"x", esNone}, {"", esInadequate}};
    for (const Case& c : cases) {
        const auto read = ReadBlocks(QByteArray("OPINIONREC:\nDELETED:no\nEXPERTSCORE:") + c.value
            + "\nUSERNAME:after\nOPINION:text\nENDOPINION:\nENDOPINIONREC:\n");
        ASSERT_EQ(read.size(), 1u) << c.value;
        EXPECT_EQ(read[0]->ReadOnlyItem().ExpertScore(), c.expected) << c.value;
        // USERNAME comes after the score, so this proves that the reader is still in step after an
        // odd value.
        EXPECT_EQ(read[0]->ReadOnlyItem().UserName(), "after") << c.value;
    }
}

TEST(TarvoOpinionFiles, HandMadeDifBlocksRead)
{
    const auto read = ReadBlocks("OPINIONREC:\n"
                                 "DELETED:yes\n"
                                 "DATE:12/05/2001 08:30:00\n"
                                 "OPINION:  first line\n"
                                 "second line ENDOPINION:\n"
                                 "ENDOPINIONREC:\n"
                                 "OPINIONREC:\r\n"
                                 "EXPERTSCORE:1\r\n"
                                 "ENDOPINIONREC:\r\n");
    ASSERT_EQ(read.size(), 2u);
    EXPECT_TRUE(read[0]->ReadOnlyItem().Deleted());
    EXPECT_EQ(read[0]->ReadOnlyItem().DT(), EncodeDate(2001, 5, 12) + EncodeTime(8, 30, 0, 0));
    EXPECT_EQ(read[0]->ReadOnlyItem().Opinion(), "first line\r\nsecond line");
    // This block has no EXPERTSCORE tag; the score stays esNone, unlike a tag with an empty value.
    EXPECT_EQ(read[0]->ReadOnlyItem().ExpertScore(), esNone);
    EXPECT_EQ(read[1]->ReadOnlyItem().ExpertScore(), esNo);

    // The deleted flag is strict where the score is lenient: an unknown word raises.
    EXPECT_THROW(ReadBlocks("OPINIONREC:\nDELETED:perhaps\nENDOPINIONREC:\n"), EVaskFileException);
}

TEST(TarvoOpinionFiles, XmlRoundTrip)
{
    TTarvoOpinionListContainer opinions;
    // The 250 milliseconds matter: XML keeps them, whereas the DIF date is written to the second.
    opinions.Editable().Add(
        std::make_unique<TTarvoOpinionContainer>(QStringLiteral("Probable OA  \r\nsee notes"),
            EncodeDate(2001, 5, 12) + EncodeTime(8, 30, 15, 250), QStringLiteral("prof"), esProbable, false));
    opinions.Editable().Add(std::make_unique<TTarvoOpinionContainer>(QString(), 0, QString(), esNone, true));
    TXmlDocument document;
    opinions.Locked().AddNodes(document.CreateRoot("demographic"));
    const QList<TXmlNode> written = document.Root().FindNode("opinions").Elements();
    ASSERT_EQ(written.size(), 2);
    QStringList names;
    for (const TXmlNode& child : written[0].Elements())
        names << child.Name();
    EXPECT_EQ(names, QStringList({"date", "username", "score", "opinion", "deleted"}));
    EXPECT_EQ(written[0].FindNode("score").Value(), "Probable occupational asthma");
    EXPECT_EQ(written[0].FindNode("date").Value(), "2001-05-12T08:30:15.250Z");
    // Empty texts, a zero date and esNone are left out, so just the deleted element remains.
    EXPECT_EQ(written[1].Elements().size(), 1);

    TXmlDocument reread;
    reread.LoadFromString(document.SaveToString());
    TTarvoOpinionListContainer copy;
    copy.Editable().ReadFromXML(reread.Root().FindNode("opinions"), nullptr);
    ASSERT_TRUE(copy.Locked().Equal(opinions.Locked()));
    EXPECT_EQ(copy.Locked().getOpinionReadOnly(0).Opinion(), "Probable OA  \r\nsee notes");
    // EqualTo ignores the deleted flag, so the flag is checked separately here.
    EXPECT_TRUE(copy.Locked().getOpinionReadOnly(1).Deleted());
    // The score element was not written, and its absence reads back as esNone.
    EXPECT_EQ(copy.Locked().getOpinionReadOnly(1).ExpertScore(), esNone);
}

TEST(TarvoOpinionFiles, XmlReadingOfOddElements)
{
    TXmlDocument document;
    document.LoadFromString(
        QStringLiteral("<opinions><Opinion><score>OCCUPATIONAL ASTHMA UNLIKELY</score></Opinion>"
                       "<opinion><score>Not a score</score></opinion></opinions>"));
    TTarvoOpinionListContainer opinions;
    TRecordingUserMessages messages;
    opinions.Editable().ReadFromXML(document.Root(), &messages);
    ASSERT_EQ(opinions.Locked().Count(), 2);
    // The phrase is matched without regard to case, so the upper-case form still gives esNo.
    EXPECT_EQ(opinions.Locked().getOpinionReadOnly(0).ExpertScore(), esNo);
    EXPECT_EQ(opinions.Locked().getOpinionReadOnly(1).ExpertScore(), esNone);
    // There is one message, about the capital O in the element name. The unknown phrase "Not a
    // score" becomes esNone without any report.
    EXPECT_EQ(messages.Texts(),
        QStringList(
            {"Invalid XML: TTarvoOpinionList.ReadFromXML: Invalid node, expecting \"opinion\", actual: "
             "Opinion"}));

    TXmlDocument bad;
    bad.LoadFromString(QStringLiteral("<opinions><opinion><date>12/05/2001</date></opinion></opinions>"));
    // XML dates must be in the year-first form. The same 12/05/2001 that a DIF block accepts
    // raises here.
    EXPECT_THROW(opinions.Editable().ReadFromXML(bad.Root(), &messages), EConvertError);
}

} // namespace
