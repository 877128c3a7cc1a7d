/*
 * Pins down the string list's behaviour as its clients and owners see it: name=value lines, change
 * notices, edit brackets on a parent item, object ownership, copying, searching and sorting. The
 * fixture registers a spy client on the editable view, and the spy writes what it hears into the
 * shared log. A logging item can write to the same log, which makes the order between item edits
 * and client notices visible. Tests change the list through the editable view and mostly read
 * results through the locked one, since both work on the container's data.
 */
#include "SpyClient.h"

#include "foundation/core/VaskListExceptions.h"
#include "foundation/core/VaskListObjects.h"
#include "foundation/core/VaskStringList.h"
#include "tests/support/Raised.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// An item a string list can belong to: logs its edit brackets.
class TLoggingItem : public TVaskAccessListObject
{
public:
    // Keeps a reference, so the log must outlive the item. Sharing the fixture's log interleaves
    // item and client entries in the order they happen.
    explicit TLoggingItem(QStringList& log)
        : FLog(log)
    { }
    void AssignData(const TVaskAccessListObject&) override { }
    void StartEdit() override { FLog << "item:start"; }
    void EndEdit() override { FLog << "item:end"; }
    void AbortEdit() override { FLog << "item:abort"; }

private:
    QStringList& FLog;
};

// An object that notes its own destruction.
class TMark : public TObject
{
public:
    TMark(QString name, std::set<QString>& freed)
        : FName(std::move(name))
        , FFreed(freed)
    { }
    // The set must still exist when the mark dies, including marks freed by a list's own
    // destructor.
    ~TMark() override { FFreed.insert(FName); }

private:
    QString FName;
    std::set<QString>& FFreed;
};

class VaskStringListTest : public ::testing::Test
{
protected:
    void SetUp() override { list.RegisterClient(spy.Function()); }
    // Hands over the log and empties it, so each check sees just the notices since the previous
    // call.
    QStringList Received()
    {
        QStringList got = log;
        log.clear();
        return got;
    }
    QStringList Lines() const { return container.Locked().Lines().ToStringList(); }

    // Declaration order matters: the spy is built on the log, and the editable reference is bound
    // from the container. Members are destroyed in reverse, so the freed set is still there when
    // the container goes.
    QStringList log;
    TSpyClient spy{log, "c"};
    std::set<QString> freed;
    TVaskStringListContainer container;
    TVaskStringList& list = container.Editable();
};

} // namespace

TEST_F(VaskStringListTest, NameValueLinesEscapeEveryEqualsSign)
{
    // Equals signs inside a name or value are stored as &#61;, which leaves the one plain sign as
    // the separator: "a=b" and "c" become "a&#61;b=c". Reading turns the escapes back.
    list.AddnameValuePair("a=b", "c");
    list.AddnameValuePair("smoker", "x=y=z");
    list.Add("no separator");
    EXPECT_EQ(Lines(), (QStringList{"a&#61;b=c", "smoker=x&#61;y&#61;z", "no separator"}));
    const TVaskStringListReadOnly& view = container.Locked();
    EXPECT_EQ(view.getName(0), "a=b");
    EXPECT_EQ(view.getValue(0), "c");
    EXPECT_EQ(view.getValue(1), "x=y=z");
    // A line without a separator has neither name nor value, and both come back empty rather than
    // raising.
    EXPECT_EQ(view.getName(2), "");
    EXPECT_EQ(view.getValue(2), "");
    EXPECT_EQ(view.getValueByName("a=b"), "c");
    EXPECT_EQ(view.getValueByName("SMOKER"), "x=y=z");
    EXPECT_EQ(view.getValueByName("absent"), "");
    EXPECT_EQ(view.IndexOfName("A=B"), 0);
    // Name lookup ignores case until this is set; afterwards "A=B" no longer finds "a=b".
    list.SetCaseSensitive(true);
    EXPECT_EQ(view.IndexOfName("A=B"), -1);
    EXPECT_EQ(view.IndexOfName("smoker"), 1);
}

