#pragma once

#include "foundation/core/ScopedHook.h"

#include <functional>

class TVaskForm;

// How the program's forms are shown modally. The default runs the form's own
// event loop; tests put in a handler that answers for the user (sets the
// form's controls, then accepts or rejects it) so that nothing blocks.
using TShowModalHandler = std::function<int(TVaskForm& form)>;

// The handler in place; empty for the default.
const TShowModalHandler& ShowModalHandler();

// Replaces the handler (an empty one restores the default); returns the previous one.
TShowModalHandler SetShowModalHandler(TShowModalHandler handler);

// Puts a handler in place for the life of the scope.
using TScopedShowModalHandler = TScopedHook<TShowModalHandler, SetShowModalHandler>;
