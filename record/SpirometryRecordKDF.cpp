// Reading and writing the record as a KDF or KD1 item file with its DIF
// companion.

#include "record/SpirometryRecord.h"

#include "foundation/core/DateTime.h"
#include "foundation/core/DateTimeFormatting.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/FileNames.h"
#include "foundation/core/NumberConversions.h"
#include "foundation/core/PlatformText.h"
#include "foundation/core/TellUser.h"
#include "foundation/core/TextFile.h"
#include "foundation/core/TextFileReaders.h"
#include "foundation/core/TextFileWriters.h"
#include "foundation/core/UpdateBracket.h"
#include "record/DIFFormat.h"
#include "record/KDFExceptions.h"
#include "record/KDFPairCommit.h"
#include "record/KDFSkippedLines.h"
#include "record/SpirometryFactory.h"
#include "record/SpirometryReading.h"
#include "record/TarvoDay.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The folder part of a file name, without its final separator.
QString FolderOf(const QString& fileName)
{
    return QFileInfo(NativeFileName(fileName)).absolutePath();
}

// The file of the folder of fileName whose name is fileName's bare name with
// extension, whatever the case; empty when there is none.
QString FindCompanion(const QString& fileName, const QString& extension)
{
    return FindFileIgnoringCase(
        FolderOf(fileName), ExtractBareFileName(NativeFileName(fileName)) + extension);
}

void SkipLineBlanks(TextFile& text)
{
    while (!text.Eoln() && (text.Peek() == u' ' || text.Peek() == u'\t'))
        text.ReadChar();
}

// A file as messages name it.
QString Shown(const QString& fileName)
{
    return QDir::toNativeSeparators(fileName);
}

QString DayText(TDateTime value)
{
    return FormatDateTime(QStringLiteral("dd'/'mm'/'yyyy"), value);
}

// Sent just before the message of a failure, to say where it arose.
void ReportWhere(IProcessUserMessage* messages, const TextFile& file)
{
    TellUser(messages,
        QStringLiteral("Error in %1 at line %2:").arg(Shown(file.FileName())).arg(file.LastReadLineNumber()));
}

// Skipped item lines are named one by one up to this many; the rest are counted.
constexpr int NamedSkippedLines = 10;
// Enough of a skipped line to recognise it.
constexpr int ShownLineLength = 80;

// Blanks, tabs and nothing else up to the end of the line.
bool AtBlankLine(TextFile& text)
{
    SkipLineBlanks(text);
    return text.Eoln();
}

bool IsKDFExtension(const QString& fileName)
{
    return UpperCase(GetFileExtension(fileName)) == QLatin1String(".KDF");
}

// Removes the pending files of a save of the pair that was cut short before
// its marker, and says so.
void ReportUnfinishedSave(const QString& itemFileName, IProcessUserMessage* messages)
{
    const TUnfinishedKDFSave unfinished = RemoveUnfinishedKDFSave(itemFileName);
    if (unfinished.Removed.isEmpty() && unfinished.Left.isEmpty())
        return;
    QString text = QStringLiteral("The last save of ") + Shown(itemFileName)
        + QStringLiteral(
            " was cut short before it was complete; the record is opened as it was saved before.");
    if (!unfinished.Removed.isEmpty())
        text += QStringLiteral(" Its unfinished files were removed: ")
            + unfinished.Removed.join(QStringLiteral(", ")) + u'.';
    if (!unfinished.Left.isEmpty())
        text += QStringLiteral(" These unfinished files could not be removed: ")
            + unfinished.Left.join(QStringLiteral(", ")) + u'.';
    TellUser(messages, text);
}

KDFReadingCommentStatus StatusOfCode(int32_t code)
{
    return code >= 0 && code < EnumCount<KDFReadingCommentStatus> ? static_cast<KDFReadingCommentStatus>(code)
                                                                  : rcsUnassigned;
}

} // namespace

// ---------------------------------------------------------------- reading

void TSpirometryRecord::ReadFromKDF(IProcessUserMessage* messages)
{
    // The default line style ends a line at CR LF and at a lone LF alike, so
    // a line with fewer values than usual (a PEF-only reading, a start of
    // work without its exposure) never runs on into the next line.
    TextFile text;
    text.OpenRead(NativeFileName(Filename()));
    ReadFromKDF(text, messages, UpperCase(GetFileExtension(Filename())) == QLatin1String(".KD1"));
}

