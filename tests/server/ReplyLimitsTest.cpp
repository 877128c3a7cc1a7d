// Replies beyond the client's bounds fail with a clear message, and reading
// one never takes memory out of proportion to what the bounds allow.

#include "server/ReplyLimits.h"
#include "server/BinaryMessage.h"
#include "server/ServerExceptions.h"
#include "server/SoapMessage.h"
#include "tests/server/BinaryReplyBytes.h"
#include "tests/support/Raised.h"

#include <gtest/gtest.h>

#include <QFile>

#include <zlib.h>

#include <algorithm>

namespace {

const QByteArray NoMessage = '\1' + Ansi("ttarvosays") + Ansi("") + Ansi("");

// A binary reply to "getusers" with count users whose bytes are given (all
// nil structs when none are), compressed when asked.
QByteArray BinaryUsers(int32_t count, const QByteArray& users, bool compressed)
{
    QByteArray body = ReplyNames("getusers") + Int32(1) + '\1' + Int32(static_cast<uint32_t>(count));
    body += users.isEmpty() ? QByteArray(count, '\0') : users;
    body += NoMessage;
    if (!compressed)
        return ReplyHeader() + body;
    QByteArray zlib = qCompress(body, 9);
    zlib.remove(0, 4); // qCompress puts the length before the zlib stream
    return ReplyHeader('\1') + zlib;
}

// The same reply of count nil users, compressed, without ever holding the
// users uncompressed.
QByteArray CompressedNilUsers(int32_t count)
{
    z_stream stream{};
    deflateInit(&stream, 9);
    QByteArray zlib(256 * 1024, '\0');
    stream.next_out = reinterpret_cast<Bytef*>(zlib.data());
    stream.avail_out = static_cast<uInt>(zlib.size());
    const auto feed = [&](QByteArray bytes, int flush) {
        stream.next_in = reinterpret_cast<Bytef*>(bytes.data());
        stream.avail_in = static_cast<uInt>(bytes.size());
        deflate(&stream, flush);
    };
    feed(ReplyNames("getusers") + Int32(1) + '\1' + Int32(static_cast<uint32_t>(count)), Z_NO_FLUSH);
    const QByteArray zeros(64 * 1024, '\0');
    for (int32_t left = count; left > 0; left -= static_cast<int32_t>(zeros.size()))
        feed(zeros.left(std::min<qsizetype>(left, zeros.size())), Z_NO_FLUSH);
    feed(NoMessage, Z_FINISH);
    zlib.truncate(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return ReplyHeader('\1') + zlib;
}

// A SOAP reply to "getusers" whose users element holds the items given.
QByteArray SoapUsers(qsizetype count, const QByteArray& eachItem)
{
    QByteArray reply =
        "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">"
        "<s:Body><servicetarvo___getusersResponse><Result>true</Result><users>";
    reply += eachItem.repeated(count);
    reply += "</users><messageforuser><text/><url/></messageforuser></servicetarvo___getusersResponse>"
             "</s:Body></s:Envelope>";
    return reply;
}

TServerReply Decode(IMessageFormat& format, const QByteArray& reply)
{
    return format.DecodeReply(FindOperation(u"servicetarvo", u"getusers"), reply);
}

int UserCount(const TServerReply& reply)
{
    return std::get<ttarvouseractivities>(reply.Outs.at(0)).Count();
}

// A user struct of the binary format, fields in alphabetical order, with
// texts of the lengths given.
QByteArray BinaryUser(const QByteArray& name, int emailLength)
{
    return '\1' + Ansi("ttarvouseractivity") + QByteArray(16, '\0') + Int32(0) + Int32(0)
        + Ansi(QByteArray(emailLength, 'e')) + Int32(7) + Ansi(name);
}

QByteArray SoapUser(int nameLength)
{
    return "<item><username>" + QByteArray(nameLength, 'u')
        + "</username><userid>7</userid><useremail>e</useremail><numspirometryrecords>0"
          "</numspirometryrecords><numauditrecords>0</numauditrecords><dateoffirstrecord>"
          "2025-03-03T14:30:15</dateoffirstrecord><dateoflastrecord>2025-03-03T14:30:15"
          "</dateoflastrecord></item>";
}

// The peak resident memory of this process since it started its program
// (getrusage would also count the parent's before the child's exec).
qint64 PeakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024;
    return -1;
}

// A user takes 80 bytes in memory, counted twice for the growth of its list:
// 160 bytes, so that the 64 MB of arrays a reply may take hold 419,430 users.
const QString TooManyUsers = QStringLiteral(
    "Exception \"EReplyTooLarge\" with message \"The reply holds an array of 1000000 elements, "
    "more than Tarvo accepts\" happens during reading field \"users\".");

} // namespace

