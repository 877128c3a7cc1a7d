#pragma once

#include "record/TarvoEnumerations.h"

#include <QString>
#include <QStringList>

// Texts of the patient's description in the demographic header: race,
// smoking, challenge result and how the patient was instructed.
//
// Parses compare exactly (except where said) and raise a plain Exception
// with the message shown followed by the text; turning an ordinal outside
// its enumeration into text raises ERangeError. Every Fill function clears
// the list and adds the texts in ordinal order, the final "Various" only
// when withVarious is set.

// --- Race -----------------------------------------------------------------
// "Unknown", "Caucasian", "Asian", "North African", "Black African",
// "Eastern", "Afro Caribbean", "Hispanic", "Other", "Various".
QString RaceToString(TPredictedRace r);
// "Cannot convert to an Tarvo Race type: " + s.
TPredictedRace StringToRace(const QString& s);
void FillRaceStrings(QStringList& list, bool withVarious);

// The race for an ethnic-group entry of a hospital's patient database, given
// as a name ("BLACK AFRICAN", "INDIAN", ...) or a one-character code ("2",
// "H", ...). The text is upper-cased (A to Z) and trimmed first; a name or
// code that is not known gives orUnknown. Never raises.
TPredictedRace EthnicGroupToRace(const QString& s);

// --- Smoking ----------------------------------------------------------------
// "Unknown", "Current Smoker", "Ex-Smoker", "Never Smoked", "Various".
QString SmokingToString(TarvoSmoking s);
// "Cannot convert to a Smoking Type: " + s.
TarvoSmoking StringToSmoking(const QString& s);
void FillSmokingStrings(QStringList& list, bool withVarious);

// --- Challenge result -------------------------------------------------------
// "Not done", "Negative", "Early", "Late", "Dual", "Positive".
QString ChallengeResultToString(TarvoChallengeResult c);
// "Cannot convert to a Challenge Result: " + s.
TarvoChallengeResult StringToChallengeResult(const QString& s);
// All six texts (there is no "Various").
void FillChallengeResultStrings(QStringList& list);

// --- Instruction type -------------------------------------------------------
// The short text: "Unknown", "Instructed by post", "Instructed by Tarvo
// scientist", "Instructed by a Occupational Asthma Specialist", ...
QString InstructionTypeToString(TInstructionType t);
// The sentence written to the DIF file: "Unknown.", "Patient instructed by
// post.", ..., "Patient instructed by other" (no full stop), "Various".
QString InstructionTypeToSentence(TInstructionType t);
// itUnknown when s trimmed is empty; otherwise the first type whose short
// text or sentence equals s as it stands (untrimmed); otherwise a plain
// Exception "Cannot convert to an Instruction Type: " + s.
TInstructionType StringToInstructionType(const QString& s);
// The short texts.
void FillInstructionTypeStrings(QStringList& list, bool withVarious);
