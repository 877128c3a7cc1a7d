/*
 * Charges each array of a reply against one shared budget.
 */
#include "server/ReplyLimits.h"

#include "server/ServerExceptions.h"

void TReplyArrayBudget::Take(TWireType arrayType, qint64 count)
{
    const qint64 cost = 2 * ArrayElementSize(arrayType);
    // Dividing avoids the overflow that count * cost could cause. An integers element costs 8
    // bytes, so a fresh budget allows 8,388,608.
    if (count > FLeft / cost)
        throw EReplyTooLarge(
            QStringLiteral("The reply holds an array of %1 elements, more than Tarvo accepts").arg(count));
    FLeft -= count * cost;
}
