/*
 * Checks the enumerations for three-state, four-state and sex values, then the way back from an
 * interface to the object behind it. The conversions take their texts from the caller in ordinal
 * order, so the order not sure, yes, no, various (or unknown, male, female, various) is what the
 * tables and loops here rely on. A text or ordinal that does not belong raises an error and never
 * turns into a default value. The last test brings its own small interface and class.
 */
#include "tests/support/Raised.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/KnowsObject.h"
#include "foundation/core/VaskTypes.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString NotSure = QStringLiteral("Not Sure");
const QString Yes = QStringLiteral("Yes");
const QString No = QStringLiteral("No");
const QString Various = QStringLiteral("Various");

} // namespace

// No on either side gives No, Yes needs Yes on both sides, and what remains is Not Sure.
TEST(ValueTypesTest, T3SAndTruthTable)
{
    // Rows and columns in ordinal order: not sure, yes, no.
    const T3S expected[3][3] = {
        {tsNotSure, tsNotSure, tsNo},
        {tsNotSure, tsYes, tsNo},
        {tsNo, tsNo, tsNo},
    };
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
            EXPECT_EQ(T3SAnd(T3S(a), T3S(b)), expected[a][b]) << a << " and " << b;
}

TEST(ValueTypesTest, BooleanConversions)
{
    EXPECT_EQ(BooleanToT3S(true), tsYes);
    EXPECT_EQ(BooleanToT3S(false), tsNo);
    EXPECT_TRUE(T3SToBoolean(tsYes));
    EXPECT_FALSE(T3SToBoolean(tsNo));
    // Not Sure has no boolean counterpart and raises instead of counting as false, so callers have
    // to rule it out first.
    EXPECT_EQ(MessageOf([] { T3SToBoolean(tsNotSure); }),
        "Cannot convert a value of \"Not Sure\" to a boolean value");
}

TEST(ValueTypesTest, TextRoundTripsUseTheCallersTexts)
{
    const QString texts[3] = {QStringLiteral(""), QStringLiteral("+ve"), QStringLiteral("-ve")};
    for (uint8_t v = 0; v < 3; ++v) {
        EXPECT_EQ(T3SToText(T3S(v), texts[0], texts[1], texts[2]), texts[v]);
        EXPECT_EQ(TextToT3S(texts[v], texts[0], texts[1], texts[2]), T3S(v));
    }
    const QString four[4] = {NotSure, Yes, No, Various};
    for (uint8_t v = 0; v < 4; ++v) {
        EXPECT_EQ(T4SToText(T4S(v), NotSure, Yes, No, Various), four[v]);
        EXPECT_EQ(TextToT4S(four[v], NotSure, Yes, No, Various), T4S(v));
        // Indexing the literal picks the letter for the ordinal, for example 1 gives M.
        EXPECT_EQ(SexToText(TSex(v), "U", "M", "F", "V"), QString("UMFV"[v]));
        EXPECT_EQ(TextToSex(QString("UMFV"[v]), "U", "M", "F", "V"), TSex(v));
    }
    // Equal texts: the first in ordinal order wins.
    EXPECT_EQ(TextToT3S("x", "n", "x", "x"), tsYes);
}

TEST(ValueTypesTest, UnknownTextsAndDamagedOrdinalsRaise)
{
    // Texts must match exactly, letter case included, so "yes" is not "Yes". Ordinal 3 is out of
    // range for T3S although it is valid for T4S.
    const struct
    {
        // The wrapper lets calls with different parameters and results share one table; the
        // results are dropped.
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {[] { TextToT3S("yes", NotSure, Yes, No); }, "Error in T3S value"},
        {[] { TextToT3S("", NotSure, Yes, No); }, "Error in T3S value"},
        {[] { T3SToText(T3S(3), NotSure, Yes, No); }, "Error in T3S value"},
        {[] { TextToT4S("various", NotSure, Yes, No, Various); }, "Error in T4S value"},
        {[] { T4SToText(T4S(4), NotSure, Yes, No, Various); }, "Error in T4S value"},
        {[] { TextToSex("male", "Unknown", "Male", "Female", "Various"); }, "Error in TSex value"},
        {[] { SexToText(TSex(255), "Unknown", "Male", "Female", "Various"); }, "Error in TSex value"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageOf(c.call), c.message);
}

TEST(ValueTypesTest, FillFunctionsReplaceTheListInOrdinalOrder)
{
    // The old entry must be gone after the first call, as the functions replace the contents and
    // do not append.
    QStringList strings{"left over"};
    // Passing QString() as the last text leaves the fourth entry out. FillSexStrings uses a flag
    // for the same choice.
    FillT3SStrings(strings, NotSure, Yes, No, QString());
    EXPECT_EQ(strings, QStringList({"Not Sure", "Yes", "No"}));
    FillT3SStrings(strings, NotSure, Yes, No, Various);
    EXPECT_EQ(strings, QStringList({"Not Sure", "Yes", "No", "Various"}));
    FillSexStrings(strings, false);
    EXPECT_EQ(strings, QStringList({"Unknown", "Male", "Female"}));
    FillSexStrings(strings, true);
    EXPECT_EQ(strings, QStringList({"Unknown", "Male", "Female", "Various"}));
}

namespace {
// Virtual inheritance makes this interface and TIKnowsObject share one IKnowsObject part in the
// class below. The implementation from TIKnowsObject therefore also answers calls made through
// this interface.
class IExampleClient : public virtual IKnowsObject
{
public:
    virtual int Answer() = 0;

protected:
    // Protected, so outside code cannot delete an object through this interface; whoever owns the
    // object frees it.
    ~IExampleClient() = default;
};
class TExampleClient : public TIKnowsObject, public IExampleClient
{
public:
    int Answer() override { return 42; }
};
} // namespace

TEST(ValueTypesTest, KnowsObjectHandsBackTheImplementingObject)
{
    TExampleClient client;
    IExampleClient* asClient = &client;
    IKnowsObject* asKnows = asClient;
    EXPECT_EQ(asClient->ObjectOfInterface(), static_cast<TObject*>(&client));
    EXPECT_EQ(asKnows->ObjectOfInterface()->ClassName(), "TExampleClient");
    // From the object handed back, a dynamic_cast reaches the concrete class again, even when the
    // caller started with the most general interface.
    EXPECT_EQ(dynamic_cast<TExampleClient*>(asKnows->ObjectOfInterface()), &client);
}
