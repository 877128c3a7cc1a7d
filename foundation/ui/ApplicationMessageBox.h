#pragma once

#include "foundation/core/ScopedHook.h"

#include <QString>

#include <cstdint>
#include <functional>

// Flags of the application's message boxes, with the values of the original
// platform: one button set, optionally an icon and the default button.
constexpr uint32_t MB_OK = 0x0;
constexpr uint32_t MB_OKCANCEL = 0x1;
constexpr uint32_t MB_ABORTRETRYIGNORE = 0x2;
constexpr uint32_t MB_YESNOCANCEL = 0x3;
constexpr uint32_t MB_YESNO = 0x4;
constexpr uint32_t MB_RETRYCANCEL = 0x5;
constexpr uint32_t MB_ICONERROR = 0x10;
constexpr uint32_t MB_ICONQUESTION = 0x20;
constexpr uint32_t MB_ICONWARNING = 0x30;
constexpr uint32_t MB_ICONINFORMATION = 0x40;
constexpr uint32_t MB_DEFBUTTON1 = 0x0;
constexpr uint32_t MB_DEFBUTTON2 = 0x100;
constexpr uint32_t MB_DEFBUTTON3 = 0x200;

// The button pressed. Callers compare these numbers (Yes is 6, OK is 1).
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// The application's message box captioned with the application's title;
// returns the button pressed.
int ShowMessageBox(const QString& Text, uint32_t Flags);
// The same with the given caption.
int ShowMessageBoxWithCaption(const QString& Caption, const QString& Text, uint32_t Flags);

// What shows the boxes. The standard one is a modal QMessageBox (closing it
// answers Cancel where there is one, else No, else the first button);
// tests put in a handler that answers for the user so that nothing blocks.
using TMessageBoxHandler = std::function<int(const QString& caption, const QString& text, uint32_t flags)>;

// Replaces the handler (an empty one restores the standard box); returns the previous one.
TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler handler);

// Puts a handler in place for the life of the scope.
using TScopedMessageBoxHandler = TScopedHook<TMessageBoxHandler, SetMessageBoxHandler>;
