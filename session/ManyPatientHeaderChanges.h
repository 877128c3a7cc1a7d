#pragma once

#include <QStringList>

class TFileController;
class TSpirometryRecord;
class TSpirometryRecordReadOnly;

// Common header data set on several records at once. The user edits a copy
// of the records' combined header (where the records differ it holds the
// combiner's "Various" values, or an empty text, a zero, no date); what the
// user changed in the copy, and only that, goes into every record.
//
// A field counts as changed when the edited value differs from the combined
// one: texts exactly (letter case counts); race, sex, meter type, confounding
// factors and the two gold-standard reasons only when the edited value is not
// their "Various" value; the text lists (treatments, jobs, development sets)
// when their counts differ or a position holds another text; agents when a
// position holds an agent that differs in any value; work exposures when a
// position holds another description (letter case ignored); predicted values
// and acceptable ranges of any reading type.

// Appends the name of every changed field, each once, in the order "First
// Name", "Middle Names", "Family Name", "Patient ID", "DOB", "Age", "Race",
// "Sex", "Height", "Meter Type", "Meter Name", "Confounding Factors", "Half
// Scale", "Workplace", "Patient Instruction", "Level of Exposure", "Positive
// Gold Standard", "Negative Gold Standard", "Treatments", "Jobs",
// "Development Sets", "Agents", "Work Exposures", "Predicteds", "Acceptable
// Ranges".
void ListChanges(
    const TSpirometryRecordReadOnly& combined, const TSpirometryRecordReadOnly& edited, QStringList& list);

// Writes the changes into one record and logs each: the changed scalar fields
// by name ("Level Of Exposure" for the exposure text); then treatments, jobs,
// agents, work exposures and development sets: each entry the edited list
// lost (from the last of the combined list to the first) is deleted from the
// record when the record has it ("Treatment removed: " + text ...), then each
// entry the combined list lacks is added ("Treatment added: " + text ...);
// then per reading type "Predicted ", "Upper Acceptable range " and "Lower
// Acceptable Range " + the type's name. A work exposure is not removed from a
// record that has no other.
void ApplyHeaderChanges(const TSpirometryRecordReadOnly& edited, const TSpirometryRecordReadOnly& combined,
    TSpirometryRecord& record, QStringList& log);

// The changes into every chosen record of the controller, in its order, in
// one update bracket of the controller and one of each record, so that each
// notifies its clients once. Per record the log gets its description and an
// empty line, the record's changes, then an empty line.
void ApplyChanges(const TSpirometryRecordReadOnly& edited, const TSpirometryRecordReadOnly& combined,
    TFileController& controller, QStringList& log);
