#pragma once

#include <QSqlDatabase>
#include <QString>

#include <cstdint>
#include <optional>

class TEprLookupTable;

// What became of one record value checked against an EPR lookup table.
struct TEprLookupAnswer
{
    // The user quit: the whole lookup pass ends and nothing it did is kept.
    bool Quit = false;
    // The user took the value out of the record (only when removal was offered).
    bool Removed = false;
    // The text the record is to hold: the value, the existing spelling the
    // user chose, or empty when removed.
    QString Text;
    // The table row's id; none when removed or quit.
    std::optional<int32_t> Id;
};

// Finds `value` in the table ignoring case (reading the table again once on
// a miss). A value the table lacks goes to the new-value decider in place:
// confirmed as new it is added to the table; another spelling chosen takes
// that row. valuedesc names the kind of value in the question ("agent",
// "job"...). Runs inside the caller's transaction, which decides whether an
// added row stays. Database faults raise EDatabaseError.
TEprLookupAnswer ResolveLookupValue(const QSqlDatabase& database, TEprLookupTable& table,
    const QString& value, const QString& valuedesc, bool allowremove);

class TdmEPR;
class TDatabasePeakFlowData;
class TSpirometryRecord;

// The lookup pass of a record bound for the EPR: its agents, jobs,
// treatments and development sets (each list from its last item to its
// first), then race, workplace, confounding factors, the gold standard
// reasons, meter type and exposure. Each value takes the text confirmed for
// it; a removed list item leaves the record. The ids go to `ids`, each id
// list emptied with its companion flag list before its walk so that the
// agents' confirmed flags and the jobs' exposed flags stay paired with them.
// Answers false at the first quit; what the pass added to the tables is then
// for the caller's transaction to undo, while the values already confirmed
// keep their new text in the record.
bool ResolveLookupValues(TdmEPR& module, TSpirometryRecord& record, TDatabasePeakFlowData& ids);
