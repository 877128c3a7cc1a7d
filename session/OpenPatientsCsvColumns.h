#pragma once

#include <QString>

#include <functional>
#include <vector>

class TCalculateTarvo2bScore;
class TSpirometryRecordReadOnly;
class TextFile;

// One column of the export of all open patients: its header text and how a
// record's field is written (without the separator after it).
struct TOpenPatientsColumn
{
    QString Header;
    std::function<void(
        TextFile& file, const TSpirometryRecordReadOnly& record, const TCalculateTarvo2bScore& analysis)>
        Write;
    // The field is followed by ", " instead of ",".
    bool FollowedByBlank = false;
};

// Columns 1 to 51: the patient's demographics, the lengths of the record's
// work and rest periods, the predicted values and the header's lists.
const std::vector<TOpenPatientsColumn>& DemographicsColumns();
// Columns 52 to 155: the scores of the record's analysis, ending with the
// description of the settings it ran with.
const std::vector<TOpenPatientsColumn>& ScoreColumns();
