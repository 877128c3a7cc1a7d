#pragma once

#include "foundation/core/DateTime.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <vector>

// The searches of plotted, not deleted records of the EPR. Each is one
// statement valid on SQL Server and PostgreSQL with every entered value
// bound; "contains" compares LOWER(column) LIKE LOWER(?) with "%" + text + "%"
// bound, so the database's wildcards in the text keep their meaning and
// letter case is ignored.

// One found row.
struct TEprRecordRow
{
    int32_t recordid = 0;
    QString filename;
    QString relativepath;
    QString pid;
    QString surname;
    QString firstname;
    TDateTime startdate = 0;
    TDateTime enddate = 0;
    QString quality;
};

// A search: the statement's criteria and order, with the values to bind.
class TEprRecordSearch
{
public:
    // "pid" contains the text; by "pid".
    static TEprRecordSearch ByPID(const QString& text);
    // "firstname" and "surname" contain the texts given (an empty one is not
    // a criterion); by surname, first name.
    static TEprRecordSearch ByName(const QString& firstName, const QString& familyName);
    // No opinion yet.
    static TEprRecordSearch AwaitingOpinion();
    // "filename" equals the text trimmed of blanks.
    static TEprRecordSearch ByFilename(const QString& text);
    // The company's name contains the trimmed text.
    static TEprRecordSearch ByCompany(const QString& text);
    // Starting after the From day's midnight and ending before the To day's.
    static TEprRecordSearch ByDate(TDateTime from, TDateTime to);
    // Having a development set of exactly that (trimmed) name.
    static TEprRecordSearch ByDevSet(const QString& name);
    // Having both gold-standard reasons, equal to those chosen (an empty one
    // is not compared).
    static TEprRecordSearch ByGoldStandards(const QString& positive, const QString& negative);
    // "pid" or "filename" equal to one piece of a list; in the database's order.
    static TEprRecordSearch PIDEquals(const QString& pid);
    static TEprRecordSearch FilenameEquals(const QString& filename);

    // Runs the search; raises EDatabaseError when it cannot run.
    std::vector<TEprRecordRow> Run(const QSqlDatabase& database) const;

private:
    QString FJoins;
    QString FCriteria;
    QString FOrder;
    std::vector<QVariant> FValues;
};
