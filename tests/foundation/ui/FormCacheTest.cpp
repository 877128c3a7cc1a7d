/*
 * Checks a cache that keeps dialogs for reuse after they are given back. CreateForm returns a free
 * cached form of exactly the requested class or makes a new one, and runs initialise either way;
 * FreeForm returns the form to the cache or deletes it if it has no entry there. When the cache is
 * full, the free form given back longest ago makes way, but a form in use is never pushed out. The
 * tests hold QPointers to the forms, which turn null on deletion and so show what was really
 * freed.
 */
#include "foundation/ui/FormCache.h"
#include "foundation/ui/CachedForm.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <array>
#include <vector>

namespace {

// Counts how often each form has been put into its starting state.
class TCountingForm : public TCachedForm
{
public:
    int Initialised = 0;

protected:
    void initialise() override { ++Initialised; }
};

// Eleven distinct dialog classes.
template <int N> class TForm : public TCountingForm
{ };
// Adds nothing to its base, so only its exact type can tell the two apart.
class TDerivedForm : public TForm<0>
{ };

class FormCache : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so each one starts with an empty cache.
    TFormCache cache;

    template <int N> TCountingForm* Take() { return cache.CreateForm<TForm<N>>(); }
    template <int... N> std::array<TCountingForm*, sizeof...(N)> TakeEach(std::integer_sequence<int, N...>)
    {
        // A braced list is evaluated from left to right, so the forms enter the cache in the order
        // of their numbers.
        return {Take<N>()...};
    }
};

TEST_F(FormCache, SameClassTwiceGivesTwoCachedForms)
{
    TCountingForm* first = Take<1>();
    TCountingForm* second = Take<1>();
    EXPECT_NE(first, second);
    EXPECT_EQ(cache.Count(), 2);
    EXPECT_EQ(cache.ActiveCount(), 2);
    QPointer<QObject> kept(first);
    cache.FreeForm(first);
    cache.FreeForm(second);
    EXPECT_EQ(cache.Count(), 2);
    EXPECT_EQ(cache.ActiveCount(), 0);
    EXPECT_FALSE(kept.isNull());
    // With two free forms of the class, the earlier entry is handed out.
    EXPECT_EQ(Take<1>(), first);
}

TEST_F(FormCache, InitialiseRunsOncePerCreateForm)
{
    TCountingForm* form = Take<2>();
    EXPECT_EQ(form->Initialised, 1);
    cache.FreeForm(form);
    EXPECT_EQ(Take<2>(), form);
    // The count grows from 1 to 2 on the same object: reuse resets a form but does not rebuild it.
    EXPECT_EQ(form->Initialised, 2);
}

TEST_F(FormCache, AnEleventhClassReplacesTheFormGivenBackLongestAgo)
{
    // Ten different classes fill the cache at its default size.
    const auto forms = TakeEach(std::make_integer_sequence<int, 10>());
    EXPECT_EQ(cache.Count(), 10);
    // Given back out of entry order: entry 3 first, then 7, then the rest.
    std::vector<QPointer<QObject>> alive;
    for (TCountingForm* form : forms)
        alive.emplace_back(form);
    // Form 3 is not the oldest entry but the first one returned, so it tells the order of return
    // apart from the order of creation.
    cache.FreeForm(forms[3]);
    cache.FreeForm(forms[7]);
    for (int i : {0, 1, 2, 4, 5, 6, 8, 9})
        cache.FreeForm(forms[size_t(i)]);

    TCountingForm* eleventh = Take<10>();
    EXPECT_TRUE(alive[3].isNull());
    EXPECT_EQ(cache.Count(), 10);
    // The ten others were given back, so only the new form is in use.
    EXPECT_EQ(cache.ActiveCount(), 1);
    TCountingForm* twelfth = Take<11>();
    EXPECT_TRUE(alive[7].isNull());
    for (int i : {0, 1, 2, 4, 5, 6, 8, 9})
        EXPECT_FALSE(alive[size_t(i)].isNull()) << i;

    // A class still cached comes back with its old form, put back into its starting state.
    TCountingForm* again = Take<5>();
    EXPECT_EQ(again, forms[5]);
    EXPECT_EQ(again->Initialised, 2);
    EXPECT_EQ(eleventh->Initialised, 1);
    // The three in use are the eleventh, the twelfth and the form taken again.
    EXPECT_EQ(cache.ActiveCount(), 3);
    cache.FreeForm(twelfth);
}

