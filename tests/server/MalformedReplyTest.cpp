/*
 * Feeds hand-built replies to the binary and SOAP decoders and checks the exact error text or the
 * decoded values. The failure tests are tables: a case names an operation, FindOperation supplies
 * its definition, DecodeReply reads the bytes against it, and the raised message is compared with
 * the expected one. FieldError builds that text for errors tied to a field. The remaining tests
 * decode valid but less usual replies: a compressed binary one, and a SOAP one with prefixes,
 * reordered elements and date suffixes. A new message object is made for each decode, so no case
 * depends on another.
 */
#include "server/BinaryMessage.h"
#include "server/ServerExceptions.h"
#include "server/SoapMessage.h"
#include "tests/server/BinaryReplyBytes.h"
#include "tests/support/Raised.h"

#include <gtest/gtest.h>

namespace {

const QByteArray True = Int32(1);

// Reply is a QByteArray because these replies contain zero bytes, and Message is the complete
// expected text, not a fragment.
struct TBinaryCase
{
    const char* Name;
    const char* Operation;
    QByteArray Reply;
    QString Message;
};

QString FieldError(const char* className, const QString& message, const char* field)
{
    // The three-argument arg fills all places in one pass, so a percent sign inside the message
    // would not be taken for another place marker.
    return QStringLiteral("Exception \"%1\" with message \"%2\" happens during reading field \"%3\".")
        .arg(QLatin1String(className), message, QLatin1String(field));
}

QString DecodeError(IMessageFormat& format, const char* operation, const QByteArray& reply)
{
    return MessageOf<EROMessageReadError>(
        [&] { format.DecodeReply(FindOperation(u"servicetarvo", QString::fromLatin1(operation)), reply); });
}

} // namespace

TEST(MalformedReply, BinaryRepliesThatCannotBeReadNameTheirField)
{
    const QString streamError = QStringLiteral("Stream read error");
    // The field cases break at one point each: a length of 1000 followed by 3 bytes, 0xFFFFFFFF
    // which is -1 as a signed 32-bit number, a count of 2147483647 with no items behind it, or a
    // text length of 50 with 2 bytes left. The unknown type name differs from the expected one in
    // its last letter, and 20 zero bytes follow so that the reply does not end right at the name.
    // That error names the outer field, records, while a failure inside a recognised struct names
    // the inner one, text.
    const std::vector<TBinaryCase> cases{
        {"truncated header", "searchbyuser", QByteArray("RO107\0\0\0\0\0", 10),
            QStringLiteral("Invalid binary message: the header is missing or incomplete")},
        {"length past the end", "getspirometryrecord",
            Head("getspirometryrecord") + True + '\1' + Int32(1000) + "abc",
            FieldError("EReadError", streamError, "kxf")},
        {"negative length", "getspirometryrecord",
            Head("getspirometryrecord") + True + '\1' + Int32(0xFFFFFFFF),
            FieldError("EReadError", streamError, "kxf")},
        {"huge array count", "searchbyuser", Head("searchbyuser") + True + '\1' + Int32(0x7FFFFFFF),
            FieldError("EReadError", streamError, "records")},
        {"unknown struct type", "searchbyuser",
            Head("searchbyuser") + True + '\1' + Int32(1) + '\1' + Ansi("ttarvoopenfilz")
                + QByteArray(20, '\0'),
            FieldError("EROUnknownType",
                QStringLiteral("Unknown type \"ttarvoopenfilz\", \"ttarvoopenfile\" expected"), "records")},
        {"struct field past the end", "getspirometryrecord",
            Head("getspirometryrecord") + True + '\0' + '\1' + Ansi("ttarvosays") + Int32(50) + "ab",
            FieldError("EReadError", streamError, "text")},
        {"reply ends before its outs", "getspirometryrecord", Head("getspirometryrecord") + True,
            FieldError("EReadError", streamError, "kxf")},
        {"compressed garbage", "searchbyuser", QByteArray("RO107\1", 6) + QByteArray(22, '\0') + "not zlib",
            QStringLiteral("Invalid compressed message")},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        TRoBinaryMessage message;
        const auto decode = [&] {
            message.DecodeReply(
                FindOperation(u"servicetarvo", QString::fromLatin1(testCase.Operation)), testCase.Reply);
        };
        EXPECT_EQ(MessageOf(decode), testCase.Message);
    }
}