void TSpirometryRecord::ReadFromKDF(TextFile& text, IProcessUserMessage* messages, bool isKD1)
{
    // An interrupted save of the pair is completed (or refused) before
    // anything is read; the item file read before it is read again. One cut
    // short before its marker left the pair as it was, and its pending files.
    if (CompleteInterruptedKDFSave(text.FileName()))
        text.OpenRead(text.FileName());
    else
        ReportUnfinishedSave(text.FileName(), messages);
    const QString itemFileName = text.FileName();
    TKDFSkippedLines skipped;
    {
        TUpdateBracket<TSpirometryRecord> bracket(*this);
        skipped = ReadKDFItems(text, messages);
    }
    Demographic().SetDIFFileVersion(0);
    std::vector<int> excdays;
    {
        TUpdateBracket<TSpirometryRecord> bracket(*this);
        Demographic().SetMeterType(isKD1 ? omOtherLinear : omUnknown);
        try {
            ReadDIF(itemFileName, messages, excdays, skipped);
        } catch (const Exception& e) {
            TellUser(messages,
                QStringLiteral("Unknown error when reading day data from .DIF file. Error reported was: ")
                    + e.Message());
        }
        // A reading stopped inside the header section has cleared the work
        // exposures; every work period needs one to point to.
        TWorkExposureList& exposures = Demographic().Interpretation().WorkExposures();
        if (exposures.Count() == 0)
            exposures.Add(UnknownExposureText, true, DefaultWorkExposureColours[0]);
    }
    if (!excdays.empty())
        convertOldFormatDayData(excdays);
    ValidateWorkExposures(messages);
    SetAgeAfterReading();
    if (TSpirometryRecordReadOnly::Demographic().DIFFileVersion() > DIFFormatVersion) {
        TellUser(messages, NewerFileVersionReadOnlyMessage);
        SetIsReadOnly(true);
    }
    SetModified(false);
    SetCheckOverwrite(false);
}

TKDFSkippedLines TSpirometryRecord::ReadKDFItems(TextFile& text, IProcessUserMessage* messages)
{
    // A KD1 name becomes a KDF name, so that a save writes a KDF file beside
    // it; a KDF name keeps its own spelling (on a case-sensitive file system
    // "x.kdf" and "x.KDF" are different files).
    const QString name = text.FileName();
    SetFilename(IsKDFExtension(name) ? name : ChangeFileExtension(name, QStringLiteral(".KDF")));
    SetCheckOverwrite(false);

    // The header's complaint waits until the file is known to be a record at all.
    const std::optional<TDateTime> endDate = Demographic().ReadKDFHeader(text, nullptr);
    TKDFSkippedLines skipped;
    struct TUnreadLine
    {
        int Number;
        QString Text;
    };
    std::vector<TUnreadLine> unread;
    int unreadCount = 0;
    bool anyItemLine = false;
    int position = 0;
    while (!text.Eof()) {
        // Blank lines are no item lines and take no position.
        if (AtBlankLine(text)) {
            ReadNextLine(text);
            continue;
        }
        const int lineNumber = text.LineNumber();
        const int linePosition = position++;
        const QString lineText = text.PeekRestOfLine();
        TDateTime date = 0;
        TDateTime time = 0;
        int32_t code = 0;
        try {
            date = ReadValidDate(text);
            time = ReadValidTime(text);
            code = ReadInteger(text);
        } catch (const Exception&) {
            // A date or time that cannot be, or stray text.
            skipped.Add(linePosition, lineNumber);
            if (unreadCount++ < NamedSkippedLines)
                unread.push_back({lineNumber, lineText.left(ShownLineLength)});
            ReadNextLine(text);
            continue;
        }
        anyItemLine = true;
        // Blanks after the code are passed over, so that an item whose line
        // ends without its values (a start of work without its exposure)
        // reads them as missing instead of from the next line.
        SkipLineBlanks(text);
        bool read = false;
        try {
            std::unique_ptr<TSpirometryContainer> item = FactoryCreateFromKDFCode(code);
            item->SetDateTime(CombineDateTime(date, time));
            try {
                read = item->Editable().ReadFromKDF(text, messages);
            } catch (const Exception& e) {
                ReportWhere(messages, text);
                TellUser(messages,
                    e.Message() + QStringLiteral(". This occurred while reading an KDF/KD1 record."));
            }
            if (read)
                Timeline().Add(std::move(item));
        } catch (const Exception&) {
            // An unknown code or a date before 1900 ends the whole reading.
            ReportWhere(messages, text);
            throw;
        }
        if (!read)
            skipped.Add(linePosition, lineNumber);
        ReadNextLine(text);
    }

    if (!endDate && !anyItemLine)
        throw EKDFException(Shown(name) + QStringLiteral(" is not a KDF record file."));
    if (!endDate) {
        TellUser(messages, QStringLiteral("Error in %1 at line 1:").arg(Shown(name)));
        TellUser(messages, InvalidKDFHeaderDates);
    }
    for (const TUnreadLine& line : unread)
        TellUser(messages,
            QStringLiteral("Line %1 of %2 could not be read and was skipped: %3")
                .arg(line.Number)
                .arg(Shown(name), line.Text));
    if (unreadCount > NamedSkippedLines)
        TellUser(messages,
            QStringLiteral("%1 more lines of %2 could not be read and were skipped.")
                .arg(unreadCount - NamedSkippedLines)
                .arg(Shown(name)));
    const TSpirometryListReadOnly& timeline = TSpirometryRecordReadOnly::Timeline();
    if (endDate && timeline.Count() > 0 && DayNumber(timeline.EndDate()) < DayNumber(*endDate))
        TellUser(messages,
            QStringLiteral("%1 may be incomplete: its header says the record ends on %2, its last item is "
                           "dated %3")
                .arg(Shown(name), DayText(*endDate), DayText(timeline.EndDate())));
    return skipped;
}

