/*
 * Builds and runs the queries that find plotted records which are not deleted. Each factory
 * function fills in the parts its search needs, out of joins, criteria, order and values, and Run
 * sets them around one fixed SELECT and reads the rows. Entered text reaches the database as bound
 * values and not inside the statement. Placeholders are matched by position, so the values must
 * stand in the order of their question marks.
 */
#include "epr/EprRecordSearches.h"

#include "epr/EprConnection.h"
#include "epr/EprProcedures.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/PlatformText.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

const QString BySurnameAndFirstName = QStringLiteral("m.surname, m.firstname");

// The percent signs go into the value because a question mark inside a quoted pattern would be
// plain text and not a placeholder.
QVariant Contains(const QString& text)
{
    return QStringLiteral("%") + text + QStringLiteral("%");
}

} // namespace

TEprRecordSearch TEprRecordSearch::ByPID(const QString& text)
{
    TEprRecordSearch search;
    search.FCriteria = QStringLiteral("LOWER(m.pid) LIKE LOWER(?)");
    search.FOrder = QStringLiteral("m.pid");
    search.FValues = {Contains(text)};
    return search;
}

// The texts are not trimmed, unlike in ByCompany. With both empty there is no criterion, and Run
// lists all plotted records that are not deleted.
TEprRecordSearch TEprRecordSearch::ByName(const QString& firstName, const QString& familyName)
{
    TEprRecordSearch search;
    QStringList criteria;
    if (!firstName.isEmpty()) {
        criteria.append(QStringLiteral("LOWER(m.firstname) LIKE LOWER(?)"));
        search.FValues.push_back(Contains(firstName));
    }
    if (!familyName.isEmpty()) {
        criteria.append(QStringLiteral("LOWER(m.surname) LIKE LOWER(?)"));
        search.FValues.push_back(Contains(familyName));
    }
    search.FCriteria = criteria.join(QStringLiteral(" AND "));
    search.FOrder = BySurnameAndFirstName;
    return search;
}

TEprRecordSearch TEprRecordSearch::AwaitingOpinion()
{
    TEprRecordSearch search;
    search.FCriteria = QStringLiteral("m.hasopinion = 0");
    search.FOrder = BySurnameAndFirstName;
    return search;
}

TEprRecordSearch TEprRecordSearch::ByFilename(const QString& text)
{
    TEprRecordSearch search = FilenameEquals(Trim(text));
    search.FOrder = BySurnameAndFirstName;
    return search;
}

TEprRecordSearch TEprRecordSearch::ByCompany(const QString& text)
{
    TEprRecordSearch search;
    // An inner join: a record whose company ID has no row in tblCompanies is not found, whatever
    // the text.
    search.FJoins = QStringLiteral(" JOIN tblCompanies c ON c.id = m.company");
    search.FCriteria = QStringLiteral("LOWER(c.name) LIKE LOWER(?)");
    search.FOrder = BySurnameAndFirstName;
    search.FValues = {Contains(Trim(text))};
    return search;
}

TEprRecordSearch TEprRecordSearch::ByDate(TDateTime from, TDateTime to)
{
    TEprRecordSearch search;
    search.FCriteria = QStringLiteral("m.startdate > ? AND m.enddate < ?");
    search.FOrder = BySurnameAndFirstName;
    // DayNumber drops the time of day. From 3 March to 10 March finds records that start after 3
    // March 00:00 and end before 10 March 00:00, so one ending on 10 March at 08:00 is left out.
    search.FValues = {EprDateTimeValue(DayNumber(from)), EprDateTimeValue(DayNumber(to))};
    return search;
}

TEprRecordSearch TEprRecordSearch::ByDevSet(const QString& name)
{
    TEprRecordSearch search;
    // tblSets links records to set IDs and tblSetsConstrain holds the names, hence two joins.
    search.FJoins = QStringLiteral(
        " JOIN tblSets s ON s.recordid = m.recordid JOIN tblSetsConstrain sc ON sc.id = s.setid");
    search.FCriteria = QStringLiteral("sc.name = ?");
    search.FOrder = BySurnameAndFirstName;
    search.FValues = {Trim(name)};
    return search;
}

TEprRecordSearch TEprRecordSearch::ByGoldStandards(const QString& positive, const QString& negative)
{
    TEprRecordSearch search;
    // Both joins stay even when a text is empty, so a record lacking either reason is not found.
    search.FJoins = QStringLiteral(" JOIN tblNegGS n ON n.id = m.neggs JOIN tblPosGS p ON p.id = m.posgs");
    QStringList criteria;
    // The negative criterion and its value both come first; changing only one of these orders
    // would compare the texts with the wrong columns.
    if (!negative.isEmpty()) {
        criteria.append(QStringLiteral("n.name = ?"));
        search.FValues.push_back(negative);
    }
    if (!positive.isEmpty()) {
        criteria.append(QStringLiteral("p.name = ?"));
        search.FValues.push_back(positive);
    }
    search.FCriteria = criteria.join(QStringLiteral(" AND "));
    search.FOrder = BySurnameAndFirstName;
    return search;
}

TEprRecordSearch TEprRecordSearch::PIDEquals(const QString& pid)
{
    TEprRecordSearch search;
    search.FCriteria = QStringLiteral("m.pid = ?");
    search.FValues = {pid};
    return search;
}

// The column holds the file stub as RecordRow stores it, so PF12 can match where PF12.KXF would
// not.
TEprRecordSearch TEprRecordSearch::FilenameEquals(const QString& filename)
{
    TEprRecordSearch search;
    search.FCriteria = QStringLiteral("m.filename = ?");
    search.FValues = {filename};
    return search;
}

// For the first name Ann alone, the WHERE part ends in AND LOWER(m.firstname) LIKE LOWER(?),
// followed by the order by surname and first name, and the one bound value is %Ann%.
std::vector<TEprRecordRow> TEprRecordSearch::Run(const QSqlDatabase& database) const
{
    QString statement = QStringLiteral("SELECT m.recordid, m.filename, m.relativepath, m.pid, m.surname, "
                                       "m.firstname, m.startdate, m.enddate, "
                                       "m.quality FROM tblMain m");
    statement += FJoins + QStringLiteral(" WHERE m.plotted = 1 AND m.deleted = 0");
    // The criteria are added without brackets, so one with an OR at its top level must bring its
    // own, or it would get round the plotted and deleted conditions.
    if (!FCriteria.isEmpty())
        statement += QStringLiteral(" AND ") + FCriteria;
    if (!FOrder.isEmpty())
        statement += QStringLiteral(" ORDER BY ") + FOrder;

    QSqlQuery query(database);
    // Set before the query is prepared; the rows are read once from first to last, so Qt need not
    // keep them for going back.
    query.setForwardOnly(true);
    PrepareQuery(query, statement);
    for (const QVariant& value : FValues)
        query.addBindValue(value);
    ExecQuery(query);
    std::vector<TEprRecordRow> rows;
    // Columns are taken by position, so the SELECT list, these indexes and the field order of
    // TEprRecordRow must change together. A NULL quality becomes a null string.
    while (query.next())
        rows.push_back({query.value(0).toInt(), query.value(1).toString(), query.value(2).toString(),
            query.value(3).toString(), query.value(4).toString(), query.value(5).toString(),
            EprDateTimeOf(query.value(6)), EprDateTimeOf(query.value(7)),
            query.isNull(8) ? QString() : query.value(8).toString()});
    return rows;
}
