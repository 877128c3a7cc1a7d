// The anonymous audit details: their document, reading and notifying.

#include "server/AnonymousPatientDetails.h"
#include "foundation/core/ListNotification.h"
#include "record/XmlDocument.h"
#include "server/AnonymousDetailsXml.h"
#include "tests/support/Raised.h"
#include "tests/support/RecordingUserMessages.h"

#include <gtest/gtest.h>

namespace {

// The document of the details, as the record server receives it.
QByteArray DocumentOf(const TAnonymousPatientDetailsReadOnly& details)
{
    // NewAnonymousDetailsXml has to supply the "patients" element, as only the "patient" node is
    // added here. Saving to bytes instead of handing back the nodes brings the encoding into the
    // tests as well.
    std::unique_ptr<TXmlDocument> document = NewAnonymousDetailsXml();
    details.AddNodes(document->Root().FindNode("patients").NodeNew("patient"));
    return document->SaveToBytes();
}

// Reads the "patient" of a document whose patient element holds content.
QString ReadInto(TAnonymousPatientDetails& details, const QByteArray& content)
{
    // The content is spliced in unescaped, so a case may pass several elements or deliberately
    // wrong ones. A read that raises nothing gives NothingRaised.
    TXmlDocument document;
    document.LoadFromBytes("<anonymousdetails><version>3</version><patients><patient>" + content
        + "</patient></patients></anonymousdetails>");
    return MessageOf([&] { details.ReadFromXML(document.Root().FindNode("patients").FindNode("patient")); });
}

// Gives values of each kind the details hold: a number, choices, texts, a date with time and
// lists. The pre-existing asthma is left alone on purpose of the round trip below, which expects
// no element for it.
void Fill(TAnonymousPatientDetails& d)
{
    d.SetDatabasePatientID(57);
    d.SetSmoking(smkEx);
    d.SetAtopy(t4sYes);
    d.SetImprovingHolidays(t4sVarious);
    d.SetSubsequentHistory(QStringLiteral("Left the bakery"));
    d.SetPD20AtWork(QStringLiteral("0.5 mg"));
    // A date with a time of day, which is written in the long form 2001-05-12T08:30:00.000Z. The
    // reset value has no time and is written as the date alone, 3000-01-01.
    d.SetFirstExposure(EncodeDate(2001, 5, 12) + EncodeTime(8, 30, 0, 0));
    d.SetNotificationRegion(QStringLiteral("Sm\u00E5land"));
    d.SetOAMoreLikelyThanNot(t4sNo);
    d.SetSerialPEFs(atByVisit2);
    d.SetCompensationAdvice(atAfterVisit3);
    d.SetWorkplace(QStringLiteral("Bakery \u0141\u00F3d\u017A"));
    d.Jobs().Add(QStringLiteral("Baker"));
    // The mark belongs to an index, so the entry has to be added first. "Driver" gets no mark,
    // which sends a marked and an unmarked entry through the document.
    d.Jobs().setBoolObject(0, true);
    d.Jobs().Add(QStringLiteral("Driver"));
    // The agent is filled in before the move; afterwards the pointer is empty and can no longer be
    // used to edit it.
    auto agent = std::make_unique<TTarvoAgentContainer>();
    agent->EditableItem().SetAgent(QStringLiteral("Flour"));
    d.Agents().Add(std::move(agent));
    d.RecordWorkplaces().Add(QStringLiteral("Mill"));
    d.RecordWorkplaces().setBoolObject(0, true);
    d.RecordJobs().Add(QStringLiteral("Miller"));
}

} // namespace

// Values still at their defaults are left out of the document, so a reset patient is written as a
// single element. Reading that document must give the reset details again, with the absent
// elements standing for the defaults.
TEST(AnonymousPatientDetails, ResetDetailsWriteOnlyFirstExposureAndReadBackEqual)
{
    TAnonymousPatientDetailsContainer reset;
    const QByteArray bytes = DocumentOf(reset.Locked());
    TXmlDocument document;
    document.LoadFromBytes(bytes);
    const QList<TXmlNode> written = document.Root().FindNode("patients").FindNode("patient").Elements();
    // An ASSERT, because written[0] below would be out of range if nothing had been written.
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written[0].Name(), QStringLiteral("firstexposure"));
    EXPECT_EQ(written[0].Value(), QStringLiteral("3000-01-01"));

    TAnonymousPatientDetailsContainer back;
    // Leaves something to undo: the document has no atopy element, so a yes that survived
    // setDefaults and the reading would make the comparison below fail.
    back.Editable().SetAtopy(t4sYes);
    back.Editable().setDefaults();
    back.Editable().ReadFromXML(document.Root().FindNode("patients").FindNode("patient"));
    EXPECT_TRUE(back.Locked().EqualTo(reset.Locked()));
}