void TSpirometryRecord::ReadDIF(const QString& filename, IProcessUserMessage* messages,
    std::vector<int>& excdays, const TKDFSkippedLines& skipped)
{
    const QString difName = FindCompanion(filename, QStringLiteral(".DIF"));
    if (difName.isEmpty())
        return;
    TextFile file;
    // The default line style ends a line at CR LF and at a lone LF alike,
    // and a number missing at the end of a line reads as 0 there instead of
    // running on into the next line.
    file.OpenRead(difName);
    if (ReadRestOfLine(file) != QLatin1String("SPECIAL:"))
        return;
    try {
        ReadDIFSections(file, messages, excdays, skipped);
    } catch (const Exception&) {
        ReportWhere(messages, file);
        throw;
    }
}

void TSpirometryRecord::ReadDIFSections(
    TextFile& file, IProcessUserMessage* messages, std::vector<int>& excdays, const TKDFSkippedLines& skipped)
{
    TWorkExposureList& exposures = Demographic().Interpretation().WorkExposures();
    exposures.Clear();
    bool headerEnded = false;
    while (!headerEnded && !file.Eof()) {
        const QString tag = Trim(ReadTag(file, true));
        ReadDIFHeader(file, tag, messages);
        headerEnded = tag == QLatin1String("ENDSPECIAL:");
    }
    if (!headerEnded)
        TellUser(messages,
            Shown(file.FileName())
                + QStringLiteral(" may be incomplete: its header section has no \"ENDSPECIAL:\" line."));
    if (exposures.Count() == 0)
        exposures.Add(UnknownExposureText, true, DefaultWorkExposureColours[0]);

    while (!file.Eof()) {
        const QString token = Trim(ReadToken(file));
        ReadNextLine(file);
        if (token == QLatin1String("RECORDCOMMENT:")) {
            ReadDIFRecordComment(file, messages, skipped);
        } else if (token == QLatin1String("COMMENTREC:")) {
            auto comment = std::make_unique<TTarvoCommentContainer>();
            comment->EditableItem().ReadFromDIF(file);
            AllComments().Add(std::move(comment));
        } else if (token == QLatin1String("OPINIONREC:")) {
            auto opinion = std::make_unique<TTarvoOpinionContainer>();
            opinion->EditableItem().ReadFromDIF(file);
            AllOpinions().Add(std::move(opinion));
        } else if (token == QLatin1String("SUPPINFOSTART:")) {
            Demographic().ReadSupplementalInformationFromDIF(file);
        } else if (token == QLatin1String("BLOWDATA:")) {
            ReadDIFBlowData(file, messages, skipped);
        } else if (token == QLatin1String("RECORD:")) {
            ReadDIFDay(file, messages, excdays);
        }
    }
}

