/*
 * Exercises a list that offers a read-only and an editable view of one shared storage, using a
 * small family of score items built for the purpose. A score lives in a data object, two accessors
 * point at it, and an item container bundles the three; the list stores these containers, and the
 * list container hands out the two views. Destructors write names into one set, which the fixture
 * empties before each test, so a test can read off what has been freed so far.
 */
#include "foundation/core/VaskSimpleList.h"
#include "foundation/core/VaskListExceptions.h"
#include "tests/support/Raised.h"

#include <gtest/gtest.h>

#include <set>

namespace {

std::set<QString> freed;

class TTally : public TObject
{
public:
    explicit TTally(QString name)
        : Name(std::move(name))
    { }
    ~TTally() override { freed.insert(Name); }
    QString Name;
};

// A tiny item family: data, read-only and editable accessors, container.
class TScoreBase : public TVaskSimpleBaseListObject
{
public:
    explicit TScoreBase(int score)
        : FScore(score)
    { }
    // The score is read at destruction, so an item built with 5 and later set to 8 is recorded as
    // "data 8".
    ~TScoreBase() override { freed.insert(QStringLiteral("data %1").arg(FScore)); }
    int FScore;
};

class TScoreReadOnly : public TVaskSimpleAccessListObject
{
public:
    // Borrows the data object and has no destructor that deletes it, so the data must outlive the
    // accessor.
    explicit TScoreReadOnly(TScoreBase* base)
        : FBase(base)
    { }
    int Score() const { return FBase->FScore; }

protected:
    TScoreBase* FBase;
};

class TScore : public TScoreReadOnly
{
public:
    using TScoreReadOnly::TScoreReadOnly;
    void SetScore(int v) { FBase->FScore = v; }
};

class TScoreContainer : public TVaskSimpleContainerListObjectOf<TScoreBase, TScoreReadOnly, TScore>
{
public:
    using TVaskSimpleContainerListObjectOf::TVaskSimpleContainerListObjectOf;
};

class TScoreListReadOnly : public TVaskSimpleListReadOnly
{
public:
    using TVaskSimpleListReadOnly::TVaskSimpleListReadOnly;
    // The cast is unchecked and relies on slot i holding a TScoreContainer, which is what
    // CheckClasses verifies.
    TScoreReadOnly* getByIndex(int i) const { return static_cast<TScoreContainer*>(getObject(i))->Locked(); }
    using TVaskSimpleListReadOnly::CheckClasses;
    // Declaring this form alone would hide the two-argument overload; the using-declaration above
    // keeps that one callable for the class check test.
    void CheckClasses() const override
    {
        TVaskSimpleListReadOnly::CheckClasses(
            TClassReference::Of<TVaskSimpleListBase>(), TClassReference::Of<TScoreContainer>());
    }
};

class TScoreList : public TVaskSimpleList
{
public:
    using TVaskSimpleList::TVaskSimpleList;
    void Add(int score) { AddObject(new TScoreContainer(score)); }
    void CheckClasses() const override
    {
        TVaskSimpleListReadOnly::CheckClasses(
            TClassReference::Of<TVaskSimpleListBase>(), TClassReference::Of<TScoreContainer>());
    }
};

class TScoreListContainer : public TVaskSimpleListContainerOf<TScoreListReadOnly, TScoreList>
{ };

class VaskSimpleListTest : public ::testing::Test
{
protected:
    void SetUp() override { freed.clear(); }
};

} // namespace

