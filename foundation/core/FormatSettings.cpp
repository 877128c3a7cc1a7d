/*
 * Hands out one shared constant object, built on the first call and kept until the program ends.
 */
#include "foundation/core/FormatSettings.h"

const TFormatSettings& DefaultFormatSettings()
{
    static const TFormatSettings settings;
    return settings;
}