void TSpirometryRecord::ReadDIFHeader(TextFile& file, const QString& tag, IProcessUserMessage* messages)
{
    if (tag != QLatin1String("OPINION:")) {
        Demographic().ReadDIFHeaderTag(file, tag, messages);
        return;
    }
    // An opinion of an old file: the text up to the next colon.
    const QString opinion = Trim(ReadTag(file, false));
    if (!opinion.isEmpty())
        AddOpinion(QString(), opinion, esNone, 0);
    ReadNextLine(file);
}

std::optional<int> TSpirometryRecord::DIFEntryPosition(
    int32_t difPosition, const TKDFSkippedLines& skipped, const QString& entry, IProcessUserMessage* messages)
{
    const std::optional<int> position = skipped.TimelinePosition(difPosition);
    if (position)
        return position;
    TellUser(messages,
        QStringLiteral("The %1 of line %2 of %3 was dropped: that line could not be read.")
            .arg(entry)
            .arg(skipped.LineNumberOf(difPosition))
            .arg(Shown(Filename())));
    return std::nullopt;
}

TSpirometryReading* TSpirometryRecord::ReadingAt(int index)
{
    if (index < 0 || index >= Timeline().Count())
        return nullptr;
    if (Timeline().getSpirometry(index).ItemType() != oeReading)
        return nullptr;
    return &Timeline().getReading(index);
}

void TSpirometryRecord::ReadDIFRecordComment(
    TextFile& file, IProcessUserMessage* messages, const TKDFSkippedLines& skipped)
{
    int32_t index = -1;
    KDFReadingCommentStatus status = rcsUnassigned;
    QString userName;
    QString comment;
    for (;;) {
        const QString tag = Trim(ReadTag(file, true));
        if (tag == QLatin1String("INDEX:")) {
            index = ReadInteger(file);
            ReadNextLine(file);
        } else if (tag == QLatin1String("USERNAME:")) {
            userName = Trim(ReadRestOfLine(file));
        } else if (tag == QLatin1String("STATUS:")) {
            try {
                status = StatusOfCode(ReadInteger(file));
            } catch (const Exception&) {
                status = rcsUnassigned;
            }
            ReadNextLine(file);
        } else if (tag == QLatin1String("COMMENTS:")) {
            ReadTextUntil(file, QStringLiteral(":ENDCOMMENTS:"), comment);
        } else {
            ReadNextLine(file);
        }
        if (tag == QLatin1String("ENDRECORDCOMMENT:") || file.Eof())
            break;
    }
    const std::optional<int> position =
        DIFEntryPosition(index, skipped, QStringLiteral("reading comment"), messages);
    if (!position)
        return;
    if (TSpirometryReading* reading = ReadingAt(*position))
        reading->SetComment(status, userName, comment);
    else
        TellUser(messages, QStringLiteral("Invalid record status / comment in DIF file"));
}

void TSpirometryRecord::ReadDIFBlowData(
    TextFile& file, IProcessUserMessage* messages, const TKDFSkippedLines& skipped)
{
    int32_t index = -1;
    for (;;) {
        const QString tag = Trim(ReadTag(file, true));
        if (tag == QLatin1String("BLOWDATAINDEX:"))
            index = ReadInteger(file);
        ReadNextLine(file);
        if (tag == QLatin1String("BLOWDATAINDEX:") || tag == QLatin1String("ENDBLOWDATA:") || file.Eof())
            break;
    }
    const std::optional<int> position =
        DIFEntryPosition(index, skipped, QStringLiteral("blow data"), messages);
    if (!position)
        return;
    if (TSpirometryReading* reading = ReadingAt(*position))
        reading->Blows().ReadFromDIF(file, messages, reading->MessageDateTime());
    else
        TellUser(
            messages, QStringLiteral("Blow Data in DIF without corresponding reading: ") + IntToStr(index));
}

void TSpirometryRecord::ReadDIFDay(TextFile& file, IProcessUserMessage* messages, std::vector<int>& excdays)
{
    TTarvoDay day;
    if (!day.ReadFromDIF(file, AllComments()))
        return;
    const TSpirometryListReadOnly& timeline = TSpirometryRecordReadOnly::Timeline();
    const int d = DayNumber(day.Day()) - DayNumber(timeline.StartDate());
    if (d >= 0 && d < timeline.DayCount()) {
        if (day.Exclude())
            excdays.push_back(d);
    } else {
        TellUser(messages, QStringLiteral("Invalid day information in DIF file"));
    }
}

