#pragma once

// The modal results of the program's own dialogs that answer OK or Cancel.
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
