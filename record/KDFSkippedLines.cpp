#include "record/KDFSkippedLines.h"

#include <iterator>

void TKDFSkippedLines::Add(int position, int lineNumber)
{
    FLines.emplace(position, lineNumber);
}

std::optional<int> TKDFSkippedLines::TimelinePosition(int difPosition) const
{
    if (FLines.contains(difPosition))
        return std::nullopt;
    const auto before = std::distance(FLines.begin(), FLines.lower_bound(difPosition));
    return difPosition - static_cast<int>(before);
}

int TKDFSkippedLines::LineNumberOf(int difPosition) const
{
    const auto found = FLines.find(difPosition);
    return found == FLines.end() ? 0 : found->second;
}