void TSpirometryRecord::convertOldFormatDayData(const std::vector<int>& excdays)
{
    const TDateTime firstDay = DayNumber(TSpirometryRecordReadOnly::Timeline().StartDate());
    for (int d : excdays) {
        const TDateTime start = firstDay + d;
        AddComment(start, CombineDateTime(start, EncodeTime(23, 59, 59, 0)), QString(), QString(), true);
    }
}

// ---------------------------------------------------------------- writing

QString TSpirometryRecordSaveable::DIFFileName() const
{
    const QString existing = FindCompanion(Filename(), QStringLiteral(".dif"));
    if (!existing.isEmpty())
        return existing;
    return ChangeFileExtension(NativeFileName(Filename()), QStringLiteral(".dif"));
}

void TSpirometryRecordSaveable::SaveToKDF(TextFile& file) const
{
    const TSpirometryListReadOnly& timeline = TSpirometryRecordReadOnly::Timeline();
    WriteDate(file, timeline.StartDate());
    WriteSpace(file);
    WriteDate(file, timeline.EndDate());
    WriteSpace(file);
    TSpirometryRecordReadOnly::Demographic().SaveToKDF(file);
    for (int i = 0; i < timeline.Count(); ++i) {
        timeline.getSpirometryReadOnly(i).SaveToKDF(file);
        WriteNewLine(file);
    }
}

void TSpirometryRecordSaveable::SaveToDIF(TextFile& file) const
{
    const TDemographicReadOnly& header = TSpirometryRecordReadOnly::Demographic();
    header.SaveDIFHeader(file, Filename());
    const TSpirometryListReadOnly& timeline = TSpirometryRecordReadOnly::Timeline();
    for (int i = 0; i < timeline.Count(); ++i) {
        if (timeline.getSpirometryReadOnly(i).ItemType() == oeReading)
            timeline.getSpirometryReadOnly(i).AsReading().SaveToDIF(file, i);
    }
    header.SaveSupplementalInformationToDIF(file);
    const TTarvoCommentListReadOnly& comments = TSpirometryRecordReadOnly::AllComments();
    for (int i = 0; i < comments.Count(); ++i)
        comments.getCommentReadOnly(i).SaveToDIF(file);
    const TTarvoOpinionListReadOnly& opinions = TSpirometryRecordReadOnly::AllOpinions();
    for (int i = 0; i < opinions.Count(); ++i)
        opinions.getOpinionReadOnly(i).SaveToDIF(file);
}

bool TSpirometryRecordSaveable::SaveToKDFNoOverwriteCheck()
{
    const int32_t version = TSpirometryRecordReadOnly::Demographic().DIFFileVersion();
    if (version > DIFFormatVersion)
        throw Exception(NewerDIFVersionRefusal(version));
    const TSpirometryListReadOnly& timeline = TSpirometryRecordReadOnly::Timeline();
    for (int i = 0; i < timeline.Count(); ++i) {
        if (timeline.getSpirometryReadOnly(i).ItemType() == oeCustom)
            throw EKDFException(QStringLiteral("Custom data cannot be saved in a KDF file."));
    }

    const QString kdfName = NativeFileName(Filename());
    const QString folder = FolderOf(kdfName);
    if (!QDir().mkpath(folder))
        throw EInOutError(
            QStringLiteral("Cannot create the folder \"%1\"").arg(QDir::toNativeSeparators(folder)));
    Demographic().SetDIFFileVersion(DIFFormatVersion);

    // A save of this pair that was interrupted is completed first, so that
    // the pair stays whole should this save be interrupted before its own
    // commit; one that cannot be completed is overwritten by this save.
    try {
        CompleteInterruptedKDFSave(kdfName);
    } catch (const EKDFException&) { }
    // Both files are written whole under their pending names, then put in
    // place together.
    const TKDFPairNames pair{kdfName, DIFFileName()};
    TextFile kdf;
    OpenTextWrite(kdf, KDFPendingName(pair.Kdf));
    SaveToKDF(kdf);
    TextFile dif;
    OpenTextWrite(dif, KDFPendingName(pair.Dif));
    SaveToDIF(dif);
    CloseFile(kdf);
    CloseFile(dif);
    CommitKDFPair(pair);

    SetCheckOverwrite(false);
    SetModified(false);
    return true;
}
