#pragma once

#include <QStringList>

class TVaskReportDocumentObjectList;

// A report document (or its header or footer) as lines, in order, for tests
// that check what a builder put into it rather than its pixels:
//   "style 25"
//   "spacing left=20 right=20 above=2 below=2"
//   "orientation landscape", "watermark 8 bitmaps", "alignment right"
//   "picture 210x210"                (a metafile cell)
//   "paragraph <text>", "text <text>", "rectangle", "bitmap", "cell"
//   "table <name> 11x4"              then its header's objects, each line
//   "header style 11"                starting "header ", then one line per row:
//   "| Reading | 1 | 2 | 3"           each cell described as above without
//                                    its kind, "-" where a span covers it
//   "keep together"                  then the section's members, each line
//   "  paragraph Quality"            indented by two blanks
QStringList WalkDocument(const TVaskReportDocumentObjectList& list);
