// The header section of the DIF companion file: "SPECIAL:" to "ENDSPECIAL:",
// one "TAG:value" line per value.

#include "foundation/core/NumberConversions.h"
#include "foundation/core/NumberFormatting.h"
#include "foundation/core/PlatformText.h"
#include "foundation/core/RealNumbers.h"
#include "foundation/core/TellUser.h"
#include "foundation/core/TextFileReaders.h"
#include "foundation/core/TextFileWriters.h"
#include "record/DIFFormat.h"
#include "record/Demographic.h"
#include "record/MeterTypes.h"
#include "record/PatientTexts.h"
#include "record/SingleValues.h"

#include <array>

// Writes the header section of a DIF companion file from a record and takes it back in one tag at
// a time. Saving goes through a small line writer that puts out a tag, its value and a line end.
// Reading is driven from outside: the tag has already been taken from the file, and the handler
// reads the value, stores it in the record and leaves the file at the next line. Both directions
// build the reading type tags and the Yes/No words from the same helpers, so they cannot drift
// apart. Some lines refer back to the list item before them, so line order matters.
QString NewerDIFVersionRefusal(int32_t version)
{
    return QStringLiteral("This file is from a newer version of Tarvo and may only be saved by a version of "
                          "Tarvo that supports DIF version ")
        + IntToStr(version) + QStringLiteral(" or higher.");
}

namespace {

// These two words belong to the file format: the writer puts them out and ReadYesNo expects them
// back. Translating or rewording them would make existing files unreadable.
const QString Yes = QStringLiteral("Yes");
const QString No = QStringLiteral("No");

// The predicted values of the section, in its order (the predicted PEF is on
// the item file's first line instead).
constexpr std::array<KDFReadingType, 9> PredictedOrder = {
    ortFEV1, ortFEV3, ortFEV6, ortFVC, ortFEF25, ortFEF50, ortFEF75, ortFEF2575, ortPIF};
// The reading limits of the section, in its order (FVC after FEF2575).
constexpr std::array<KDFReadingType, 10> LimitOrder = {
    ortPEF, ortFEV1, ortFEV3, ortFEV6, ortFEF25, ortFEF50, ortFEF75, ortFEF2575, ortFVC, ortPIF};

// The upper-case name of a reading type in the tags: "FEV1", "FEF2575"...
QString TagName(KDFReadingType type)
{
    // Indexed by the ordinal of the type, so this list must keep the order of KDFReadingType,
    // starting with PEF at 0. The names also end up in saved files, so changing one orphans the
    // values stored under the old tag.
    static const QString names[] = {QStringLiteral("PEF"), QStringLiteral("FEV1"), QStringLiteral("FEV3"),
        QStringLiteral("FEV6"), QStringLiteral("FVC"), QStringLiteral("FEF25"), QStringLiteral("FEF50"),
        QStringLiteral("FEF75"), QStringLiteral("FEF2575"), QStringLiteral("PIF")};
    return names[type];
}

// The closing colon is part of the tag, and tags are compared whole. That keeps "PREDICTEDFEF25:"
// apart from "PREDICTEDFEF2575:", although one name begins with the other.
QString PredictedTag(KDFReadingType type)
{
    return QStringLiteral("PREDICTED") + TagName(type) + u':';
}
QString LowerRangeTag(KDFReadingType type)
{
    return TagName(type) + QStringLiteral("LOWERRANGE:");
}
QString UpperRangeTag(KDFReadingType type)
{
    return TagName(type) + QStringLiteral("UPPERRANGE:");
}

// 5 decimals, right-aligned in 8 characters.
QString FixedText(const QString& tag, float value)
{
    CheckSavedNumber(value, tag);
    return Format(QStringLiteral("%8.5f"), {value});
}

// Each writing method puts out one complete line with nothing between the tag and its value, so
// the tag must bring its own colon. The writer holds a reference to the file and must not outlive
// it.
class THeaderWriter
{
public:
    explicit THeaderWriter(TextFile& file)
        : FFile(file)
    { }

