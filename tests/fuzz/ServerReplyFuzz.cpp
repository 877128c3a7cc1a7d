// Replies of the record server: the first byte picks the message format and
// the operation, the rest is the reply. Each either decodes to values of the
// operation's types or raises one of the client's own errors; nothing else
// escapes, and no reply allocates beyond the client's bounds.

#include "foundation/core/Exceptions.h"
#include "server/BinaryMessage.h"
#include "server/ServiceDefinition.h"
#include "server/SoapMessage.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const auto& operations = ServiceOperations();
    const TOperationDefinition& operation = operations[(data[0] >> 1) % operations.size()];
    std::unique_ptr<IMessageFormat> format;
    if (data[0] & 1)
        format = std::make_unique<TRoSoapMessage>();
    else
        format = std::make_unique<TRoBinaryMessage>();
    TServerReply reply;
    try {
        reply = format->DecodeReply(operation, FuzzInput(data + 1, size - 1));
    } catch (const Exception&) {
        return 0; // refused with the client's own error
    }
    if (reply.Result.has_value() != operation.Result.has_value()
        || (reply.Result && WireTypeOf(*reply.Result) != *operation.Result))
        FuzzPropertyBroken("a decoded Result is not of the operation's type");
    if (reply.Outs.size() != operation.Outs.size())
        FuzzPropertyBroken("a decoded reply lacks an out-parameter");
    for (size_t i = 0; i < reply.Outs.size(); ++i)
        if (WireTypeOf(reply.Outs[i]) != operation.Outs[i].Type)
            FuzzPropertyBroken("a decoded out-parameter is not of its type");
    return 0;
}
