#pragma once

#include "foundation/core/Exceptions.h"

// The report engine's exception family. Every layout error is one of these,
// and the drawer reports it to the user once.
class EVaskReportException : public Exception
{
public:
    using Exception::Exception;
};

// A position was moved to a page before the first page column or row.
class EBeforeFirstPage : public EVaskReportException
{
public:
    using EVaskReportException::EVaskReportException;
};

// An enumeration value the engine does not know (position type, page mode).
class EUnknownType : public EVaskReportException
{
public:
    using EVaskReportException::EVaskReportException;
};

// A page that is not in the page cache was activated through it.
class EPageCacheError : public EVaskReportException
{
public:
    using EVaskReportException::EVaskReportException;
};

// A page's brush, pen or font was set while its canvas was closed.
class EPageNotActive : public EVaskReportException
{
public:
    using EVaskReportException::EVaskReportException;
};

// A page could not be created or drawn, or a layout thrashes the page cache.
// The engine's own class, not the run time's.
class EOutOfMemory : public EVaskReportException
{
public:
    using EVaskReportException::EVaskReportException;
};

// A table was built with no rows, no columns or a mismatched cell count.
class EBadlyFormedTable : public EVaskReportException
{
public:
    using EVaskReportException::EVaskReportException;
};

// Keep-together sections misused.
class EKeepTogetherError : public EVaskReportException
{
public:
    using EVaskReportException::EVaskReportException;
};

// A size has a measurement type that cannot be used where it stands.
class EBadMeasurementType : public EVaskReportException
{
public:
    using EVaskReportException::EVaskReportException;
};

// Header and footer drawn on a page that has no picture yet.
class EHeaderFooterError : public EVaskReportException
{
public:
    using EVaskReportException::EVaskReportException;
};

// The page margins leave no room on the printed page.
class EInvalidPageMargins : public EVaskReportException
{
public:
    using EVaskReportException::EVaskReportException;
};

// The units of the page margins cannot be determined.
class ELocaleInformation : public EVaskReportException
{
public:
    using EVaskReportException::EVaskReportException;
};
