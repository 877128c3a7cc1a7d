/*
 * Calls the command inside a try block and turns an Exception or a std::exception into an error
 * box; an object of another type thrown by the command passes on to the caller.
 */
#include "foundation/ui/RunGuarded.h"

#include "foundation/core/Exceptions.h"
#include "foundation/ui/ApplicationMessageBox.h"

void RunGuarded(const std::function<void()>& command)
{
    try {
        command();
    } catch (const Exception& e) {
        ShowMessageBox(QStringLiteral("Unexpected Error: ") + e.Message(), MB_OK | MB_ICONERROR);
    } catch (const std::exception& e) {
        ShowMessageBox(
            QStringLiteral("Unexpected Error: ") + QString::fromUtf8(e.what()), MB_OK | MB_ICONERROR);
    }
}
