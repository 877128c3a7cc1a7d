#pragma once

#include "windows/base/VaskMDIChild.h"

// A child window that other code finds again through its IKnowsObject
// identity (which TfIKnowsForm gives it); handing the interface around never
// frees the window.
class TFIKnowsMDIChild : public TVaskMDIChild
{
    Q_OBJECT
public:
    using TVaskMDIChild::TVaskMDIChild;
};
