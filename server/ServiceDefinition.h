#pragma once

#include "server/ServerValue.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>
#include <vector>

// What the program knows of the record server's definition (library "tarvo"):
// the two services "servicelogin" and "servicetarvo", each operation's
// parameters in wire order, and the structs field by field. Both message
// formats read this table; replies create their structs from it.

// The library name the definition carries.
inline constexpr const char* ServiceLibraryName = "tarvo";

struct TParameterDefinition
{
    QString Name;
    TWireType Type;
};

struct TOperationDefinition
{
    QString Service;
    QString Name;
    // In-parameters in the order they are written.
    std::vector<TParameterDefinition> Ins;
    // The type of "Result", none for an operation without one.
    std::optional<TWireType> Result;
    // Out-parameters in the order they are read, after "Result".
    std::vector<TParameterDefinition> Outs;
    // Sent without waiting for or reading a reply ("logout", "quit").
    bool OneWay = false;
};

struct TFieldDefinition
{
    QString Name;
    TWireType Type;
    std::function<TServerValue(const TServerValue& owner)> Get;
    std::function<void(TServerValue& owner, const TServerValue& value)> Set;
};

struct TStructDefinition
{
    QString Name;
    TWireType Type;
    // Fields in the order the definition declares them (SOAP, strict order).
    std::vector<TFieldDefinition> Fields;
    // Fields in alphabetical order of their wire names (binary messages).
    std::vector<TFieldDefinition> AlphabeticalFields;
};

// Every operation: the four of "servicelogin", then the eighteen of
// "servicetarvo", each in the definition's order.
const std::vector<TOperationDefinition>& ServiceOperations();

// The operation of the service with the wire name given (exact case); raises
// Exception "Unknown operation <service>.<name>" when there is none.
const TOperationDefinition& FindOperation(QStringView service, QStringView name);

const TStructDefinition& StructDefinition(TWireType structType);
// The struct of the wire name given (exact case), or null.
const TStructDefinition* FindStructDefinition(QStringView name);

// The wire name of a struct or array type.
QString WireTypeName(TWireType type);