TEST_F(VaskStringListTest, SettingValuesReplacesDeletesOrAddsLines)
{
    list.AddnameValuePair("smoker", "yes");
    list.AddnameValuePair("study", "A");
    // Throws away the two add notices so that the next check sees the edits alone.
    Received();
    list.setValue(0, "ex=2");
    // Setting an empty value removes the whole line. Clients hear lntEdit for it, the same notice
    // as for a replaced value.
    list.setValueByName("study", "");
    EXPECT_EQ(Lines(), (QStringList{"smoker=ex&#61;2"}));
    EXPECT_EQ(Received(), (QStringList{"c:lntEdit", "c:lntEdit"}));
    // A name not yet in the list gets its own line, name included.
    list.setValueByName("height=cm", "170");
    EXPECT_EQ(Lines(), (QStringList{"smoker=ex&#61;2", "height&#61;cm=170"}));
    EXPECT_EQ(container.Locked().getValueByName("height=cm"), "170");
}

TEST_F(VaskStringListTest, ClientsHearOfEachChangeAtOnceEvenInsideABracket)
{
    // The steps run in order on one list and build on each other: "same comma text" is silent
    // because the earlier steps left exactly "Alpha,beta". Adding, removing or moving a step
    // therefore changes what later ones should report. An empty expectation means that setting the
    // same state again must not notify.
    const struct
    {
        const char* step;
        std::function<void()> change;
        QStringList expected;
    } steps[] = {
        {"add", [&] { list.Add("beta"); }, {"c:lntAdd"}},
        {"insert", [&] { list.Insert(0, "alpha"); }, {"c:lntInsert"}},
        {"same text", [&] { list.setByIndex(0, "alpha"); }, {}},
        {"other case", [&] { list.setByIndex(0, "Alpha"); }, {"c:lntEdit"}},
        {"bool", [&] { list.setBoolObject(0, true); }, {"c:lntEdit", "c:lntEdit"}},
        {"same bool", [&] { list.setBoolObject(0, true); }, {}},
        {"integer", [&] { list.setIntegerObject(1, 7); }, {"c:lntEdit", "c:lntEdit"}},
        {"same integer", [&] { list.setIntegerObject(1, 7); }, {}},
        {"same comma text", [&] { list.SetCommaText("Alpha,beta"); }, {}},
        {"sort", [&] { list.Sort(); }, {"c:lntBatch"}},
        {"duplicates", [&] { list.SetDuplicates(dupError); }, {"c:lntEdit"}},
        {"sorted", [&] { list.SetSorted(true); }, {"c:lntBatch"}},
        {"still sorted", [&] { list.SetSorted(true); }, {}},
        {"delete", [&] { list.Delete(1); }, {"c:lntEdit"}},
        {"bracket",
            [&] {
                // Brackets nest. Each Add is still reported at once, the inner EndUpdates says
                // nothing, and the outermost one sends the closing lntBatch.
                list.BeginUpdates();
                list.BeginUpdates();
                list.Add("gamma");
                list.EndUpdates();
                list.Add("delta");
                list.EndUpdates();
            },
            {"c:lntAdd", "c:lntAdd", "c:lntBatch"}},
        {"comma text", [&] { list.SetCommaText("x,y"); }, {"c:lntBatch"}},
        {"clear", [&] { list.Clear(); }, {"c:lntBatch"}},
        {"clear empty", [&] { list.Clear(); }, {}},
    };
    for (const auto& s : steps) {
        s.change();
        EXPECT_EQ(Received(), s.expected) << s.step;
    }
    // One EndUpdates too many raises, and the clients hear nothing of it.
    EXPECT_EQ(MessageOf([&] { list.EndUpdates(); }),
        "Invalid call to TVaskStringList.EndUpdates: Update Count is below zero");
    EXPECT_TRUE(Received().isEmpty());
}

