#pragma once

#include "foundation/core/DateTime.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// The data types that travel between the program and the record server,
// under their wire names. A Binary is a QByteArray; a nil Binary is a null one.

// The answer of "login".
struct ttarvologininfo
{
    QString sessionid;
    QString userid;
    QString roles;
    QString messageforuser;
    QString urlforuser;

    bool operator==(const ttarvologininfo&) const = default;
};

// The server's message for the user.
struct ttarvosays
{
    QString text;
    QString url;

    bool operator==(const ttarvosays&) const = default;
};

// One record in a search result.
struct ttarvoopenfile
{
    int32_t recordid = 0;
    TDateTime startdate = 0;
    TDateTime enddate = 0;

    bool operator==(const ttarvoopenfile&) const = default;
};

// One stored backup of the personal-details file.
struct ttarvopersonaldetailsfilebackup
{
    int32_t backupid = 0;
    TDateTime backupdate = 0;
    QString backupdescription;

    bool operator==(const ttarvopersonaldetailsfilebackup&) const = default;
};

// One user in the answer of "getusers".
struct ttarvouseractivity
{
    QString username;
    int32_t userid = 0;
    QString useremail;
    int32_t numspirometryrecords = 0;
    int32_t numauditrecords = 0;
    TDateTime dateoffirstrecord = 0;
    TDateTime dateoflastrecord = 0;

    bool operator==(const ttarvouseractivity&) const = default;
};

// A typed list of values in index order. Items and Delete refuse an index
// outside 0 to Count - 1 with ERangeError ("Array index out of bounds (%d)."
// and "Invalid index %d"); Assign makes a copy that shares nothing with the source.
template <typename T> class TServerArray
{
public:
    using value_type = T;

    int Count() const { return static_cast<int>(FItems.size()); }

    const T& Items(int index) const
    {
        CheckItemIndex(index);
        return FItems[static_cast<size_t>(index)];
    }
    T& Items(int index)
    {
        CheckItemIndex(index);
        return FItems[static_cast<size_t>(index)];
    }
    void SetItems(int index, const T& value) { Items(index) = value; }

    // Appends value and answers its index.
    int Add(const T& value)
    {
        FItems.push_back(value);
        return Count() - 1;
    }
    // Appends an empty value and answers it.
    T& Add() { return FItems.emplace_back(); }

    void Delete(int index)
    {
        CheckDeleteIndex(index);
        FItems.erase(FItems.begin() + index);
    }
    void Clear() { FItems.clear(); }
    // Shrinks or grows to count values; new places hold empty values.
    void Resize(int count)
    {
        if (count < 0)
            RaiseItemIndex(count);
        FItems.resize(static_cast<size_t>(count));
    }
    void Assign(const TServerArray& source) { FItems = source.FItems; }

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

    bool operator==(const TServerArray&) const = default;

protected:
    std::vector<T> FItems;

private:
    void CheckItemIndex(int index) const
    {
        if (index < 0 || index >= Count())
            RaiseItemIndex(index);
    }
    void CheckDeleteIndex(int index) const
    {
        if (index < 0 || index >= Count())
            RaiseDeleteIndex(index);
    }
    [[noreturn]] static void RaiseItemIndex(int index);
    [[noreturn]] static void RaiseDeleteIndex(int index);
};

[[noreturn]] void RaiseArrayIndexOutOfBounds(int index);
[[noreturn]] void RaiseArrayInvalidIndex(int index);

template <typename T> void TServerArray<T>::RaiseItemIndex(int index)
{
    RaiseArrayIndexOutOfBounds(index);
}

template <typename T> void TServerArray<T>::RaiseDeleteIndex(int index)
{
    RaiseArrayInvalidIndex(index);
}

class integers : public TServerArray<int32_t>
{
public:
    // The first index at or after start that holds value, or -1.
    int IndexOf(int32_t value, int start = 0) const;
};

class ttarvoopenfiles : public TServerArray<ttarvoopenfile>
{ };

class ttarvopersonaldetailsfilebackups : public TServerArray<ttarvopersonaldetailsfilebackup>
{ };

class ttarvouseractivities : public TServerArray<ttarvouseractivity>
{ };
