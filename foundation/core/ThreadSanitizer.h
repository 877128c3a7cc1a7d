#pragma once

// Whether the program is built for the thread sanitizer (clang's
// -fsanitize=thread; the build's TARVO_THREAD_SANITIZE option), and what it
// is told of the hand-overs it cannot see.
#if defined(__SANITIZE_THREAD__)
#define TARVO_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TARVO_THREAD_SANITIZER 1
#endif
#endif

#ifdef TARVO_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>
#endif

// Memory handed from one thread to another through a lock the sanitizer
// cannot see (Qt's own, Qt not being built for it): the thread that hands
// it over says so after its last write, the thread that takes it before its
// first read, both naming the same address. Nothing outside the sanitizer's
// build.
inline void TellHandOver([[maybe_unused]] const void* address)
{
#ifdef TARVO_THREAD_SANITIZER
    __tsan_release(const_cast<void*>(address));
#endif
}

inline void TellTakeOver([[maybe_unused]] const void* address)
{
#ifdef TARVO_THREAD_SANITIZER
    __tsan_acquire(const_cast<void*>(address));
#endif
}