    // Without a value the tag stands alone on its line, as the section's opening and closing marks
    // do.
    void Line(const QString& tag, const QString& value = QString())
    {
        WriteText(FFile, tag);
        WriteText(FFile, value);
        WriteNewLine(FFile);
    }
    void Integer(const QString& tag, int64_t value)
    {
        WriteText(FFile, tag);
        WriteInteger(FFile, value);
        WriteNewLine(FFile);
    }
    void Boolean(const QString& tag, bool value) { Line(tag, value ? Yes : No); }
    void ThreeState(const QString& tag, T3S value)
    {
        WriteText(FFile, tag);
        WriteT3S(FFile, value);
        WriteNewLine(FFile);
    }
    void Float(const QString& tag, Extended value)
    {
        // Checked before anything is written, so no part of the line is in the file yet when the
        // check runs.
        CheckSavedNumber(value, tag);
        WriteText(FFile, tag);
        WriteFloat(FFile, value);
        WriteNewLine(FFile);
    }
    void Date(const QString& tag, TDateTime value)
    {
        WriteText(FFile, tag);
        WriteDateBackslashed(FFile, value);
        WriteNewLine(FFile);
    }

private:
    TextFile& FFile;
};

QString RestOfLineTrimmed(TextFile& file)
{
    return Trim(ReadRestOfLine(file));
}

bool ReadYesNo(TextFile& file)
{
    return ReadBooleanWord(file, Yes, No);
}

} // namespace