TEST_F(VaskStringListTest, OwningItemsEditEndsBeforeTheClientsHear)
{
    TLoggingItem item(log);
    list.SetParentAccessListObject(&item);
    list.Add("one");
    // Setting a flag nests one edit inside another, hence two starts in a row. The inner edit ends
    // and is reported before the outer one ends and is reported in turn, which gives two lntEdit
    // notices.
    list.setBoolObject(0, true);
    EXPECT_EQ(Received(),
        (QStringList{"item:start", "item:end", "c:lntAdd", "item:start", "item:start", "item:end",
            "c:lntEdit", "item:end", "c:lntEdit"}));

    // A change that fails closes the item's edit without a word to anyone.
    EXPECT_THROW(list.Delete(5), EStringListError);
    EXPECT_EQ(Received(), (QStringList{"item:start", "item:abort"}));

    TVaskStringListContainer source;
    source.Editable().Add("p");
    source.Editable().Add("q");
    // The whole copy is one outer edit. Inside it the old line is cleared (lntBatch), then "p" and
    // "q" are added (lntAdd each); the final lntBatch follows the end of the outer edit.
    list.Copy(source.Locked());
    EXPECT_EQ(Received(),
        (QStringList{"item:start", "item:start", "item:end", "c:lntBatch", "item:start", "item:end",
            "c:lntAdd", "item:start", "item:end", "c:lntAdd", "item:end", "c:lntBatch"}));
    EXPECT_EQ(Lines(), (QStringList{"p", "q"}));
}

TEST_F(VaskStringListTest, OwnershipAndAParentItemExcludeEachOther)
{
    QStringList itemLog;
    TLoggingItem item(itemLog);
    // The same text is expected whichever setting comes second, although it names just one of the
    // two methods. A refused call leaves the earlier setting as it was.
    const QString refused =
        "TVaskStringList.setFreeObjects: Cannot own objects if used within a TVaskAccesListObject.";
    list.SetFreeObjects(true);
    EXPECT_EQ(MessageOf([&] { list.SetParentAccessListObject(&item); }), refused);
    EXPECT_EQ(container.Locked().ParentAccessListObject(), nullptr);
    list.SetFreeObjects(false);
    list.SetParentAccessListObject(&item);
    EXPECT_EQ(MessageOf([&] { list.SetFreeObjects(true); }), refused);
    EXPECT_FALSE(container.Locked().FreeObjects());
}

TEST_F(VaskStringListTest, AnOwningListFreesWhatLeavesIt)
{
    {
        TVaskStringListContainer owner;
        TVaskStringList& owning = owner.Editable();
        owning.SetFreeObjects(true);
        for (const char* name : {"a", "b", "c", "d"})
            owning.AddObject(name, new TMark(name, freed));
        owning.Delete(0);
        owning.setObject(0, new TMark("b2", freed));
        owning.setValue(1, "");
        EXPECT_EQ(freed, (std::set<QString>{"a", "b", "c"}));
        // A sorted list that ignores duplicates keeps the first line and frees the newcomer.
        owning.SetSorted(true);
        owning.AddObject("d", new TMark("d2", freed));
        EXPECT_EQ(owner.Count(), 2);
        EXPECT_EQ(freed, (std::set<QString>{"a", "b", "c", "d2"}));
        // While the list owns its objects, a slot cannot be given a flag.
        EXPECT_THROW(owning.setBoolObject(0, false), EVaskListException);
        // Replacing the text drops both remaining lines, and their objects d and b2 go with them.
        owning.SetCommaText("x,y");
        EXPECT_EQ(freed, (std::set<QString>{"a", "b", "c", "d", "d2", "b2"}));
        owning.setObject(0, new TMark("x", freed));
    }
    EXPECT_TRUE(freed.count("x"));
}

TEST_F(VaskStringListTest, CopyingFromThePlatformListSharesTheObjects)
{
    PlatformStringList source;
    auto* shared = new TMark("shared", freed);
    source.AddObject("one", shared);
    source.Add("two");
    list.SetFreeObjects(true);
    list.AddObject("old", new TMark("old", freed));
    // The old object is freed while the list still owns it; then ownership is switched off,
    // because the copied pointers still belong with the source.
    list.Copy(source);
    EXPECT_FALSE(container.Locked().FreeObjects());
    EXPECT_EQ(freed, (std::set<QString>{"old"}));
    EXPECT_EQ(container.Locked().getObject(0), shared);

    PlatformStringList target;
    target.Add("stale");
    list.CopyTo(target);
    EXPECT_EQ(target.ToStringList(), (QStringList{"one", "two"}));
    EXPECT_EQ(target.Objects(0), shared);

    // Emptying the list first removes its pointer to the shared object before that object is
    // deleted. FreeStringsObjects keeps the source's lines and resets their slots to null.
    list.Clear();
    FreeStringsObjects(source);
    EXPECT_EQ(freed, (std::set<QString>{"old", "shared"}));
    EXPECT_EQ(source.ToStringList(), (QStringList{"one", "two"}));
    EXPECT_EQ(source.Objects(0), nullptr);
}

