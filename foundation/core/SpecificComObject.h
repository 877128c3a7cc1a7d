#pragma once

#include "foundation/core/TObject.h"

// An automation program wrapper that opens the program's own templates. Not
// reference-counted: its owner frees it.
class ISpecificComObject
{
public:
    virtual ~ISpecificComObject() = default;
    virtual void OpenReportTemplate() = 0;
    virtual void OpenMainDataTemplate() = 0;
    virtual void OpenMainIndexTemplate() = 0;
};

// Base of the application's automation wrappers, which implement the three operations.
class TSpecificComObject : public TObject, public ISpecificComObject
{ };
