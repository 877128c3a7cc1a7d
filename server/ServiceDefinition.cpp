/*
 * Describes the service as data: the structs with their fields, and the operations with their
 * parameters and results. Small helpers build both tables, each on first use, and they are not
 * changed afterwards. The lookups search them from the start and hand out references or pointers
 * into them, which stay valid while the tables live. Struct fields also carry a getter and a
 * setter, so code holding only a TServerValue can reach a member without knowing its C++ type.
 */
#include "server/ServiceDefinition.h"

#include "foundation/core/Exceptions.h"

#include <algorithm>
#include <array>

namespace {

// Derives the wire type from the member's C++ type, so the two cannot be declared differently. The
// final branch stands for QString; a member of a further type needs its own branch, or it would be
// described as AnsiString.
template <typename M> constexpr TWireType FieldType()
{
    if constexpr (std::is_same_v<M, int32_t>)
        return TWireType::Integer;
    else if constexpr (std::is_same_v<M, TDateTime>)
        return TWireType::DateTime;
    else
        return TWireType::AnsiString;
}

// Both S and M are deduced from the member pointer, which the two lambdas capture. The getter
// returns a copy of the member; the setter writes into the struct held by owner. std::get throws
// if owner holds another struct or value another type, so an Integer value cannot be stored in a
// text field.
template <typename S, typename M> TFieldDefinition Field(const char* name, M S::*member)
{
    return {QString::fromLatin1(name), FieldType<M>(),
        [member](const TServerValue& owner) { return TServerValue(std::get<S>(owner).*member); },
        [member](TServerValue& owner, const TServerValue& value) {
            std::get<S>(owner).*member = std::get<M>(value);
        }};
}

TStructDefinition Struct(const char* name, TWireType type, std::vector<TFieldDefinition> fields)
{
    // The copy has to be made before fields is moved from below. Both orders are kept:
    // ttarvoopenfile is declared as recordid, startdate, enddate, and sorted it is enddate,
    // recordid, startdate.
    auto alphabetical = fields;
    std::sort(alphabetical.begin(), alphabetical.end(),
        [](const TFieldDefinition& a, const TFieldDefinition& b) { return a.Name < b.Name; });
    return {QString::fromLatin1(name), type, std::move(fields), std::move(alphabetical)};
}

const std::vector<TStructDefinition>& Structs()
{
    // A new struct type needs an entry here as well as its place in TWireType and TServerValue;
    // without the entry StructDefinition raises for it.
    static const std::vector<TStructDefinition> structs{
        Struct("ttarvologininfo", TWireType::ttarvologininfo,
            {Field("sessionid", &ttarvologininfo::sessionid), Field("userid", &ttarvologininfo::userid),
                Field("roles", &ttarvologininfo::roles),
                Field("messageforuser", &ttarvologininfo::messageforuser),
                Field("urlforuser", &ttarvologininfo::urlforuser)}),
        Struct("ttarvosays", TWireType::ttarvosays,
            {Field("text", &ttarvosays::text), Field("url", &ttarvosays::url)}),
        Struct("ttarvoopenfile", TWireType::ttarvoopenfile,
            {Field("recordid", &ttarvoopenfile::recordid), Field("startdate", &ttarvoopenfile::startdate),
                Field("enddate", &ttarvoopenfile::enddate)}),
        Struct("ttarvopersonaldetailsfilebackup", TWireType::ttarvopersonaldetailsfilebackup,
            {Field("backupid", &ttarvopersonaldetailsfilebackup::backupid),
                Field("backupdate", &ttarvopersonaldetailsfilebackup::backupdate),
                Field("backupdescription", &ttarvopersonaldetailsfilebackup::backupdescription)}),
        Struct("ttarvouseractivity", TWireType::ttarvouseractivity,
            {Field("username", &ttarvouseractivity::username), Field("userid", &ttarvouseractivity::userid),
                Field("useremail", &ttarvouseractivity::useremail),
                Field("numspirometryrecords", &ttarvouseractivity::numspirometryrecords),
                Field("numauditrecords", &ttarvouseractivity::numauditrecords),
                Field("dateoffirstrecord", &ttarvouseractivity::dateoffirstrecord),
                Field("dateoflastrecord", &ttarvouseractivity::dateoflastrecord)}),
    };
    return structs;
}

using W = TWireType;

// Unlike Tarvo, takes the result type and the one-way flag from the caller, because "logout" has
// no result and is one-way while "responding" answers text.
TOperationDefinition Login(const char* name, std::vector<TParameterDefinition> ins,
    std::optional<TWireType> result, std::vector<TParameterDefinition> outs, bool oneWay = false)
{
    return {QStringLiteral("servicelogin"), QString::fromLatin1(name), std::move(ins), result,
        std::move(outs), oneWay};
}

// An operation of "servicetarvo": "Result" is Boolean throughout.
TOperationDefinition Tarvo(
    const char* name, std::vector<TParameterDefinition> ins, std::vector<TParameterDefinition> outs)
{
    // The Boolean result and the two-way exchange are fixed here, so "quit", which has neither, is
    // written out in full in the table.
    return {QStringLiteral("servicetarvo"), QString::fromLatin1(name), std::move(ins), W::Boolean,
        std::move(outs), false};
}

// This and Records are copied into the operation table when it is first built, so they must be
// initialised before the first call of ServiceOperations.
const TParameterDefinition MessageForUser{QStringLiteral("messageforuser"), W::ttarvosays};
const TParameterDefinition Records{QStringLiteral("records"), W::ttarvoopenfiles};

TParameterDefinition P(const char* name, TWireType type)
{
    return {QString::fromLatin1(name), type};
}

} // namespace