TEST(ReplyLimits, ArraysAreBoundedByTheMemoryTheirElementsTake)
{
    TRoBinaryMessage binary;
    TRoSoapMessage soap;
    EXPECT_EQ(UserCount(Decode(binary, BinaryUsers(400'000, {}, false))), 400'000);
    EXPECT_EQ(MessageOf<EROMessageReadError>([&] { Decode(binary, BinaryUsers(1'000'000, {}, false)); }),
        TooManyUsers);
    EXPECT_EQ(UserCount(Decode(soap, SoapUsers(1'000, SoapUser(10)))), 1'000);
    EXPECT_EQ(
        MessageOf<EROMessageReadError>([&] { Decode(soap, SoapUsers(1'000'000, "<item/>")); }), TooManyUsers);
}

TEST(ReplyLimits, ACompressedReplyInflatesToAtMostSixtyFourTimesItsSize)
{
    TRoBinaryMessage binary;
    // 100,000 nil users inflate 100 kB from well under 1,500 bytes.
    const QByteArray dense = BinaryUsers(100'000, {}, true);
    ASSERT_LT(dense.size(), 1500);
    EXPECT_TRUE(MessageOf<EReplyTooLarge>([&] {
        Decode(binary, dense);
    }).startsWith(QStringLiteral("The compressed reply inflates to more than ")));
    // Users of names of their own compress far less and are read.
    QByteArray named;
    for (int i = 0; i < 2'000; ++i)
        named += BinaryUser("user " + QByteArray::number(i * 7919 % 2003), 20);
    EXPECT_EQ(UserCount(Decode(binary, BinaryUsers(2'000, named, true))), 2'000);
}

TEST(ReplyLimits, ASoapReplyWithMoreMarkupThanAllowedIsRefusedUnread)
{
    TRoSoapMessage soap;
    EXPECT_EQ(MessageOf<EReplyTooLarge>([&] { Decode(soap, SoapUsers(1'000'000, "<a><b/></a>")); }),
        QStringLiteral("The reply holds more than 2000000 elements, more than Tarvo accepts"));
}

// The children below run each in a process of its own (ctest entries
// server.reply_memory.*), so that the peak memory measured is the reply's.

// The 9.8 kB compressed reply whose users claim 10,000,000 nil structs.
TEST(ReplyLimitsChild, DISABLED_TenMillionUsersFromNineKilobytes)
{
    const QByteArray reply = CompressedNilUsers(10'000'000);
    EXPECT_LT(reply.size(), 10'000);
    TRoBinaryMessage binary;
    EXPECT_NE(MessageOf<EReplyTooLarge>([&] { Decode(binary, reply); }), NothingRaised);
    const qint64 peak = PeakMegabytes();
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, 200);
}

// Replies of about 64 MB whose users have long names. (With as many users
// as the bounds let a reply hold, the peaks stay near half of the limit as
// well, but the sanitized build takes half a minute to read them.)

// 640 bytes a user.
TEST(ReplyLimitsChild, DISABLED_BinaryReplyAtTheCap)
{
    const QByteArray user = BinaryUser(QByteArray(540, 'u'), 41);
    QByteArray reply;
    reply.reserve(MaxReplySize);
    reply += ReplyHeader() + ReplyNames("getusers") + Int32(1) + '\1' + Int32(100'000);
    for (int i = 0; i < 100'000; ++i)
        reply += user;
    reply += NoMessage;
    ASSERT_LE(reply.size(), MaxReplySize);
    TRoBinaryMessage binary;
    EXPECT_EQ(UserCount(Decode(binary, reply)), 100'000);
    const qint64 peak = PeakMegabytes();
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, 1024);
}

// 2,036 bytes a user.
TEST(ReplyLimitsChild, DISABLED_SoapReplyAtTheCap)
{
    TRoSoapMessage soap;
    const QByteArray reply = SoapUsers(31'000, SoapUser(1764));
    ASSERT_LE(reply.size(), MaxReplySize);
    EXPECT_EQ(UserCount(Decode(soap, reply)), 31'000);
    const qint64 peak = PeakMegabytes();
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, 1024);
}
