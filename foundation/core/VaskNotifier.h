#pragma once

#include "foundation/core/Finally.h"
#include "foundation/core/ListNotification.h"
#include "foundation/core/TObject.h"

#include <vector>

// The registration and batching operations of an observable object. A class
// that offers it forwards them to its TNotifier. Not reference-counted: the
// object behind it lives until its owner frees it.
class INotifier
{
public:
    virtual void RegisterClient(const TListNotificationFunction& v) = 0;
    virtual void UnRegisterClient(const TListNotificationFunction& v) = 0;
    virtual void BeginUpdates() = 0;
    virtual void EndUpdates() = 0;

protected:
    ~INotifier() = default;
};

// Change-notification hub: an ordered list of client callbacks and an update
// count that holds notifications back while a batch of changes is under way.
//
// - Clients are called in registration order, once per registration.
// - Nested BeginUpdates/EndUpdates brackets drop every notification made
//   inside them; the outermost EndUpdates sends exactly one lntBatch.
// - FreezeUpdates/UnFreezeUpdates suppress the same way but end silently, for
//   holders that send the right notification themselves afterwards.
// - A client may register or unregister clients while it is being called: the
//   pass calls only the clients registered when it started and skips those
//   unregistered since.
//
// A holder that is about to be freed sends lntFreeing first, then frees its
// notifier. Brackets are used in matched pairs; see TUpdateBracket (UpdateBracket.h).
class TNotifier : public TObject, public INotifier
{
public:
    TNotifier() = default;
    TNotifier(const TNotifier&) = delete;
    TNotifier& operator=(const TNotifier&) = delete;
    // Destroying a notifier inside an open bracket is a programming error: it
    // is reported (warning, debug assertion), not raised.
    ~TNotifier() override;

    int UpdateCount() const { return FUpdateCount; }

    // The same method may be registered more than once and is then called once per registration.
    void RegisterClient(const TListNotificationFunction& v) override;
    // Removes the first registration equal to v; raises EVaskListException
    // "<class>.UnregisterClient: This client is not in the list" when there is none.
    void UnRegisterClient(const TListNotificationFunction& v) override;

    // Calls every client with lnt, unless an update bracket is open.
    void NotifyClients(TListNotificationType lnt);
    // The same as NotifyClients, for holders relaying a notification from elsewhere.
    void PropogateNotification(TListNotificationType lnt) { NotifyClients(lnt); }

    void BeginUpdates() override;
    // Closes a bracket; closing the outermost sends lntBatch. Without an open
    // bracket raises "Invalid call to TNotifier.EndUpdates: Update Count is
    // below zero" and leaves the count at 0.
    void EndUpdates() override;
    void FreezeUpdates();
    // Closes a freeze bracket without notifying; without an open bracket
    // raises "Invalid call to TNotifier.UnFreezeUpdates: Update Count is below zero".
    void UnFreezeUpdates();

private:
    class TPass;

    // Registrations, in order. During a notification pass an unregistered
    // client is only cleared (and removed once the outermost pass ends), so
    // the positions of the pass stay valid.
    std::vector<TListNotificationFunction> FNotifiers;
    int FUpdateCount = 0;
    int FPassDepth = 0;
    bool FHasCleared = false;
};

// Keeps a notifier frozen for its own lifetime, ending silently.
class TFreezeBracket
{
public:
    explicit TFreezeBracket(TNotifier& notifier)
        : FUnFreeze((notifier.FreezeUpdates(), UnFreezeOf{notifier}))
    { }

private:
    struct UnFreezeOf
    {
        TNotifier& notifier;
        void operator()() const { notifier.UnFreezeUpdates(); }
    };
    TFinally<UnFreezeOf> FUnFreeze;
};
