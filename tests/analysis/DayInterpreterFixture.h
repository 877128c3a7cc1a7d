/*
 * Runs a scripted record through the interpreter once, in the constructor, and turns the outcome
 * into short strings that tests can compare whole. The calendar-day result feeds the wake-to-wake
 * step, whose days land in out while markers and explanations are read from korvo. The lookups
 * filter by rule number and hand out pointers into those members, so they hold while the object
 * lives and its lists stay unchanged.
 */
#pragma once

#include "analysis/KorvoInterpretation.h"
#include "tests/support/AnalysisRecord.h"
#include "tests/support/QtPrinters.h"

// A record cut into calendar days and then handed to a wake-to-wake day
// interpreter, with texts that show its days and explanations:
//   day          "2 06:00:00.000 - 2 13:30:59.999 Rest" (day 1 is 1 March 2024)
//   waking       "W0 R1 410 exists created:N work:N", or "none"
//   explanation  "Kept In 1 2 06:00:00.000 - 2 13:30:59.999"
class TDayRun
{
public:
    explicit TDayRun(const QStringList& lines)
    {
        record.Fill(lines);
        // Must come before Interpret(): it keeps the record's own interpretation on calendar days,
        // leaving the wake-to-wake cutting to korvo.
        record.Settings().SetDay(false);
        korvo.Interpret(record.Interpret(), out.Editable());
    }

    static QString Stamp(TDateTime dt)
    {
        const int day = DayNumber(dt) - DayNumber(TimelineFixture::At(1, 0, 0)) + 1;
        // Milliseconds are shown because a period can end 1 ms before a marker, as in 13:29:59.999
        // for work at 13:30.
        return QString::number(day) + u' ' + FormatDateTime(QStringLiteral("hh:nn:ss.zzz"), dt);
    }

    static QChar Letter(T3S v) { return v == tsYes ? u'Y' : (v == tsNo ? u'N' : u'?'); }

    static QString DayText(const TPseudoDayReadOnly& day)
    {
        return Stamp(day.StartDT()) + QStringLiteral(" - ") + Stamp(day.EndDT()) + u' '
            + day.ShiftDescription();
    }

    static QString WakingText(const TPseudoDayReadOnly& day)
    {
        if (day.Wakings().Count() == 0)
            return QStringLiteral("none");
        // Describes the first waking and ignores further ones. An index of -1 stands for a wake-up
        // or reading that is not among the day's records.
        const TWaking& w = day.Wakings().getByIndex(0);
        return QStringLiteral("W%1 R%2 %3 %4 created:%5 work:%6")
            .arg(w.WIndex())
            .arg(w.WRIndex())
            .arg(static_cast<double>(w.WakingReading()))
            .arg(w.WRExists() ? QStringLiteral("exists") : QStringLiteral("missing"))
            .arg(Letter(w.CreatedWR()))
            .arg(Letter(w.WRAtWork()));
    }

    const TPseudoDayListReadOnly& Days() const { return out.Locked(); }

    // The days a rule built, in order.
    std::vector<const TPseudoDayReadOnly*> DaysOf(int sequence) const
    {
        std::vector<const TPseudoDayReadOnly*> result;
        for (int d = 0; d < Days().Count(); ++d)
            if (Days().getPseudoDayReadOnly(d).DaySequence() == sequence)
                result.push_back(&Days().getPseudoDayReadOnly(d));
        return result;
    }

    QStringList DayTexts(int sequence) const
    {
        QStringList result;
        for (const TPseudoDayReadOnly* day : DaysOf(sequence))
            result << DayText(*day);
        return result;
    }

    std::vector<const TExplanationObject*> ExplanationsOf(int sequence) const
    {
        // List order is kept, so spans and texts taken through this method line up one to one.
        std::vector<const TExplanationObject*> result;
        for (int i = 0; i < korvo.Explanations().Count(); ++i)
            if (korvo.Explanations().getByIndex(i)->Sequence == sequence)
                result.push_back(korvo.Explanations().getByIndex(i));
        return result;
    }

    QStringList ExplanationTexts(int sequence) const
    {
        QStringList result;
        for (const TExplanationObject* e : ExplanationsOf(sequence))
            result << ExplanationTypeDescription(e->ExpType) + u' ' + QString::number(e->Sequence) + u' '
                    + Stamp(e->StartDate) + QStringLiteral(" - ") + Stamp(e->EndDate);
        return result;
    }

    // The text of the only explanation of a rule ("" unless there is exactly one).
    QString TextOf(int sequence, int expType) const
    {
        QString result;
        int found = 0;
        for (const TExplanationObject* e : ExplanationsOf(sequence))
            if (e->ExpType == expType) {
                result = e->Explanation;
                ++found;
            }
        // With several matches result holds the last text, so the count decides whether it is
        // returned.
        return found == 1 ? result : QString();
    }

    // The index counts markers, discontinuities included, but not readings; there is no range
    // check here.
    const TEventData& Event(int i) const { return *korvo.EventData().getByIndex(i); }

    // Declared first and so destroyed last: the record outlives the interpreter and the days built
    // from it.
    TAnalysisRecord record;
    TKorvoInterpretation korvo;
    TPseudoDayListContainer out;
};