TEST_F(FormCache, WithEveryEntryInUseANewFormIsNotCachedAndFreedOnReturn)
{
    const auto forms = TakeEach(std::make_integer_sequence<int, 10>());
    // No entry is free to make way, so this form is handed out without one and both counts stay at
    // 10.
    TCountingForm* extra = Take<10>();
    QPointer<QObject> extraAlive(extra);
    EXPECT_EQ(cache.Count(), 10);
    EXPECT_EQ(cache.ActiveCount(), 10);
    EXPECT_EQ(extra->Initialised, 1);
    // Having no entry, the form is deleted at once instead of being kept for reuse.
    cache.FreeForm(extra);
    EXPECT_TRUE(extraAlive.isNull());
    EXPECT_EQ(cache.Count(), 10);
    for (TCountingForm* form : forms)
        cache.FreeForm(form);
}

TEST_F(FormCache, ADerivedClassIsNeverHandedOutForItsBase)
{
    TCountingForm* derived = cache.CreateForm<TDerivedForm>();
    cache.FreeForm(derived);
    TCountingForm* base = Take<0>();
    EXPECT_NE(base, derived);
    // typeid on a reference to a polymorphic object gives its real class, which must be the base
    // itself.
    EXPECT_EQ(typeid(*base), typeid(TForm<0>));
    cache.FreeForm(base);
    // The derived form kept its own entry all the while and comes back for its own class.
    EXPECT_EQ(cache.CreateForm<TDerivedForm>(), derived);
}

TEST_F(FormCache, FormsTheCacheDoesNotKnowAreFreed)
{
    auto* stranger = new TForm<4>;
    QPointer<QObject> alive(stranger);
    cache.FreeForm(stranger);
    EXPECT_TRUE(alive.isNull());
    auto* another = new TForm<4>;
    alive = another;
    // Unlike FreeForm, this deletes a form even if it has a cache entry; here it is given one that
    // has none.
    cache.ActuallyFreeForm(another);
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(cache.Count(), 0);
}

TEST_F(FormCache, ActuallyFreeFormRemovesItsEntry)
{
    TCountingForm* form = Take<1>();
    QPointer<QObject> alive(form);
    cache.ActuallyFreeForm(form);
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(cache.Count(), 0);
}

TEST_F(FormCache, LoweringTheMaximumToZeroFreesFreeFormsAtOnceAndOthersOnReturn)
{
    TCountingForm* free1 = Take<1>();
    TCountingForm* inUse = Take<2>();
    TCountingForm* free2 = Take<3>();
    QPointer<QObject> alive1(free1), alive2(free2), aliveInUse(inUse);
    cache.FreeForm(free1);
    cache.FreeForm(free2);

    // Lowering the limit takes effect at once for forms that are free. The form in use keeps its
    // entry, so the count stays at 1, above the limit, until that form is returned.
    cache.SetMaximumCacheSize(0);
    EXPECT_TRUE(alive1.isNull());
    EXPECT_TRUE(alive2.isNull());
    EXPECT_FALSE(aliveInUse.isNull());
    EXPECT_EQ(cache.Count(), 1);
    EXPECT_EQ(cache.ActiveCount(), 1);

    cache.FreeForm(inUse);
    EXPECT_TRUE(aliveInUse.isNull());
    EXPECT_EQ(cache.Count(), 0);

    // With room for nothing, a form is made, handed out and freed on return.
    TCountingForm* uncached = Take<4>();
    QPointer<QObject> aliveUncached(uncached);
    EXPECT_EQ(cache.Count(), 0);
    cache.FreeForm(uncached);
    EXPECT_TRUE(aliveUncached.isNull());
}

TEST_F(FormCache, DestroyingTheCacheFreesEveryForm)
{
    QPointer<QObject> handedOut;
    QPointer<QObject> given;
    {
        TFormCache local;
        // Never given back, yet still freed: forms belong to the cache, and a pointer to one must
        // not be used after the cache is destroyed.
        handedOut = local.CreateForm<TForm<1>>();
        TCachedForm* back = local.CreateForm<TForm<2>>();
        given = back;
        local.FreeForm(back);
    }
    EXPECT_TRUE(handedOut.isNull());
    EXPECT_TRUE(given.isNull());
}

} // namespace
