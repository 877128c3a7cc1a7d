/*
 * Sets SIGXFSZ to ignored for the whole process, so the failing write call returns an error
 * instead.
 */
#include "foundation/core/FileSizeSignal.h"

#include <csignal>

void IgnoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}
