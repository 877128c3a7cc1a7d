#pragma once

#include <utility>

// The process-wide services that the application and tests replace (the message box, the modal
// show, the print dialog, the settings store...) each have a setter that puts a replacement in
// place and answers the one it replaced:
//
//   TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler handler);
//
// TScopedHook keeps a replacement in place for its own lifetime and puts the previous one back
// at its end, also when the scope is left by an exception:
//
//   using TScopedMessageBoxHandler = TScopedHook<TMessageBoxHandler, SetMessageBoxHandler>;
//   const TScopedMessageBoxHandler answers([](const QString&, const QString&, uint32_t) { return IDOK; });
template <class T, T (*Set)(T)> class TScopedHook
{
public:
    explicit TScopedHook(T replacement)
        : FPrevious(Set(std::move(replacement)))
    { }
    ~TScopedHook() { Set(std::move(FPrevious)); }
    TScopedHook(const TScopedHook&) = delete;
    TScopedHook& operator=(const TScopedHook&) = delete;

private:
    T FPrevious;
};
