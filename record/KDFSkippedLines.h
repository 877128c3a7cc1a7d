#pragma once

#include <QString>

#include <map>
#include <optional>

// The item lines of a KDF file that gave no item: unreadable lines and items
// whose values failed. The DIF companion ties reading comments and blows to
// the position of their item among the file's item lines; without this map
// every entry after a skipped line would land on the item before its own.
class TKDFSkippedLines
{
public:
    // The item line at position (0-based, counting every non-blank line after
    // the header line) gave no item; lineNumber is its line in the file.
    void Add(int position, int lineNumber);
    bool IsEmpty() const { return FLines.empty(); }

    // The timeline position of the item written at a DIF position: the
    // position moved back by the number of lines skipped before it. Nothing
    // when that line itself was skipped.
    std::optional<int> TimelinePosition(int difPosition) const;
    // The file line of a skipped position; 0 for a position that was not skipped.
    int LineNumberOf(int difPosition) const;

private:
    std::map<int, int> FLines;
};