TEST(MalformedReply, ACompressedBinaryReplyIsInflated)
{
    // Only this body is compressed. The header in front of it, 6 + 22 = 28 bytes, stays plain.
    const QByteArray body = Ansi("servicelogin") + Ansi("respondingResponse") + Ansi("yes");
    QByteArray compressed = qCompress(body);
    compressed.remove(0, 4); // qCompress puts the length before the zlib stream
    TRoBinaryMessage message;
    const auto reply = message.DecodeReply(FindOperation(u"servicelogin", u"responding"),
        QByteArray("RO107\1", 6) + QByteArray(22, '\0') + compressed);
    EXPECT_EQ(std::get<QString>(*reply.Result), QStringLiteral("yes"));
}

TEST(MalformedReply, SoapRepliesThatCannotBeReadNameTheirField)
{
    const auto envelope = [](const QByteArray& inner) {
        return "<?xml version=\"1.0\"?><s:Envelope "
               "xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
            + inner + "</s:Body></s:Envelope>";
    };
    struct TCase
    {
        const char* Name;
        const char* Operation;
        QByteArray Reply;
        QString Message;
    };
    // The rest of each reply is well formed up to the broken element, so the error can be pinned
    // to one field. A bad value in a struct inside an array is reported under the struct's own
    // field, recordid, not under records. The last case gives its length of 4 explicitly, because
    // its first byte is zero and would otherwise end the string at once.
    const std::vector<TCase> cases{
        {"bad base64", "getspirometryrecord",
            envelope("<servicetarvo___getspirometryrecordResponse><Result>true</Result><kxf>@@@=</kxf>"
                     "<messageforuser><text/><url/></messageforuser></"
                     "servicetarvo___getspirometryrecordResponse>"),
            FieldError("EConvertError", QStringLiteral("Invalid base64 data"), "kxf")},
        {"missing Result", "getspirometryrecord",
            envelope("<servicetarvo___getspirometryrecordResponse><kxf/></"
                     "servicetarvo___getspirometryrecordResponse>"),
            FieldError("EReadError", QStringLiteral("Element not found"), "Result")},
        {"bad integer in a struct", "searchbyuser",
            envelope("<servicetarvo___searchbyuserResponse><Result>1</Result><records><item><recordid>x1</"
                     "recordid>"
                     "<startdate>2025-03-03T14:30:15</startdate><enddate>2025-03-03T14:30:15</enddate></"
                     "item></records>"
                     "<messageforuser><text/><url/></messageforuser></servicetarvo___searchbyuserResponse>"),
            FieldError("EConvertError", QStringLiteral("'x1' is not a valid integer value"), "recordid")},
        {"not a SOAP message", "searchbyuser", QByteArray("\x00\x01<<", 4),
            QStringLiteral("The reply is not a SOAP message")},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        TRoSoapMessage message;
        EXPECT_EQ(DecodeError(message, testCase.Operation, testCase.Reply), testCase.Message);
    }
}

TEST(SoapReply, ReadersAcceptPrefixesNumericBooleansAndDateSuffixes)
{
    // The array item has an arbitrary name and lists enddate before recordid and startdate, so
    // fields must be found by name and items by position.
    const QByteArray reply =
        "<?xml version=\"1.0\"?><e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body>"
        "<t:servicetarvo___searchbyuserResponse xmlns:t=\"urn:x\"><t:Result>1</t:Result><t:records>"
        "<t:whatever><t:enddate>2025-03-03T14:30:15.5+01:00</t:enddate><t:recordid>9</t:recordid>"
        "<t:startdate>2025-03-03T14:30:15Z</t:startdate></t:whatever></t:records>"
        "<t:messageforuser><t:text>Zo\xC3\xAB</t:text><t:url/></t:messageforuser>"
        "</t:servicetarvo___searchbyuserResponse></e:Body></e:Envelope>";
    TRoSoapMessage message;
    const auto decoded = message.DecodeReply(FindOperation(u"servicetarvo", u"searchbyuser"), reply);
    EXPECT_TRUE(std::get<bool>(*decoded.Result));
    const auto& records = std::get<ttarvoopenfiles>(decoded.Outs[0]);
    ASSERT_EQ(records.Count(), 1);
    // 3 March 2025 is day 45719; 14:30:15 is 52215 s and the half second 500 ms.
    EXPECT_EQ(records.Items(0).recordid, 9);
    EXPECT_DOUBLE_EQ(records.Items(0).startdate, 45719.0 + 52215.0 / 86400.0);
    // The +01:00 suffix is accepted but not applied: shifting by it would move the value by 3600
    // s, while the expected time is still 14:30:15.5.
    EXPECT_DOUBLE_EQ(records.Items(0).enddate, 45719.0 + 52215.5 / 86400.0);
    // Outs follows the order of the out parameters, with Result kept apart, so records is 0 and
    // messageforuser is 1.
    EXPECT_EQ(std::get<ttarvosays>(decoded.Outs[1]).text, QStringLiteral("Zo\u00EB"));
}
