/*
 * Gives each new message format a random client identity, shows replies to an optional inspector
 * and checks arguments against an operation's definition.
 */
#include "server/IMessageFormat.h"

#include "foundation/core/Exceptions.h"

TMessageFormat::TMessageFormat()
    : FClientID(QUuid::createUuid())
{ }

void TMessageFormat::Inspect(const QByteArray& reply) const
{
    if (FInspection)
        FInspection(reply);
}

void TMessageFormat::CheckIns(const TOperationDefinition& operation, const std::vector<TServerValue>& ins)
{
    // The count is compared first, which keeps operation.Ins[i] in range.
    bool matches = ins.size() == operation.Ins.size();
    for (size_t i = 0; matches && i < ins.size(); ++i)
        matches = WireTypeOf(ins[i]) == operation.Ins[i].Type;
    if (!matches)
        throw Exception(QStringLiteral("Wrong parameters for %1").arg(operation.Name));
}
