/*
 * Holds the one shared log-on answer, empty until one is assigned.
 */
#include "server/LoginState.h"

std::optional<ttarvologininfo>& CurrentLoginInfo()
{
    static std::optional<ttarvologininfo> info;
    return info;
}
