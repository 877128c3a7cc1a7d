/*
 * Checks how a header is written as an XML "demographic" element and read back. The helpers turn a
 * header into document text, list the element's children in order, and read a text into a header,
 * so tests can compare the written form as well as the values. One round trip runs under the
 * normal locale and again under one with a decimal comma. The other tests feed handwritten
 * fragments and show two ways of failing: a wrong list member is reported and skipped, while a
 * value that can't be converted raises and ends the reading.
 */
#include "record/AssessmentTexts.h"
#include "record/Demographic.h"
#include "record/XmlDocument.h"
#include "tests/record/FilledDemographic.h"
#include "tests/support/Raised.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/RequireInstalled.h"
#include "tests/support/ScopedLocale.h"

#include <gtest/gtest.h>

namespace {

// The "demographic" element of a header, as a saved document's text.
QString Written(const TDemographicReadOnly& header)
{
    TXmlDocument doc;
    header.AddNodes(doc.CreateRoot("demographic"));
    return doc.SaveToString();
}

// Lists direct children only and keeps their order, so a comparison checks the sequence of the
// elements as well as their presence.
QStringList ChildNames(const QString& documentText)
{
    TXmlDocument doc;
    doc.LoadFromString(documentText);
    QStringList names;
    for (const TXmlNode& child : doc.Root().Elements())
        names << child.Name();
    return names;
}

// Reads a "demographic" element given as text into the header.
void Read(TDemographic& header, const QString& demographicText, IProcessUserMessage* processor = nullptr)
{
    TXmlDocument doc;
    doc.LoadFromString(demographicText);
    header.ReadDemographicXML(doc.Root(), processor);
}

// Puts the text in as it is, without escaping, so callers must pass well-formed XML.
QString Element(const QString& inner)
{
    return QStringLiteral("<demographic>") + inner + QStringLiteral("</demographic>");
}

TEST(DemographicXml, NewHeaderWritesOnlyTheDatabaseFlagsAndTheSettings)
{
    TDemographicContainer header;
    const QString text = Written(header.Locked());
    // The two database flags are written even when false, but the identifiers at their "not set"
    // values, the empty texts and the empty lists leave no element behind.
    EXPECT_EQ(ChildNames(text), QStringList({"ineprdatabase", "ininternetdatabase", "interpretation"}));
    EXPECT_TRUE(text.contains("<ineprdatabase>false</ineprdatabase>")) << text.toStdString();
    EXPECT_TRUE(text.contains("<ininternetdatabase>false</ininternetdatabase>"));
}

// Writes a filled header, checks the order of its elements and some number texts, reads it into a
// new header and compares the two. Writing the copy again must give the same text, which also
// covers what EqualTo leaves out, such as the content of the custom timelines.
void ExpectRoundTrip()
{
    TDemographicContainer source;
    Fill(source.Editable());
    const QString first = Written(source.Locked());
    EXPECT_EQ(ChildNames(first),
        QStringList({"patientid", "firstname", "middlenames", "familyname", "dob", "age", "sex", "race",
            "height", "metertype", "metername", "meterserialnumber", "exposure", "workplace", "instruction",
            "confoundingfactors", "posgs", "neggs", "halfscale", "ineprdatabase", "eprrecordid",
            "ininternetdatabase", "internetrecordid", "internetpatientid", "jobs", "treatments", "devsets",
            "agents", "customtimelines", "supplementalinformations", "predicteds", "normalreadinglimits",
            "interpretation"}));
    EXPECT_TRUE(first.contains("<height>1.65</height>")) << first.toStdString();
    EXPECT_TRUE(first.contains("<fev1>3.25</fev1>"));
    // Stored limits are written whatever the interface mode shows.
    TXmlDocument doc;
    doc.LoadFromString(first);
    const TXmlNode limits = doc.Root().FindNode("normalreadinglimits");
    EXPECT_EQ(limits.FindNode("lower").ReadText("fev1"), "1.5");
    EXPECT_EQ(limits.FindNode("upper").ReadText("fev1"), "6.5");

    auto messages = std::make_shared<TRecordingUserMessages>();
    TDemographicContainer copy;
    Read(copy.Editable(), first, messages.get());
    EXPECT_TRUE(messages->Messages().empty());
    EXPECT_FALSE(copy.Locked().PatientDetailsReadOnlyPatient()) << "personal-details flags are never written";
    // EqualTo takes this flag into account but the XML never carries it, so the source has to drop
    // it before the comparison.
    source.Editable().SetPatientDetailsReadOnlyPatient(false);
    EXPECT_TRUE(copy.Locked().EqualTo(source.Locked()));
    // Checked separately, because EqualTo does not look at custom timelines.
    EXPECT_EQ(copy.Locked().CustomTimelines().Count(), 1);
    EXPECT_EQ(copy.Locked().SupplementalInformation().getName(1), "a=b");
    EXPECT_EQ(Written(copy.Locked()), first);
}

TEST(DemographicXml, FilledHeaderRoundTrips)
{
    ExpectRoundTrip();
}

TEST(DemographicXml, FilledHeaderRoundTripsUnderACommaDecimalLocale)
{
    // Stays in force until the test ends. Number conversion that followed the locale would write
    // 1,65 where the file needs 1.65.
    const ScopedLocale german(CommaDecimalLocale);
    // Without the locale the round trip would run under the normal one and prove nothing about
    // commas.
    REQUIRE_INSTALLED(german.Active(), "The de_DE.UTF-8 locale", "locales");
    ExpectRoundTrip();
}

TEST(DemographicXml, ReadingSpecialValues)
{
    TDemographicContainer header;
    TDemographic& h = header.Editable();
    // Gives the identifier a real value first, so that the -1 expected below shows that reading 0
    // means "not set" and overwrites what was there.
    h.SetInternetPatientID(5);
    Read(h,
        Element("<internetrecordid>0</internetrecordid><INTERNETPATIENTID>0</INTERNETPATIENTID>"
                "<extractedfromdatabase>yes</extractedfromdatabase><dob>3000-01-01</dob>"
                "<PosGS>"
            + PosGSReasonToString(pgsChallenge) + "</PosGS><neggs>" + NegGSReasonToString(ngsRelocated)
            + "</neggs>"));
    EXPECT_EQ(h.InternetRecordID(), -1);
    EXPECT_EQ(h.InternetPatientID(), -1);
    EXPECT_TRUE(h.ExtractedFromDatabase());
    EXPECT_FALSE(h.DOBEntered()) << "the no-date value read into a new header changes nothing";
    EXPECT_EQ(h.PosGSReason(), pgsChallenge);
    EXPECT_EQ(h.NegGSReason(), ngsRelocated);
    // Without "linear" the recommended preset's Linear stands.
    EXPECT_EQ(h.StoredInterpretation().Linear(), tsYes);

    // Reads into the same header again. A real date now marks the date of birth as entered, which
    // the no-date value did not do.
    Read(h, Element("<dob>2001-05-12</dob>"));
    EXPECT_TRUE(h.DOBEntered());
}

TEST(DemographicXml, MeterNameOnlyForOtherMeters)
{
    TDemographicContainer header;
    header.Editable().SetMeterType(omMiniWrightLinear);
    header.Editable().SetMeterName(QStringLiteral("Home made"));
    // The name is still stored in the header, but its element is left out until the meter is one
    // of the "other" types.
    EXPECT_FALSE(ChildNames(Written(header.Locked())).contains("metername"));
    header.Editable().SetMeterType(omOtherLinear);
    EXPECT_TRUE(ChildNames(Written(header.Locked())).contains("metername"));
}

// Each list holds a wrong member beside or instead of right ones. "Job" with a capital is refused
// here, although names directly under the root are matched in any case.
TEST(DemographicXml, WrongListMembersAreReportedAndSkipped)
{
    auto messages = std::make_shared<TRecordingUserMessages>();
    TDemographicContainer header;
    Read(header.Editable(),
        Element(
            "<jobs><job><name>Baker</name></job><Job><name>Painter</name></Job>"
            "<job><name>Welder</name><exposed>true</exposed></job></jobs>"
            "<treatments><cure><name>x</name></cure><treatment><name>Inhaler</name></treatment></treatments>"
            "<devsets><set/></devsets>"
            "<supplementalinformations><si/><supplementalinformation><name>Smoker</name><value>No</value>"
            "</supplementalinformation></supplementalinformations>"),
        messages.get());
    // There is one message per wrong member, in the order of the document, and the texts are
    // compared letter for letter.
    EXPECT_EQ(messages->Texts(),
        QStringList({"Invalid XML: Only \"job\" nodes allowed under \"jobs\"",
            "InvalidXML: Only \"treatment\" nodes allowed under \"treatments\"",
            "Invalid XML: Only \"devset\" nodes allowed under \"devsets\"",
            "Invalid XML: Only \"supplementalinformation\" nodes allowed under "
            "\"supplementalinformations\""}));
    EXPECT_TRUE(messages->Messages()[0].caption.isEmpty());
    const TVaskStringListReadOnly& jobs = header.Locked().Jobs();
    ASSERT_EQ(jobs.Count(), 2);
    EXPECT_EQ(jobs.getByIndex(0), "Baker");
    // A job without an "exposed" element counts as not exposed.
    EXPECT_FALSE(jobs.getBoolObject(0));
    EXPECT_TRUE(jobs.getBoolObject(1));
    EXPECT_EQ(header.Locked().Treatments().Count(), 1);
    EXPECT_EQ(header.Locked().SupplementalInformation().getValueByName("Smoker"), "No");
}

TEST(DemographicXml, UnconvertibleValuesStopTheReading)
{
    // An empty "raised" means that any error will do; otherwise the text must match exactly.
    struct Case
    {
        const char* inner;
        const char* raised;
    };
    const Case cases[] = {
        {"<patientid>X1</patientid><sex>male</sex>", "Exception: Error in TSex value"},
        {"<patientid>X1</patientid><halfscale>yes</halfscale>", "Exception: Error in T3S value"},
        {"<patientid>X1</patientid><age>forty</age>", ""},
    };
    for (const Case& c : cases) {
        TDemographicContainer header;
        // Each row becomes an identifier, a bad value and then a record number. The identifier
        // stays and the number is not reached, so a caller that catches the error is left with a
        // partly filled header.
        const QString inner = QString::fromLatin1(c.inner) + "<internetrecordid>7</internetrecordid>";
        const QString raised = ErrorOf([&] { Read(header.Editable(), Element(inner)); });
        if (*c.raised)
            EXPECT_EQ(raised, c.raised);
        else
            EXPECT_NE(raised, NothingRaised);
        EXPECT_EQ(header.Locked().ID(), "X1") << "what was read before stays";
        EXPECT_EQ(header.Locked().InternetRecordID(), -1) << "what follows is not read";
    }
}

} // namespace
