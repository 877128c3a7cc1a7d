/*
 * Checks how a notifier delivers, holds back and drops notifications by comparing a log with an
 * expected sequence. The fixture gives a test one notifier, two spy clients and one log that the
 * spies share, so the order of its lines shows the order of the calls across clients. A test
 * registers clients, sends notifications inside or outside update and freeze brackets, then reads
 * the log, clearing it where a second phase begins. Misuse is checked by the text of the exception
 * raised, and the bracket guards by throwing out of their scope.
 */
#include "SpyClient.h"
#include "tests/support/Raised.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/UpdateBracket.h"
#include "foundation/core/VaskNotifier.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

class NotifierTest : public ::testing::Test
{
protected:
    // Must stay declared ahead of the spies: members are constructed in declaration order, and
    // both spies receive the log in their initialisers.
    QStringList log;
    TSpyClient a{log, "A"};
    TSpyClient b{log, "B"};
    TNotifier notifier;
};

} // namespace

TEST_F(NotifierTest, NestedBracketsCollapseIntoOneBatchAndFreezeEndsSilently)
{
    notifier.RegisterClient(a.Function());
    notifier.BeginUpdates();
    notifier.BeginUpdates();
    notifier.NotifyClients(lntAdd);
    notifier.NotifyClients(lntEdit);
    notifier.EndUpdates();
    // The inner EndUpdates has brought the count from 2 to 1, so this third notification is held
    // back as well. The last EndUpdates then reports add, edit and delete together as a single
    // lntBatch.
    notifier.PropogateNotification(lntDelete);
    notifier.EndUpdates();
    EXPECT_EQ(log, QStringList({"A:lntBatch"}));

    log.clear();
    // A freeze drops what arrives inside it instead of saving it up: the lntAdd is not delivered
    // later, and no lntBatch follows. The lntInsert sent after it arrives under its own type
    // again.
    notifier.FreezeUpdates();
    notifier.NotifyClients(lntAdd);
    notifier.UnFreezeUpdates();
    EXPECT_TRUE(log.isEmpty());
    notifier.NotifyClients(lntInsert);
    EXPECT_EQ(log, QStringList({"A:lntInsert"}));
    EXPECT_EQ(notifier.UpdateCount(), 0);
}

TEST_F(NotifierTest, UnmatchedEndRaisesAndLaterBracketsStillSuppress)
{
    notifier.RegisterClient(a.Function());
    EXPECT_EQ(MessageOf([&] { notifier.EndUpdates(); }),
        "Invalid call to TNotifier.EndUpdates: Update Count is below zero");
    EXPECT_EQ(MessageOf([&] { notifier.UnFreezeUpdates(); }),
        "Invalid call to TNotifier.UnFreezeUpdates: Update Count is below zero");
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(notifier.UpdateCount(), 0);

    // The count did not go below zero, so a bracket still holds notifications back.
    notifier.BeginUpdates();
    notifier.NotifyClients(lntAdd);
    notifier.EndUpdates();
    EXPECT_EQ(log, QStringList({"A:lntBatch"}));
}

TEST_F(NotifierTest, ClientsAreCalledOncePerRegistrationInOrder)
{
    TSpyClient a2{log, "A2"}; // same class and method as a, another object
    notifier.RegisterClient(a.Function());
    notifier.RegisterClient(b.Function());
    notifier.RegisterClient(a.Function());
    notifier.RegisterClient(a2.Function());
    notifier.NotifyClients(lntAdd);
    EXPECT_EQ(log, QStringList({"A:lntAdd", "B:lntAdd", "A:lntAdd", "A2:lntAdd"}));

    // Only the first of a's registrations goes; a2 is another client.
    log.clear();
    notifier.UnRegisterClient(a.Function());
    notifier.NotifyClients(lntEdit);
    EXPECT_EQ(log, QStringList({"B:lntEdit", "A:lntEdit", "A2:lntEdit"}));

    log.clear();
    notifier.UnRegisterClient(a.Function());
    notifier.UnRegisterClient(a2.Function());
    EXPECT_EQ(MessageOf([&] { notifier.UnRegisterClient(a.Function()); }),
        "TNotifier.UnregisterClient: This client is not in the list");
    // An empty function matches no registration, so it is refused with an exception as well, not
    // silently ignored.
    EXPECT_THROW(notifier.UnRegisterClient(TListNotificationFunction()), EVaskListException);
    notifier.NotifyClients(lntDelete);
    EXPECT_EQ(log, QStringList({"B:lntDelete"}));
}

namespace {
// A client that changes the registrations of its notifier when it is called.
class TMeddler
{
public:
    std::function<void()> action;
    void Changed(TListNotificationType)
    {
        // The exchange empties the member before the function runs, so the registrations are
        // changed in the first pass alone. In the second pass the meddler is still registered but
        // does nothing; running the action again would try to remove b and a, which are already
        // gone.
        if (action)
            std::exchange(action, nullptr)();
    }
};
} // namespace

TEST_F(NotifierTest, RegistrationsChangedDuringAPassTakeEffectSafely)
{
    TMeddler meddler;
    TSpyClient c{log, "C"};
    notifier.RegisterClient(a.Function());
    notifier.RegisterClient(TListNotificationFunction(&meddler, &TMeddler::Changed));
    notifier.RegisterClient(b.Function());
    meddler.action = [&] {
        notifier.UnRegisterClient(b.Function());
        notifier.UnRegisterClient(a.Function());
        for (int i = 0; i < 20; ++i) // enough to move the storage
            notifier.RegisterClient(c.Function());
    };
    notifier.NotifyClients(lntAdd);
    EXPECT_EQ(log, QStringList({"A:lntAdd"})); // b was removed, the c's came after the start

    log.clear();
    notifier.NotifyClients(lntEdit);
    // Both spies have gone and the meddler writes nothing to the log, so the 20 entries come from
    // the 20 registrations of c made during the first pass.
    EXPECT_EQ(log.size(), 20);
    EXPECT_EQ(log.count("C:lntEdit"), 20);
    EXPECT_EQ(MessageOf([&] { notifier.UnRegisterClient(b.Function()); }),
        "TNotifier.UnregisterClient: This client is not in the list");
}

TEST_F(NotifierTest, BracketGuardsCloseOnAnException)
{
    notifier.RegisterClient(a.Function());
    try {
        // The guard is destroyed while the stack unwinds, before the handler is entered. That
        // closes the bracket and sends the batch, so the log already holds one line at the check
        // below.
        TUpdateBracket bracket(notifier);
        notifier.NotifyClients(lntAdd);
        throw Exception("boom");
    } catch (const Exception&) { }
    EXPECT_EQ(log, QStringList({"A:lntBatch"}));
    try {
        TFreezeBracket freeze(notifier);
        throw Exception("boom");
    } catch (const Exception&) { }
    EXPECT_EQ(notifier.UpdateCount(), 0);
    // Still the one line from the update bracket: leaving the freeze bracket by an exception
    // brings the count back to 0 without notifying.
    EXPECT_EQ(log.size(), 1);
}
