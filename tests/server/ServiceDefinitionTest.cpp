/*
 * Holds the service definition tables to a second, hand-written copy of the wire contract:
 * operations with their parameters and results, struct fields in two orders, and the setters that
 * write a field into a value. The tests look entries up by position as well as by name, so a
 * reordered entry fails just as a renamed one does. A deliberate change to the tables therefore
 * has to be made in the expectations here too.
 */
#include "server/ServiceDefinition.h"

#include "foundation/core/Exceptions.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// One row of the expected table. It holds names only, apart from the result, which is given as a
// wire type name; parameter types are checked for selected operations in a separate test.
struct TExpectedOperation
{
    const char* Service;
    const char* Name;
    QStringList Ins;
    const char* Result; // "" for none
    QStringList Outs;
};

// Reduces definitions to their names in order, so that a whole list can be compared at once and a
// failure prints both lists.
QStringList NamesOf(const std::vector<TParameterDefinition>& parameters)
{
    QStringList names;
    for (const auto& parameter : parameters)
        names << parameter.Name;
    return names;
}

QStringList NamesOf(const std::vector<TFieldDefinition>& fields)
{
    QStringList names;
    for (const auto& field : fields)
        names << field.Name;
    return names;
}

} // namespace

TEST(ServiceDefinition, EveryOperationInOrderWithItsParametersResultAndOuts)
{
    const QString says = QStringLiteral("messageforuser");
    // Rows are matched by index, so their order is part of the check. The place of messageforuser
    // among the outs varies and matters: it comes first for the saving operations and for
    // getAuditData, but last for the searches.
    const std::vector<TExpectedOperation> expected{
        {"servicelogin", "login", {"email", "password", "tarvoversion"}, "Boolean", {"logininfo"}},
        {"servicelogin", "logout", {}, "", {}},
        {"servicelogin", "responding", {}, "AnsiString", {}},
        {"servicelogin", "checkdatabase", {}, "Boolean", {}},
        {"servicetarvo", "SaveSerialSpirometryRecordUnEncrypted", {"kxf"}, "Boolean",
            {says, "replacedrecordid", "replacedinternetpatientid"}},
        {"servicetarvo", "saveserialspirometryrecord", {"kxf"}, "Boolean",
            {says, "replacedrecordid", "replacedinternetpatientid"}},
        {"servicetarvo", "searchbycurrentuser", {}, "Boolean", {"records", says}},
        {"servicetarvo", "getspirometryrecord", {"recordid"}, "Boolean", {"kxf", says}},
        {"servicetarvo", "getpatientslastspirometryrecord", {"internetpatientid"}, "Boolean", {"kxf", says}},
        {"servicetarvo", "backupPersonalDetailsFile", {"description", "mangledfile"}, "Boolean", {says}},
        {"servicetarvo", "restorePersonalDetailsFile", {"backupid"}, "Boolean", {"mangledfile", says}},
        {"servicetarvo", "listPersonalDetailsFileBackupsForUser", {}, "Boolean", {"backups", says}},
        {"servicetarvo", "getPatientData", {"internetpatientid"}, "Boolean", {"patientdata", says}},
        {"servicetarvo", "setPatientData", {"internetpatientid", "patientdata"}, "Boolean",
            {says, "returnedinternetpatientid"}},
        {"servicetarvo", "setPatientDataUnEncrypted", {"internetpatientid", "patientdata"}, "Boolean",
            {says, "returnedinternetpatientid"}},
        {"servicetarvo", "getusers", {}, "Boolean", {"users", says}},
        {"servicetarvo", "searchbyuser", {"userid"}, "Boolean", {"records", says}},
        {"servicetarvo", "searchbynegativegoldstandard", {"restdaysrequired"}, "Boolean", {"records", says}},
        {"servicetarvo", "searchbypositivegoldstandard", {}, "Boolean", {"records", says}},
        {"servicetarvo", "searchbyagent", {"agent"}, "Boolean", {"records", says}},
        {"servicetarvo", "quit", {}, "", {}},
        {"servicetarvo", "getAuditData", {"internetrecordids", "internetpatientids"}, "Boolean",
            {says, "auditdata"}},
    };
    const auto& operations = ServiceOperations();
    // This has to be an ASSERT: the loop runs to the size of the expected table and would read
    // past the end of a shorter operations list.
    ASSERT_EQ(operations.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& operation = operations[i];
        // Adds the operation's name to any failure in this pass, which would otherwise show just
        // the differing values.
        SCOPED_TRACE(operation.Name.toStdString());
        EXPECT_EQ(operation.Service, QLatin1String(expected[i].Service));
        EXPECT_EQ(operation.Name, QLatin1String(expected[i].Name));
        EXPECT_EQ(NamesOf(operation.Ins), expected[i].Ins);
        EXPECT_EQ(NamesOf(operation.Outs), expected[i].Outs);
        // An operation without a result yields a null QString, which Qt treats as equal to the ""
        // in the table.
        EXPECT_EQ(operation.Result ? WireTypeName(*operation.Result) : QString(),
            QLatin1String(expected[i].Result));
        // An operation is one-way exactly when it has no result. In the table that holds for
        // logout and quit.
        EXPECT_EQ(operation.OneWay, !operation.Result);
    }
}