TEST_F(VaskSimpleListTest, ContainerSharesOneStorageBetweenItsViews)
{
    TScoreListContainer c;
    c.Editable()->Add(4);
    c.Editable()->Add(9);
    // Inserting at 1 turns 4, 9 into 4, 6, 9.
    c.Editable()->InsertObject(1, new TScoreContainer(6));
    ASSERT_EQ(c.Count(), 3);
    EXPECT_EQ(c.Locked()->Count(), 3);
    EXPECT_EQ(c.Locked()->getByIndex(1)->Score(), 6);
    static_cast<TScoreContainer*>(c.Editable()->getObject(1))->Editable()->SetScore(7);
    EXPECT_EQ(c.Locked()->getByIndex(1)->Score(), 7);
    EXPECT_THROW(c.Locked()->getByIndex(3), EVaskListException);
    // Position 4 lies beyond the end of three items. Passing null leaves nothing to delete after
    // the refusal.
    EXPECT_THROW(c.Editable()->InsertObject(4, nullptr), EVaskListException);
}

TEST_F(VaskSimpleListTest, OwnershipDecidesWhatIsFreed)
{
    TTally keep(QStringLiteral("kept"));
    {
        TScoreListContainer c;
        c.Editable()->Add(1);
        c.Editable()->Add(2);
        c.Editable()->Add(3);
        c.Editable()->Delete(0);
        EXPECT_EQ(freed, (std::set<QString>{"data 1"}));
        c.Editable()->Clear();
        EXPECT_EQ(freed, (std::set<QString>{"data 1", "data 2", "data 3"}));
        c.Editable()->Add(4);
    }
    EXPECT_TRUE(freed.count("data 4"));

    freed.clear();
    {
        TScoreListContainer c;
        // Must come before the stack object goes in, because an owning list would delete it, and
        // here twice, as it is added twice.
        c.Editable()->SetFreeObjects(false);
        EXPECT_FALSE(c.Locked()->FreeObjects());
        c.Editable()->AddObject(&keep);
        c.Editable()->AddObject(&keep);
        c.Editable()->Delete(0);
    }
    EXPECT_TRUE(freed.empty());
}

TEST_F(VaskSimpleListTest, ClassCheckNamesTheOffendingPart)
{
    TScoreListContainer c;
    c.Editable()->Add(1);
    EXPECT_EQ(MessageOf([&c] { c.CheckClasses(); }), NothingRaised);

    TTally stranger(QStringLiteral("stranger"));
    c.Editable()->SetFreeObjects(false);
    // A null slot passes the class check, so the stranger added after it is the first offender.
    // Positions count from 0: score item, null, stranger at 2.
    c.Editable()->AddObject(nullptr);
    EXPECT_EQ(MessageOf([&c] { c.CheckClasses(); }), NothingRaised);
    c.Editable()->AddObject(&stranger);
    const QString expected = "The object at position 2 is of class TTally, but should be of TScoreContainer";
    EXPECT_EQ(MessageOf([&c] { c.CheckClasses(); }), expected);
    EXPECT_EQ(MessageOf([&c] { c.Locked()->CheckClasses(); }), expected);
    // The read-only view is a TScoreListReadOnly, so demanding TScoreList of it fails, and the
    // message names that field.
    EXPECT_EQ(MessageOf([&c] {
        c.CheckClasses(TClassReference::Of<TScoreList>(), TClassReference::Of<TScoreList>());
    }),
        "FReadonly is of class TScoreListReadOnly, but should be of TScoreList");
    EXPECT_EQ(MessageOf([&c] {
        c.Locked()->CheckClasses(TClassReference::Of<TScoreListContainer>(), TClassReference::Of<TObject>());
    }),
        "FBase is of class TVaskSimpleListBase, but should be of TScoreListContainer");
    // The stranger is declared after the container and so dies first; its slot has to go while the
    // list does not own it. Ownership then returns so that the item made by Add(1) is freed with
    // the container.
    c.Editable()->Delete(2);
    c.Editable()->Delete(1);
    c.Editable()->SetFreeObjects(true);
}

TEST_F(VaskSimpleListTest, ItemContainerFreesItsDataAndAccessors)
{
    {
        TScoreContainer item(5);
        item.Editable()->SetScore(8);
        EXPECT_EQ(item.Locked()->Score(), 8);
    }
    EXPECT_EQ(freed, (std::set<QString>{"data 8"}));
}
