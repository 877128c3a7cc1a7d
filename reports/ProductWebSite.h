#pragma once

#include <QString>

// The address of the product's web site, named in the printed reports and
// opened by the Help menu. A placeholder under the reserved example domain
// until the real address is known.
inline QString ProductWebSite()
{
    return QStringLiteral("https://www.tarvo.example/");
}

// Where referrals go: the clinic and its postal address. Placeholders until
// the real ones are known.
inline QString ReferralClinic()
{
    return QStringLiteral("(clinic name to be set)");
}

inline QString ReferralAddress()
{
    return QStringLiteral("(postal address to be set)");
}

// The paragraph under the scores of the report on screen: where to find help
// in interpreting it and where to send referrals.
inline QString HelpAndReferralParagraph()
{
    return QStringLiteral("Help in interpreting this report is on the Tarvo website, ") + ProductWebSite()
        + QStringLiteral(", which \"Help - Tarvo Website - Tarvo program section\" opens. Referrals are "
                         "welcome, best sent with "
                         "the record's data, to ")
        + ReferralClinic() + QStringLiteral(", ") + ReferralAddress() + QStringLiteral(".");
}

// The program's own section of the web site, and its occupational asthma section.
inline QString ProductWebSiteProgramSection()
{
    return ProductWebSite() + QStringLiteral("tarvo/");
}

inline QString ProductWebSiteOccupationalAsthmaSection()
{
    return ProductWebSite() + QStringLiteral("occupational-asthma/");
}
