#pragma once

#include "server/ServiceDefinition.h"

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>
#include <vector>

// What a reply answered: "Result" (none for an operation without one) and the
// out-parameters in the order of the definition.
struct TServerReply
{
    std::optional<TServerValue> Result;
    std::vector<TServerValue> Outs;
};

// Called with the raw reply before it is decoded; raises to refuse it.
using TReplyInspection = std::function<void(const QByteArray& reply)>;

// A message format: turns a request into the bytes of one HTTP body and a
// reply body back into values. Each format carries a client identity of its
// own with every request, made when the format is created and replaced by the
// identity a reply carries back; the server keeps its session by it.
class IMessageFormat
{
public:
    virtual ~IMessageFormat() = default;

    // The body of a request of the operation with the in-parameters given in
    // the definition's order.
    virtual QByteArray EncodeRequest(
        const TOperationDefinition& operation, const std::vector<TServerValue>& ins) = 0;
    // Inspects the reply, then reads "Result" and the outs; a fault the server
    // sent is raised as its exception (EROException and descendants).
    virtual TServerReply DecodeReply(const TOperationDefinition& operation, const QByteArray& reply) = 0;

    // The HTTP content type of a request, and the SOAPAction header (empty: none).
    virtual QByteArray ContentType() const = 0;
    virtual QByteArray SoapAction(const TOperationDefinition& operation) const = 0;

    virtual QUuid ClientID() const = 0;
    virtual void SetClientID(const QUuid& id) = 0;

    virtual void SetReplyInspection(TReplyInspection inspection) = 0;
};

// The identity and the inspection, common to both formats.
class TMessageFormat : public IMessageFormat
{
public:
    TMessageFormat();

    QUuid ClientID() const override { return FClientID; }
    void SetClientID(const QUuid& id) override { FClientID = id; }
    void SetReplyInspection(TReplyInspection inspection) override { FInspection = std::move(inspection); }

protected:
    void Inspect(const QByteArray& reply) const;
    // Checks that the in-parameters match the operation's types.
    static void CheckIns(const TOperationDefinition& operation, const std::vector<TServerValue>& ins);

private:
    QUuid FClientID;
    TReplyInspection FInspection;
};
