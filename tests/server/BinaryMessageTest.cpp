/*
 * Encodes requests with TRoBinaryMessage for an operation looked up by service and method name.
 * The bytes must equal a stored fixture, and parameters of the wrong type or number must raise. No
 * server takes part.
 */
#include "server/BinaryMessage.h"

#include "foundation/core/Exceptions.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

TEST(BinaryMessage, SearchByUserRequestMatchesTheHandWrittenBytes)
{
    TRoBinaryMessage message;
    // A fixed id, so that the comparison with the fixture cannot vary with it.
    message.SetClientID(QUuid(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}")));
    const auto body = message.EncodeRequest(FindOperation(u"servicetarvo", u"searchbyuser"), {int32_t(7)});
    EXPECT_EQ(body.toHex(' '), ReadFixture(QStringLiteral("server/searchbyuser-request.bin")).toHex(' '));
}

TEST(BinaryMessage, ParametersOfTheWrongTypesAreRefusedBeforeAnythingIsSent)
{
    TRoBinaryMessage message;
    const auto& operation = FindOperation(u"servicetarvo", u"searchbyuser");
    // The text "7" is not converted to the integer the operation takes.
    EXPECT_THROW(message.EncodeRequest(operation, {QStringLiteral("7")}), Exception);
    EXPECT_THROW(message.EncodeRequest(operation, {}), Exception);
}
