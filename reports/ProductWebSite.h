#pragma once

#include <QString>

// The address of the product's web site, named in the printed reports and
// opened by the Help menu. A placeholder under the reserved example domain
// until the real address is known.
inline QString ProductWebSite()
{
    return QStringLiteral("https://www.tarvo.example/");
}