// Writes the filled details, checks the bytes of selected elements, then reads them into a fresh
// container and compares the two. The byte checks are needed as well, because a mistake made alike
// in writing and reading would still compare equal.
TEST(AnonymousPatientDetails, FilledDetailsRoundTripAndTheRegionStaysInTheCodePage)
{
    TAnonymousPatientDetailsContainer filled;
    Fill(filled.Editable());
    const QByteArray bytes = DocumentOf(filled.Locked());
    EXPECT_TRUE(bytes.contains("<notificationregion>Sm\xE5land</notificationregion>"));
    EXPECT_TRUE(bytes.contains("<workplace>Bakery \xC5\x81\xC3\xB3\x64\xC5\xBA</workplace>"));
    EXPECT_TRUE(bytes.contains("<smoking>Ex-Smoker</smoking>"));
    EXPECT_TRUE(bytes.contains("<improvingholidays>Various</improvingholidays>"));
    EXPECT_TRUE(bytes.contains("<serialpefs>By Visit 2</serialpefs>"));
    EXPECT_TRUE(bytes.contains("<firstexposure>2001-05-12T08:30:00.000Z</firstexposure>"));
    // Fill never sets this value, and an unset value gets no element at all.
    EXPECT_FALSE(bytes.contains("<preexistingasthma>"));

    TAnonymousPatientDetailsContainer back;
    TXmlDocument document;
    document.LoadFromBytes(bytes);
    back.Editable().ReadFromXML(document.Root().FindNode("patients").FindNode("patient"));
    EXPECT_TRUE(back.Locked().EqualTo(filled.Locked()));

    // One exposed mark is enough to tell them apart.
    back.Editable().RecordWorkplaces().setBoolObject(0, false);
    EXPECT_FALSE(back.Locked().EqualTo(filled.Locked()));
}

// Unknown texts are not all treated alike: a smoking or T4S text that cannot be converted raises,
// while an unknown timeline text such as "Next week" counts as not sure. Timeline texts also match
// in any case, as "by visit 2" shows. The lists refuse child nodes of the wrong name.
TEST(AnonymousPatientDetails, ReadingTextsAndErrors)
{
    const struct
    {
        QByteArray content;
        QString error;
    } cases[] = {
        {"<smoking>current smoker</smoking>",
            QStringLiteral("Cannot convert to a Smoking Type: current smoker")},
        {"<atopy>yes</atopy>", QStringLiteral("Error in T4S value")},
        {"<jobs><workplace><name>Mill</name></workplace></jobs>",
            QStringLiteral("Invalid XML: Only \"job\" nodes allowed under \"jobs\"")},
        {"<recordworkplaces><job><name>Mill</name></job></recordworkplaces>",
            QStringLiteral("Invalid XML: Only \"workplace\" nodes allowed under \"recordworkplaces\"")},
        {"<recordjobs><workplace><name>Mill</name></workplace></recordjobs>",
            QStringLiteral("Invalid XML: Only \"job\" nodes allowed under \"recordjobs\"")},
        {"<agents><job/></agents>", QStringLiteral("Invalid XML: Invalid node found under \"agents\": job")},
        {"<fev1fvc>by visit 2</fev1fvc><specificige>Next week</specificige><atopy>Not Sure</atopy>",
            NothingRaised},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content.toStdString());
        // A new container for each case, so that nothing read before a failure carries over into
        // the next one.
        TAnonymousPatientDetailsContainer details;
        EXPECT_EQ(ReadInto(details.Editable(), c.content), c.error);
    }
    TAnonymousPatientDetailsContainer details;
    // Starts from a value other than not sure, so that atnotsure below can only come from reading
    // "Next week" and not from an untouched default.
    details.Editable().SetSpecificIgE(atByVisit1);
    details.Editable().SetAtopy(t4sYes);
    // The message is dropped here, since the last case of the table already expects none for the
    // same content.
    ReadInto(details.Editable(),
        "<fev1fvc>by visit 2</fev1fvc><specificige>Next week</specificige>"
        "<atopy>Not Sure</atopy>");
    EXPECT_EQ(details.Locked().FEV1FVC(), atByVisit2);
    EXPECT_EQ(details.Locked().SpecificIgE(), atnotsure);
    EXPECT_EQ(details.Locked().Atopy(), t4sNotSure);
}

