#pragma once

// Raises EListError "List index out of bounds (<index>)" unless
// 0 <= index < limit. Callers that accept an append position pass Count + 1.
void CheckListIndex(int index, int limit);