TEST_F(VaskStringListTest, IndexOfHonoursCaseAndPartialKeys)
{
    for (const char* line : {"Apple pie", "apricot", "APPLE", "banana"})
        list.Add(line);
    const TVaskStringListSearchOptions both = sllCaseInsensitive | sllPartialKey;
    const struct
    {
        const char* key;
        int start;
        TVaskStringListSearchOptions options;
        // Without the partial option the whole line must match, so "apple" passes over "Apple pie"
        // and finds "APPLE" at 2. With it the key must begin the line, so the longer "banana
        // split" finds nothing in "banana". A start equal to the line count gives -1 instead of
        // raising.
        int expected;
    } cases[] = {
        {"APP", 0, both, 0},
        {"APP", 1, both, 2},
        {"apple", 0, sllCaseInsensitive, 2},
        {"apple", 0, {}, -1},
        {"Apple pie", 0, {}, 0},
        {"apr", 0, sllPartialKey, 1},
        {"Apr", 0, sllPartialKey, -1},
        {"banana split", 0, both, -1},
        {"banana", 4, {}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(container.Locked().IndexOf(c.key, c.start, c.options), c.expected)
            << c.key << " " << c.start;
}

TEST_F(VaskStringListTest, IntegerSortsOrderBySlotThenText)
{
    const struct
    {
        const char* text;
        int value;
    } lines[] = {{"b", 1}, {"a", 2}, {"C", 1}, {"B", 3}};
    for (const auto& l : lines) {
        list.Add(l.text);
        list.setIntegerObject(list.Count() - 1, l.value);
    }
    // b and C share the value 1, and the text decides between them regardless of case. The
    // ascending sort reverses ties too, giving C before b, so its result is the exact mirror of
    // this one.
    list.SortIntegersDesc();
    EXPECT_EQ(Lines(), (QStringList{"B", "a", "b", "C"}));
    list.SortIntegersAsc();
    EXPECT_EQ(Lines(), (QStringList{"C", "b", "a", "B"}));
    EXPECT_EQ(container.Locked().getIntegerObject(0), 1);
    EXPECT_EQ(container.Locked().CommaText(), "C, b, a, B");

    // Once the list is sorted, its text order wins: the integer sort leaves a, b, B, C instead of
    // B, a, b, C, yet still sends one lntBatch.
    list.SetSorted(true);
    Received();
    list.SortIntegersDesc();
    EXPECT_EQ(Lines(), (QStringList{"a", "b", "B", "C"}));
    EXPECT_EQ(Received(), (QStringList{"c:lntBatch"}));
}

TEST_F(VaskStringListTest, ComparingAndUnregistering)
{
    TVaskStringListContainer other;
    for (TVaskStringList* l : {&list, &other.Editable()}) {
        l->Add("x");
        l->Add("y");
    }
    EXPECT_TRUE(container.Locked().EqualTo(other.Locked()));
    // Equality covers the slots as well as the text, so one differing flag is enough to break it.
    // The text comparison below is case-sensitive.
    other.Editable().setBoolObject(1, true);
    EXPECT_FALSE(container.Locked().EqualTo(other.Locked()));
    other.Editable().setBoolObject(1, false);
    other.Editable().setByIndex(0, "X");
    EXPECT_FALSE(container.Locked().EqualTo(other.Locked()));

    // The client was registered through the list but is removed through the container. The list
    // then no longer knows it either, so both work on one registration.
    container.UnregisterClient(spy.Function());
    EXPECT_EQ(MessageOf([&] { container.UnregisterClient(spy.Function()); }),
        "TVaskStringListContainer.UnregisterClient: This client is not in the list");
    EXPECT_EQ(MessageOf([&] { list.UnRegisterClient(spy.Function()); }),
        "TVaskStringList.UnregisterClient: This client is not in the list");
}