// Setting a value that is already there must stay silent, while a real change is announced as
// lntEdit. Resetting filled details has to announce itself too and to empty texts and lists.
TEST(AnonymousPatientDetails, ClientsHearOfChangesOnly)
{
    TAnonymousPatientDetailsContainer details;
    std::vector<TListNotificationType> heard;
    struct Client
    {
        std::vector<TListNotificationType>* heard;
        void Changed(TListNotificationType lnt) { heard->push_back(lnt); }
    } client{&heard};
    // Kept in a variable because the same callback is needed again to unregister. It points to
    // client, which is destroyed before details, so it must be unregistered before the test ends.
    const TListNotificationFunction callback(&client, &Client::Changed);
    details.Editable().RegisterClient(callback);

    // A fresh container already holds smkUnknown, so this changes nothing.
    details.Editable().SetSmoking(smkUnknown);
    EXPECT_TRUE(heard.empty());
    details.Editable().SetSmoking(SmkNever);
    EXPECT_EQ(heard, std::vector<TListNotificationType>({lntEdit}));

    Fill(details.Editable());
    // Forgets what Fill caused, so that everything heard from here on comes from setDefaults.
    heard.clear();
    details.Editable().setDefaults();
    EXPECT_FALSE(heard.empty());
    // How many notifications a reset sends is left open; only the last one is fixed.
    EXPECT_EQ(heard.back(), lntEdit);
    EXPECT_TRUE(details.Locked().SubsequentHistory().isEmpty());
    EXPECT_TRUE(details.Locked().NotificationRegion().isEmpty());
    EXPECT_EQ(details.Locked().Jobs().Count(), 0);
    EXPECT_EQ(details.Locked().RecordWorkplaces().Count(), 0);
    TAnonymousPatientDetailsContainer reset;
    EXPECT_TRUE(details.Locked().EqualTo(reset.Locked()));

    details.Editable().UnRegisterClient(callback);
}

TEST(AnonymousPatientDetails, TimelineTexts)
{
    QStringList texts;
    FillTimelineStrings(texts);
    EXPECT_EQ(texts,
        QStringList({QStringLiteral("Not sure"), QStringLiteral("By Visit 1"), QStringLiteral("By Visit 2"),
            QStringLiteral("By Visit 3"), QStringLiteral("After Visit 3")}));
    EXPECT_EQ(TextToTimeline(QStringLiteral("AFTER VISIT 3")), atAfterVisit3);
    // An empty text gives not sure, just as an unknown one does when a document is read.
    EXPECT_EQ(TextToTimeline(QString()), atnotsure);
}

// Versions 1 to 3 are accepted without a word. A higher one asks for an upgrade, and a missing or
// non-numeric one is reported as a wrong format.
TEST(AnonymousPatientDetails, DocumentVersionCheck)
{
    const struct
    {
        QByteArray version;
        QString message;
    } cases[] = {
        {"<version>4</version>",
            QStringLiteral(
                "These patient details are for a newer version of Tarvo than the one you are using. "
                "Please upgrade your Tarvo software if you wish to open them.")},
        {"<version>3</version>", QString()},
        {"<version>2</version>", QString()},
        {"<version>1</version>", QString()},
        {"", QStringLiteral("Invalid XML Format for anonymous patient details.")},
        {"<version>three</version>", QStringLiteral("Invalid XML Format for anonymous patient details.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version.toStdString());
        TXmlDocument document;
        document.LoadFromBytes("<anonymousdetails>" + c.version + "<patients/></anonymousdetails>");
        TRecordingUserMessages messages;
        // The function answers true for a document that cannot be used, so an empty message in the
        // table also means that false is expected.
        EXPECT_EQ(AnonymousDetailsXmlInvalid(
                      document, QStringLiteral("Audit"), QStringLiteral("http://h"), &messages),
            !c.message.isEmpty());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.Messages().empty());
        } else {
            // Exactly one message is expected, and the ASSERT keeps the index below in range. The
            // title and the address passed in must come back in it unchanged.
            ASSERT_EQ(messages.Messages().size(), 1U);
            EXPECT_EQ(messages.Messages()[0],
                (RecordedUserMessage{QStringLiteral("Audit"), c.message, QStringLiteral("http://h")}));
        }
    }
}
