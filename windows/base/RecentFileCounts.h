#pragma once

// The two counts of the main window's recent-files list that the options
// dialog edits: how many names the menu shows and how many are kept.
class IRecentFileCounts
{
public:
    virtual ~IRecentFileCounts() = default;

    virtual int MaxMRUDisplayCount() const = 0;
    virtual void SetMaxMRUDisplayCount(int count) = 0;
    virtual int MaxMRUStoreCount() const = 0;
    virtual void SetMaxMRUStoreCount(int count) = 0;
};
