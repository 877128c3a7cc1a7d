/*
 * Delivers list notifications to registered callbacks and holds them back while the update count
 * is above zero. BeginUpdates and FreezeUpdates raise the same counter, so both kinds of bracket
 * can nest in each other. Delivery runs under a TPass, whose depth tells UnRegisterClient whether
 * it may erase an entry or must blank it.
 */
#include "foundation/core/VaskNotifier.h"

#include "foundation/core/Exceptions.h"

#include <QtGlobal>

#include <algorithm>

// Counts the notification passes under way and tidies the registrations that
// were cleared during them once the outermost pass ends.
class TNotifier::TPass
{
public:
    explicit TPass(TNotifier& notifier)
        : FNotifier(notifier)
    {
        ++FNotifier.FPassDepth;
    }
    TPass(const TPass&) = delete;
    TPass& operator=(const TPass&) = delete;
    ~TPass()
    {
        // An inner pass leaves the blanks alone, because an outer loop is still indexing the same
        // vector.
        if (--FNotifier.FPassDepth == 0 && FNotifier.FHasCleared) {
            std::erase_if(
                FNotifier.FNotifiers, [](const TListNotificationFunction& f) { return !f.IsAssigned(); });
            FNotifier.FHasCleared = false;
        }
    }

private:
    TNotifier& FNotifier;
};

TNotifier::~TNotifier()
{
    if (FUpdateCount > 0) {
        qWarning("Invalid call to TNotifier.Destroy: Update Count is above zero");
        Q_ASSERT_X(FUpdateCount == 0, "TNotifier", "destroyed inside an update bracket");
    }
}

void TNotifier::RegisterClient(const TListNotificationFunction& v)
{
    FNotifiers.push_back(v);
}

void TNotifier::UnRegisterClient(const TListNotificationFunction& v)
{
    const auto found = std::find(FNotifiers.begin(), FNotifiers.end(), v);
    if (found == FNotifiers.end() || !v.IsAssigned())
        throw EVaskListException(
            ClassName() + QStringLiteral(".UnregisterClient: This client is not in the list"));
    // Erasing here would shift the entries under the running loop: if A of A, B, C removed itself
    // at index 0, the loop would go on at index 1 with C and miss B.
    if (FPassDepth > 0) {
        *found = TListNotificationFunction();
        FHasCleared = true;
    } else {
        FNotifiers.erase(found);
    }
}

void TNotifier::NotifyClients(TListNotificationType lnt)
{
    if (FUpdateCount > 0)
        return;
    TPass pass(*this);
    const size_t count = FNotifiers.size();
    for (size_t i = 0; i < count; ++i) {
        // Copied: the client may register others, which can move the storage.
        const TListNotificationFunction client = FNotifiers[i];
        if (client.IsAssigned())
            client(lnt);
    }
}

void TNotifier::BeginUpdates()
{
    ++FUpdateCount;
}

void TNotifier::EndUpdates()
{
    if (FUpdateCount <= 0)
        throw Exception(QStringLiteral("Invalid call to TNotifier.EndUpdates: Update Count is below zero"));
    // The count drops before the call, as NotifyClients returns early while it is above zero. Two
    // nested brackets go 2, 1 (silent), 0 (sends).
    if (--FUpdateCount == 0)
        NotifyClients(lntBatch);
}

void TNotifier::FreezeUpdates()
{
    ++FUpdateCount;
}

void TNotifier::UnFreezeUpdates()
{
    if (FUpdateCount <= 0)
        throw Exception(
            QStringLiteral("Invalid call to TNotifier.UnFreezeUpdates: Update Count is below zero"));
    --FUpdateCount;
}
