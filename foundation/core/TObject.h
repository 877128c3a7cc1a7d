#pragma once

#include "foundation/core/SmallBlockCache.h"

#include <QString>

#include <cstddef>
#include <new>

// Root of the program's class hierarchy. ClassName() gives the class's own
// name as the program's messages print it ("TVaskList", "TOneWayAnova").
// Objects made with new come from the thread's small-block cache.
class TObject
{
public:
    TObject() = default;
    TObject(const TObject&) = default;
    TObject& operator=(const TObject&) = default;
    virtual ~TObject();

    QString ClassName() const;

    static void* operator new(std::size_t size) { return AllocateSmallBlock(size); }
    static void operator delete(void* block, std::size_t size) noexcept { ReleaseSmallBlock(block, size); }
    // The other forms keep their usual meaning.
    static void* operator new(std::size_t size, std::align_val_t align)
    {
        return ::operator new(size, align);
    }
    static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept
    {
        ::operator delete(block, align);
    }
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    static void operator delete(void*, void*) noexcept { }
};

// The unqualified name of a C++ type as ClassName() reports it.
QString ClassNameOf(const std::type_info& type);