TEST(ServiceDefinition, ParameterTypesOfTheOperationsThatCarryStructsArraysAndBinaries)
{
    // The indexes below follow the parameter order fixed by the table above; for example Outs[1]
    // of getAuditData is auditdata.
    const auto& audit = FindOperation(u"servicetarvo", u"getAuditData");
    EXPECT_EQ(audit.Ins[0].Type, TWireType::integers);
    EXPECT_EQ(audit.Ins[1].Type, TWireType::integers);
    EXPECT_EQ(audit.Outs[0].Type, TWireType::ttarvosays);
    EXPECT_EQ(audit.Outs[1].Type, TWireType::Binary);
    const auto& login = FindOperation(u"servicelogin", u"login");
    EXPECT_EQ(login.Ins[1].Type, TWireType::Binary);
    EXPECT_EQ(login.Outs[0].Type, TWireType::ttarvologininfo);
    EXPECT_EQ(FindOperation(u"servicetarvo", u"getusers").Outs[0].Type, TWireType::ttarvouseractivities);
    EXPECT_EQ(FindOperation(u"servicetarvo", u"listPersonalDetailsFileBackupsForUser").Outs[0].Type,
        TWireType::ttarvopersonaldetailsfilebackups);
    // An operation named login does exist, but under servicelogin. The lookup must match service
    // and name together and throw when the pair is unknown.
    EXPECT_THROW(FindOperation(u"servicetarvo", u"login"), Exception);
}

TEST(ServiceDefinition, StructFieldsInDeclaredAndAlphabeticalOrder)
{
    // Both orders are written out by hand and not sorted here, so the test does not depend on a
    // sort that could share a mistake with the code it checks.
    struct TCase
    {
        TWireType Type;
        QStringList Declared;
        QStringList Alphabetical;
    };
    // The alphabetical order compares letter by letter, which is easy to get wrong by eye:
    // urlforuser precedes userid because r comes before s, and useremail, userid, username are
    // decided by their fifth letter.
    const std::vector<TCase> cases{
        {TWireType::ttarvologininfo, {"sessionid", "userid", "roles", "messageforuser", "urlforuser"},
            {"messageforuser", "roles", "sessionid", "urlforuser", "userid"}},
        {TWireType::ttarvosays, {"text", "url"}, {"text", "url"}},
        {TWireType::ttarvoopenfile, {"recordid", "startdate", "enddate"},
            {"enddate", "recordid", "startdate"}},
        {TWireType::ttarvopersonaldetailsfilebackup, {"backupid", "backupdate", "backupdescription"},
            {"backupdate", "backupdescription", "backupid"}},
        {TWireType::ttarvouseractivity,
            {"username", "userid", "useremail", "numspirometryrecords", "numauditrecords",
                "dateoffirstrecord", "dateoflastrecord"},
            {"dateoffirstrecord", "dateoflastrecord", "numauditrecords", "numspirometryrecords", "useremail",
                "userid", "username"}},
    };
    for (const auto& testCase : cases) {
        const auto& definition = StructDefinition(testCase.Type);
        SCOPED_TRACE(definition.Name.toStdString());
        EXPECT_EQ(definition.Name, WireTypeName(testCase.Type));
        EXPECT_EQ(NamesOf(definition.Fields), testCase.Declared);
        EXPECT_EQ(NamesOf(definition.AlphabeticalFields), testCase.Alphabetical);
        // Comparing addresses shows that the lookup by name returns the very definition that the
        // lookup by type returned, not a copy.
        EXPECT_EQ(FindStructDefinition(definition.Name), &definition);
    }
    // ttarvoopenfiles is an array type, not a struct. This lookup answers null for a name it does
    // not have, whereas FindOperation throws.
    EXPECT_EQ(FindStructDefinition(u"ttarvoopenfiles"), nullptr);
}

TEST(ServiceDefinition, FieldAccessorsReachTheirOwnMembers)
{
    // The variant has to hold the right struct before any setter is used, as the setters write
    // into the value they are given.
    TServerValue value = ttarvouseractivity{};
    const auto& definition = StructDefinition(TWireType::ttarvouseractivity);
    for (const auto& field : definition.Fields) {
        // Each field gets a value made from its own name, so a setter wired to another member of
        // the same type shows up. Numbers take the length of the name, so userid becomes 6 and
        // numauditrecords 15; dates add a half, so dateoffirstrecord becomes 17.5; texts become
        // the name in capitals.
        if (field.Type == TWireType::Integer)
            field.Set(value, static_cast<int32_t>(field.Name.size()));
        else if (field.Type == TWireType::DateTime)
            field.Set(value, TDateTime(field.Name.size()) + 0.5);
        else
            field.Set(value, field.Name.toUpper());
    }
    // std::get throws if a setter replaced the struct with another type, so this line also checks
    // that the value kept its type.
    const auto& user = std::get<ttarvouseractivity>(value);
    EXPECT_EQ(user.username, QStringLiteral("USERNAME"));
    EXPECT_EQ(user.useremail, QStringLiteral("USEREMAIL"));
    EXPECT_EQ(user.userid, 6);
    EXPECT_EQ(user.numspirometryrecords, 20);
    EXPECT_EQ(user.numauditrecords, 15);
    EXPECT_EQ(user.dateoffirstrecord, 17.5);
    EXPECT_EQ(user.dateoflastrecord, 16.5);
}
