/*
 * Turns a flag word into a message box and the pressed button into a number. Both show functions
 * end in the handler held in one shared slot, which starts as the standard box. That box reads the
 * flags four bits at a time: button set, icon, then default button. For example, 0x124 is Yes and
 * No with a question icon and No as the default.
 */
#include "foundation/ui/ApplicationMessageBox.h"

#include <QGuiApplication>
#include <QMessageBox>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct TButton
{
    QMessageBox::StandardButton button;
    int result;
};

// The buttons of a button set, in the original's order (which the default
// button flags count in).
std::vector<TButton> Buttons(uint32_t flags)
{
    switch (flags & 0xF) {
    case MB_OKCANCEL:
        return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {
            {QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL:
        return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    // Unknown button sets also get a lone OK, so the list is not empty and its first entry can be
    // used as a fallback.
    default:
        return {{QMessageBox::Ok, IDOK}};
    }
}

QMessageBox::Icon Icon(uint32_t flags)
{
    switch (flags & 0xF0) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int StandardMessageBox(const QString& caption, const QString& text, uint32_t flags)
{
    const std::vector<TButton> buttons = Buttons(flags);
    QMessageBox box(Icon(flags), caption, text);
    // Plain text shows characters such as < literally instead of reading them as markup.
    box.setTextFormat(Qt::PlainText);
    for (const TButton& b : buttons)
        box.addButton(b.button);
    // The flag gives a zero-based index: 0x100 is 1, the second button. An index past the set
    // falls back to the first, so MB_DEFBUTTON3 with Yes and No selects Yes.
    const size_t defaultIndex = (flags >> 8) & 0xF;
    box.setDefaultButton(buttons[defaultIndex < buttons.size() ? defaultIndex : 0].button);
    // Closing the box presses Cancel, else No, else the first button.
    const auto find = [&](QMessageBox::StandardButton wanted) {
        return std::find_if(
            buttons.begin(), buttons.end(), [&](const TButton& b) { return b.button == wanted; });
    };
    auto escape = find(QMessageBox::Cancel);
    if (escape == buttons.end())
        escape = find(QMessageBox::No);
    // Abort, Retry, Ignore has neither Cancel nor No, so closing that box answers Abort.
    if (escape == buttons.end())
        escape = buttons.begin();
    box.setEscapeButton(escape->button);
    box.exec();
    // If no button was clicked the lookup finds nothing, and the escape button's result is
    // returned.
    const auto pressed = find(box.standardButton(box.clickedButton()));
    return (pressed != buttons.end() ? pressed : escape)->result;
}

TMessageBoxHandler& CurrentHandler()
{
    static TMessageBoxHandler handler = StandardMessageBox;
    return handler;
}

} // namespace

int ShowMessageBox(const QString& Text, uint32_t Flags)
{
    return ShowMessageBoxWithCaption(QGuiApplication::applicationDisplayName(), Text, Flags);
}

int ShowMessageBoxWithCaption(const QString& Caption, const QString& Text, uint32_t Flags)
{
    // A copy, so a handler may replace itself while it runs.
    const TMessageBoxHandler handler = CurrentHandler();
    return handler(Caption, Text, Flags);
}

TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler handler)
{
    // The slot is kept callable by storing the standard box in place of an empty handler, so
    // showing a message needs no check.
    if (!handler)
        handler = StandardMessageBox;
    return std::exchange(CurrentHandler(), std::move(handler));
}
