#pragma once

class TSpirometryRecordReadOnly;
class TVaskReportDocumentObjectList;

// Fills the footer of a printed patient report (the document's Footer
// list): style 25, then a two-row table (object name "footertable"):
//   "<first date> - <last date>, <name>, <ID>, <meter>, <exposure>, <jobs>,
//   <workplace>" as a shrinking paragraph of 80 % of the width, each missing
//   item replaced by "No Name", "No ID", "No Meter Type", "No Exposure
//   Entered", "No Job Entered" or "No Workplace Entered"; and "Page {$PG} of
//   {$PGC}" right-aligned in the rest, the printer filling in the fields;
//   then, across both columns in style 25, the sentence pointing to the
//   product's web site.
void AddReportFooter(TVaskReportDocumentObjectList& footer, const TSpirometryRecordReadOnly& record);