const std::vector<TOperationDefinition>& ServiceOperations()
{
    // Parameters keep the order written here, and it differs between operations: the searches list
    // records before messageforuser, while the saves list messageforuser first. Names keep their
    // mixed case, which the lookup compares exactly.
    static const std::vector<TOperationDefinition> operations{
        Login("login", {P("email", W::AnsiString), P("password", W::Binary), P("tarvoversion", W::Integer)},
            W::Boolean, {P("logininfo", W::ttarvologininfo)}),
        Login("logout", {}, std::nullopt, {}, true),
        Login("responding", {}, W::AnsiString, {}),
        Login("checkdatabase", {}, W::Boolean, {}),
        Tarvo("SaveSerialSpirometryRecordUnEncrypted", {P("kxf", W::Binary)},
            {MessageForUser, P("replacedrecordid", W::Integer), P("replacedinternetpatientid", W::Integer)}),
        Tarvo("saveserialspirometryrecord", {P("kxf", W::Binary)},
            {MessageForUser, P("replacedrecordid", W::Integer), P("replacedinternetpatientid", W::Integer)}),
        Tarvo("searchbycurrentuser", {}, {Records, MessageForUser}),
        Tarvo("getspirometryrecord", {P("recordid", W::Integer)}, {P("kxf", W::Binary), MessageForUser}),
        Tarvo("getpatientslastspirometryrecord", {P("internetpatientid", W::Integer)},
            {P("kxf", W::Binary), MessageForUser}),
        Tarvo("backupPersonalDetailsFile", {P("description", W::AnsiString), P("mangledfile", W::Binary)},
            {MessageForUser}),
        Tarvo("restorePersonalDetailsFile", {P("backupid", W::Integer)},
            {P("mangledfile", W::Binary), MessageForUser}),
        Tarvo("listPersonalDetailsFileBackupsForUser", {},
            {P("backups", W::ttarvopersonaldetailsfilebackups), MessageForUser}),
        Tarvo("getPatientData", {P("internetpatientid", W::Integer)},
            {P("patientdata", W::Binary), MessageForUser}),
        Tarvo("setPatientData", {P("internetpatientid", W::Integer), P("patientdata", W::Binary)},
            {MessageForUser, P("returnedinternetpatientid", W::Integer)}),
        Tarvo("setPatientDataUnEncrypted", {P("internetpatientid", W::Integer), P("patientdata", W::Binary)},
            {MessageForUser, P("returnedinternetpatientid", W::Integer)}),
        Tarvo("getusers", {}, {P("users", W::ttarvouseractivities), MessageForUser}),
        Tarvo("searchbyuser", {P("userid", W::Integer)}, {Records, MessageForUser}),
        Tarvo("searchbynegativegoldstandard", {P("restdaysrequired", W::Integer)}, {Records, MessageForUser}),
        Tarvo("searchbypositivegoldstandard", {}, {Records, MessageForUser}),
        Tarvo("searchbyagent", {P("agent", W::AnsiString)}, {Records, MessageForUser}),
        {QStringLiteral("servicetarvo"), QStringLiteral("quit"), {}, std::nullopt, {}, true},
        Tarvo("getAuditData", {P("internetrecordids", W::integers), P("internetpatientids", W::integers)},
            {MessageForUser, P("auditdata", W::Binary)}),
    };
    return operations;
}

// Service and name must both match, including case. Asking for "login" in "servicetarvo" raises
// "Unknown operation servicetarvo.login", because that operation belongs to "servicelogin".
const TOperationDefinition& FindOperation(QStringView service, QStringView name)
{
    for (const auto& operation : ServiceOperations())
        if (operation.Service == service && operation.Name == name)
            return operation;
    throw Exception(QStringLiteral("Unknown operation %1.%2").arg(service, name));
}

// Meant for a type already known to be a struct: ttarvoopenfile is found, while the array type
// ttarvoopenfiles or a plain Integer raises.
const TStructDefinition& StructDefinition(TWireType structType)
{
    for (const auto& definition : Structs())
        if (definition.Type == structType)
            return definition;
    throw Exception(QStringLiteral("Not a struct type"));
}

const TStructDefinition* FindStructDefinition(QStringView name)
{
    for (const auto& definition : Structs())
        if (definition.Name == name)
            return &definition;
    // An unknown name is reported by a null pointer, not an exception, so the caller must test the
    // result before using it.
    return nullptr;
}

QString WireTypeName(TWireType type)
{
    // The names must stand in the order of TWireType, as its number is the index: ttarvosays is 6
    // and reads names[6]. A new wire type needs its name at the same place and a larger array
    // size, since the access below does not check its range.
    static const std::array<const char*, 14> names{"Integer", "Boolean", "AnsiString", "DateTime", "Binary",
        "ttarvologininfo", "ttarvosays", "ttarvoopenfile", "ttarvopersonaldetailsfilebackup",
        "ttarvouseractivity", "integers", "ttarvoopenfiles", "ttarvopersonaldetailsfilebackups",
        "ttarvouseractivities"};
    return QString::fromLatin1(names[static_cast<size_t>(type)]);
}
