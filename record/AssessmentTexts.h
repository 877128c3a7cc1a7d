#pragma once

#include "record/TarvoEnumerations.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// Texts of the judgements made on a record: the checked status of a
// reading's comment, the expert scores of opinions, the confounding factors
// and the gold-standard reasons.
//
// Unless said otherwise a parse compares exactly and raises a plain
// Exception with the message shown followed by the text; turning an ordinal
// outside its enumeration into text raises ERangeError. The DIF code of the
// comment status, the confounding factors and the gold-standard reasons is
// the ordinal (EnumFromOrdinal reads it back).

// --- Reading comment status -----------------------------------------------
// "Unchecked", "Checked and Good", "Checked and Suspect", "Checked and Bad".
QString ReadingStatusToString(KDFReadingCommentStatus s);
// "Cannot convert to a Reading Status: " + s.
KDFReadingCommentStatus StringToReadingStatus(const QString& s);
// For comment summaries: "has not been checked", "has been checked and is
// valid", "has been checked and is suspect", "has been checked and is not valid".
QString ReadingStatusToSentence(KDFReadingCommentStatus s);

// --- Expert score -----------------------------------------------------------
// The current text, shown and stored: "Inadequate / Too difficult to score",
// "No evidence of occupational asthma on this record", ..., "No score entered".
QString ExpertScoreToString(TExpertScore e);
// The text of the score that s names, in the current or the older wording,
// compared with both lower-cased (A to Z); the first score in ordinal order
// that matches wins. Anything else (also an empty text) gives esNone; never raises.
TExpertScore StringToExpertScore(const QString& s);
// How positive the score is, for finding the most positive opinion:
// none 0, inadequate 1, no 2, possible 3, 50/50 4, probable 5, yes 6.
int32_t ExpertScoreRank(TExpertScore e);
// The DIF code of an opinion: inadequate 0, no 1, possible 2, 50/50 5,
// probable 3, yes 4, none 6.
int32_t ExpertScoreToDIFCode(TExpertScore e);
// The other way for codes 0 ... 6; any other code raises ERangeError.
TExpertScore DIFCodeToExpertScore(int32_t code);

// --- Confounding factors ----------------------------------------------------
// "Not Checked", "None", "Probably None", "Present and excluded", "Present", "Various".
QString ConfoundingFactorsToString(TConfoundingfactors c);
// "Cannot convert to a Confounding Factor: " + s.
TConfoundingfactors StringToConfoundingFactors(const QString& s);
void FillConfoundingFactorsStrings(QStringList& list, bool withVarious);

// --- Gold-standard reasons --------------------------------------------------
// "Not a positive gold standard", "Positive Bronchial Challenge", ...
QString PosGSReasonToString(TPosGSReason r);
// "Cannot convert to a Positive Gold Standard Reason: " + s.
TPosGSReason StringToPosGSReason(const QString& s);
void FillPosGSReasonStrings(QStringList& list, bool withVarious);

// "Not a negative gold standard", "Records in patients with occupational asthma relocated ...", ...
QString NegGSReasonToString(TNegGSReason r);
// "Cannot convert to a negative Gold Standard Reason: " + s.
TNegGSReason StringToNegGSReason(const QString& s);
void FillNegGSReasonStrings(QStringList& list, bool withVarious);
