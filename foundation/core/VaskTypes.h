#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// Three-state answer to a yes/no question that also allows "not sure". The
// ordinals are stored in record files and give the sort order of the values.
enum T3S : uint8_t { tsNotSure = 0, tsYes = 1, tsNo = 2 };

// T3S widened by a fourth state for a value summarised over several records.
enum T4S : uint8_t { t4sNotSure = 0, t4sYes = 1, t4sNo = 2, t4sVarious = 3 };

// The patient's sex.
enum TSex : uint8_t { tsUnknown = 0, tsMale = 1, tsFemale = 2, tsVarious = 3 };

// The display texts of TSex, in ordinal order.
extern const QString SexStrings[4];

// Every conversion below takes its display texts from the caller, so one
// function serves every wording ("Yes"/"No", "Positive"/"Negative", "+ve"/"-ve").
// Text matching is exact and case-sensitive. An ordinal outside the enum (a
// damaged byte read from a file) and a text that matches nothing raise a plain
// Exception "Error in T3S value" (T4S, TSex likewise).

T3S BooleanToT3S(bool b);
// tsNotSure raises: Cannot convert a value of "Not Sure" to a boolean value
bool T3SToBoolean(T3S v);
// tsNo when either is tsNo; otherwise tsNotSure when either is; otherwise tsYes.
T3S T3SAnd(T3S a, T3S b);

QString T3SToText(T3S v, const QString& notSure, const QString& yes, const QString& no);
T3S TextToT3S(const QString& s, const QString& notSure, const QString& yes, const QString& no);
// Clears the list, then adds not sure, yes and no, and various only when it is not empty.
void FillT3SStrings(QStringList& strings, const QString& notSure, const QString& yes, const QString& no,
    const QString& various = QString());

QString T4SToText(
    T4S v, const QString& notSure, const QString& yes, const QString& no, const QString& various);
T4S TextToT4S(
    const QString& s, const QString& notSure, const QString& yes, const QString& no, const QString& various);

QString SexToText(
    TSex v, const QString& unknown, const QString& male, const QString& female, const QString& various);
TSex TextToSex(const QString& s, const QString& unknown, const QString& male, const QString& female,
    const QString& various);
// Clears the list, then adds "Unknown", "Male", "Female" and, when asked, "Various".
void FillSexStrings(QStringList& strings, bool withVarious);
