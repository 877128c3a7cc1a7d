/*
 * Guards event delivery, so that a std::exception from a handler becomes a message box and not an
 * exit from the event loop.
 */
#include "app/TarvoApplication.h"

#include "foundation/core/Exceptions.h"
#include "foundation/ui/ApplicationMessageBox.h"

TTarvoApplication::TTarvoApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{ }

bool TTarvoApplication::notify(QObject* receiver, QEvent* event)
{
    return DeliverGuarded([&] { return QApplication::notify(receiver, event); });
}

bool ShowUnexpectedError(const std::exception& error)
{
    // An Exception gives its text through Message(); the what() of others is read as UTF-8.
    const auto* own = dynamic_cast<const Exception*>(&error);
    const QString message = own ? own->Message() : QString::fromUtf8(error.what());
    try {
        ShowMessageBox(QStringLiteral("Unexpected Error: ") + message, MB_OK | MB_ICONERROR);
    } catch (...) {
        // Nothing may leave the event loop.
    }
    return false;
}