// Writes the whole section in a fixed order. The reader accepts single tags in whatever order they
// come, except that the lines describing an agent, a job or a work exposure must follow the line
// that names it.
void TDemographicReadOnly::SaveDIFHeader(TextFile& file, const QString& kdfFileName) const
{
    THeaderWriter w(file);
    const TInterpretationReadOnly& settings = Interpretation();

    w.Line(QStringLiteral("SPECIAL:"));
    w.Integer(QStringLiteral("VERSION:"), DIFFormatVersion);
    // The three names are written as they stand but trimmed on reading, so spaces at their ends do
    // not survive a save and a load.
    w.Line(QStringLiteral("FIRSTNAME:"), FirstName());
    w.Line(QStringLiteral("MIDDLENAMES:"), MiddleNames());
    w.Line(QStringLiteral("FAMILYNAME:"), FamilyName());
    w.Date(QStringLiteral("DOB:"), DOB());
    w.Boolean(QStringLiteral("DOBENTERED:"), DOBEntered());
    w.Integer(QStringLiteral("AGE:"), Age());
    w.Line(QStringLiteral("RACE:"), Trim(RaceString()));
    w.Line(QStringLiteral("SEX:"), Trim(SexString()));
    w.Float(QStringLiteral("HEIGHT:"), Height());
    w.Line(QStringLiteral("KDFFILENAME:"), Trim(kdfFileName));
    // Stored as a separate DIF code, not as the ordinal of the meter type. DIFCodeToMeterType must
    // stay the inverse of this conversion.
    w.Integer(QStringLiteral("METERTYPE:"), MeterTypeToDIFCode(MeterType()));
    w.Line(QStringLiteral("METERNAME:"), Trim(MeterName()));

    w.ThreeState(QStringLiteral("LINEAR:"), settings.Linear());
    w.Boolean(QStringLiteral("DAY:"), settings.Day());
    w.Boolean(QStringLiteral("EXCLUDE:"), settings.ExcludeRanges());
    w.Boolean(QStringLiteral("EXCLUDEREADINGS:"), settings.ExcludeReadings());
    w.Boolean(QStringLiteral("TFT:"), settings.TFT());
    // Saved as a plain ordinal, like the confounding factors and the two GS reasons below.
    // Reordering one of these enums would change the meaning of files already saved.
    w.Integer(QStringLiteral("READINGTYPE:"), settings.ReadingType());
    w.Line(QStringLiteral("EXPOSURE:"), Trim(Exposure()));
    w.Integer(QStringLiteral("CONFOUNDINGFACTORS:"), ConfoundingFactors());
    w.Integer(QStringLiteral("POSGSREASON:"), PosGSReason());
    w.Integer(QStringLiteral("NEGGSREASON:"), NegGSReason());

    // Gives nine predicted lines, then a lower and an upper line for each of the ten limit types,
    // 29 in all.
    for (KDFReadingType type : PredictedOrder)
        w.Line(PredictedTag(type), FixedText(PredictedTag(type), getPredicteds(type)));
    for (KDFReadingType type : LimitOrder) {
        w.Line(LowerRangeTag(type), FixedText(LowerRangeTag(type), getLowerLimits(type)));
        w.Line(UpperRangeTag(type), FixedText(UpperRangeTag(type), getUpperLimits(type)));
    }

    w.Boolean(QStringLiteral("INDATABASE:"), InDatabase());
    w.Boolean(QStringLiteral("EXTRACTEDFROMDATABASE:"), ExtractedFromDatabase());
    w.Boolean(QStringLiteral("INEPRDATABASE:"), InEPRDatabase());
    w.Line(QStringLiteral("WORKPLACE:"), Trim(Workplace()));
    w.ThreeState(QStringLiteral("HALFSCALE:"), HalfScale());

    // One line per item under a repeated tag; an empty list leaves no line at all.
    for (int i = 0; i < Treatments().Count(); ++i)
        w.Line(QStringLiteral("TREATMENTS:"), Trim(Treatments().getByIndex(i)));
    for (int i = 0; i < DevSets().Count(); ++i)
        w.Line(QStringLiteral("DEVSET:"), Trim(DevSets().getByIndex(i)));
    // The confirmation line carries no agent name. The reader applies it to the last agent in its
    // list, so it has to come directly after its agent.
    for (int i = 0; i < Agents().Count(); ++i) {
        const TTarvoAgentReadOnly& agent = Agents().getAgentReadOnly(i);
        w.Line(QStringLiteral("AGENTS:"), Trim(agent.Agent()));
        w.Boolean(QStringLiteral("AGENTSCONFIRMED:"), agent.Confirmed());
    }
    for (int i = 0; i < Jobs().Count(); ++i) {
        w.Line(QStringLiteral("JOB:"), Trim(Jobs().getByIndex(i)));
        w.Boolean(QStringLiteral("JOBOA:"), Jobs().getBoolObject(i));
    }
    // The instruction is stored as its sentence, so StringToInstructionType must go on recognising
    // the text produced here.
    w.Line(QStringLiteral("INSTRUCTION:"), Trim(InstructionTypeToSentence(Instruction())));
    const TWorkExposureListReadOnly& exposures = settings.WorkExposures();
    for (int i = 0; i < exposures.Count(); ++i) {
        const TWorkExposureReadOnly& exposure = exposures.getWorkExposureReadOnly(i);
        // The flag and the description share a line, as in "WORKEXPOSURE:Yes Welding". The reader
        // takes the flag word first and the rest of the line as the description.
        w.Line(QStringLiteral("WORKEXPOSURE:"),
            (exposure.Included() ? Yes : No) + u' ' + Trim(exposure.Description()));
        w.Integer(QStringLiteral("WORKEXPOSURECOLOUR:"), exposure.Colour());
    }
    w.Line(QStringLiteral("ENDSPECIAL:"));
}

// Expects the file to stand directly behind the tag, and the tag to include its colon. List tags
// append, and nothing here empties the lists beforehand.
void TDemographic::ReadDIFHeaderTag(TextFile& file, const QString& tag, IProcessUserMessage* processor)
{
    // Tags whose value is the rest of the line: reading it moves to the next line.
    if (tag == QLatin1String("FIRSTNAME:"))
        return SetFirstName(RestOfLineTrimmed(file));
    if (tag == QLatin1String("MIDDLENAMES:"))
        return SetMiddleNames(RestOfLineTrimmed(file));
    if (tag == QLatin1String("FAMILYNAME:"))
        return SetFamilyName(RestOfLineTrimmed(file));
    if (tag == QLatin1String("RACE:"))
        return SetRace(StringToRace(RestOfLineTrimmed(file)));
    if (tag == QLatin1String("SEX:"))
        return SetSex(TextToSex(RestOfLineTrimmed(file), QStringLiteral("Unknown"), QStringLiteral("Male"),
            QStringLiteral("Female"), QStringLiteral("Various")));
    if (tag == QLatin1String("METERNAME:"))
        return SetMeterName(RestOfLineTrimmed(file));
    if (tag == QLatin1String("EXPOSURE:"))
        return SetExposure(RestOfLineTrimmed(file));
    if (tag == QLatin1String("WORKPLACE:"))
        return SetWorkplace(RestOfLineTrimmed(file));
    if (tag == QLatin1String("TREATMENTS:")) {
        Treatments().Add(RestOfLineTrimmed(file));
        return;
    }
    if (tag == QLatin1String("DEVSET:")) {
        DevSets().Add(RestOfLineTrimmed(file));
        return;
    }
    if (tag == QLatin1String("AGENTS:"))
        return AddAgent(RestOfLineTrimmed(file));
    if (tag == QLatin1String("JOB:")) {
        const QString job = RestOfLineTrimmed(file);
        if (!job.isEmpty())
            Jobs().Add(job);
        return;
    }
    if (tag == QLatin1String("INSTRUCTION:"))
        return SetInstruction(StringToInstructionType(RestOfLineTrimmed(file)));
    if (tag == QLatin1String("WORKEXPOSURE:")) {
        const bool included = ReadYesNo(file);
        const QString description = RestOfLineTrimmed(file);
        TWorkExposureList& exposures = RecordWorkExposures();
        // The colour is picked from the count before the item is added: the first exposure gets
        // index 0, the sixth 5, and the seventh 0 again. A WORKEXPOSURECOLOUR line that follows
        // replaces it; without one this default stays.
        exposures.Add(description, included, DefaultWorkExposureColours[exposures.Count() % 6]);
        return;
    }

    // Tags with a value followed by the rest of the line, which is skipped.
    TInterpretation& settings = Interpretation();
    if (tag == QLatin1String("VERSION:")) {
        // Read as a real number and cut to its whole part, so "3.7" counts as version 3.
        SetDIFFileVersion(static_cast<int32_t>(Trunc(ReadFloat(file))));
    } else if (tag == QLatin1String("DOB:")) {
        SetDOB(ReadDate(file));
    } else if (tag == QLatin1String("DOBENTERED:")) {
        Set(&TBaseDemographic::FDOBEntered, ReadYesNo(file));
    } else if (tag == QLatin1String("AGE:")) {
        SetAge(ReadInteger(file));
    } else if (tag == QLatin1String("HEIGHT:")) {
        // When ReadSingle yields no value, the record keeps the height it had.
        if (const auto height = ReadSingle(ReadFloat(file), tag, processor))
            SetHeight(*height);
    } else if (tag == QLatin1String("METERTYPE:")) {
        SetMeterType(DIFCodeToMeterType(ReadInteger(file)));
    } else if (tag == QLatin1String("LINEAR:")) {
        settings.SetLinear(ReadT3S(file));
    } else if (tag == QLatin1String("DAY:")) {
        settings.SetDay(ReadYesNo(file));
    } else if (tag == QLatin1String("EXCLUDE:")) {
        settings.SetExcludeRanges(ReadYesNo(file));
    } else if (tag == QLatin1String("EXCLUDEREADINGS:")) {
        settings.SetExcludeReadings(ReadYesNo(file));
    } else if (tag == QLatin1String("TFT:")) {
        settings.SetTFT(ReadYesNo(file));
    } else if (tag == QLatin1String("READINGTYPE:")) {
        settings.SetReadingType(EnumFromOrdinal<KDFReadingType>(ReadInteger(file)));
    } else if (tag == QLatin1String("CONFOUNDINGFACTORS:")) {
        SetConfoundingFactors(EnumFromOrdinal<TConfoundingfactors>(ReadInteger(file)));
    } else if (tag == QLatin1String("POSGSREASON:")) {
        SetPosGSReason(EnumFromOrdinal<TPosGSReason>(ReadInteger(file)));
    } else if (tag == QLatin1String("NEGGSREASON:")) {
        SetNegGSReason(EnumFromOrdinal<TNegGSReason>(ReadInteger(file)));
    } else if (tag == QLatin1String("INDATABASE:")) {
        SetInDatabase(ReadYesNo(file));
    } else if (tag == QLatin1String("EXTRACTEDFROMDATABASE:")) {
        SetExtractedFromDatabase(ReadYesNo(file));
    } else if (tag == QLatin1String("INEPRDATABASE:")) {
        SetInEPRDatabase(ReadYesNo(file));
    } else if (tag == QLatin1String("HALFSCALE:")) {
        SetHalfScale(ReadT3S(file));
    } else if (tag == QLatin1String("AGENTSCONFIRMED:")) {
        // With no agent to attach to, the user is told and the value stays unread; the
        // ReadNextLine below then skips it.
        if (Agents().Count() == 0)
            TellUser(processor, QStringLiteral("Agent Confirmated data found for an unknown agent"));
        else
            Agents().EditableItem(Agents().Count() - 1).SetConfirmed(ReadYesNo(file));
    } else if (tag == QLatin1String("JOBOA:")) {
        if (Jobs().Count() == 0)
            TellUser(processor, QStringLiteral("Job exposed data found for an unknown job"));
        else
            Jobs().setBoolObject(Jobs().Count() - 1, ReadYesNo(file));
    } else if (tag == QLatin1String("WORKEXPOSURECOLOUR:")) {
        TWorkExposureList& exposures = RecordWorkExposures();
        if (exposures.Count() == 0)
            TellUser(processor, QStringLiteral("Work Exposure Colour found for an unknown Work Exposure"));
        else
            exposures.getWorkExposure(exposures.Count() - 1).SetColour(ReadInteger(file));
    } else {
        // Also the way out for tags without a branch, such as KDFFILENAME. Nothing matches there,
        // nothing is read, and the line is skipped.
        ReadReadingTypeValueTag(file, tag, processor);
    }
    ReadNextLine(file);
}

// Finds the type by rebuilding each possible tag and comparing, with the same tables and tag
// functions as the writer. A type added to one of the order tables is therefore both saved and
// read. An unmatched tag leaves the file position and the record untouched.
void TDemographic::ReadReadingTypeValueTag(TextFile& file, const QString& tag, IProcessUserMessage* processor)
{
    using Setter = void (TDemographic::*)(KDFReadingType, float);
    // Shared by the three kinds of value, which differ only in the setter. If ReadSingle gives
    // nothing, the setter is not called and the earlier value remains.
    const auto read = [&](Setter set, KDFReadingType type) {
        if (const auto value = ReadSingle(ReadFloat(file), tag, processor))
            (this->*set)(type, *value);
    };
    for (KDFReadingType type : PredictedOrder)
        if (tag == PredictedTag(type))
            return read(&TDemographic::setPredicteds, type);
    for (KDFReadingType type : LimitOrder) {
        if (tag == LowerRangeTag(type))
            return read(&TDemographic::setLowerLimits, type);
        if (tag == UpperRangeTag(type))
            return read(&TDemographic::setUpperLimits, type);
    }
}
