#pragma once

#include <QApplication>

#include <exception>

// The program's application object. An exception that escapes an event
// handler ends here: it is shown as "Unexpected Error: " and its message in
// the application's message box, and the program runs on.
class TTarvoApplication : public QApplication
{
    Q_OBJECT
public:
    TTarvoApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// Delivers one event through deliver; an exception it raises is shown as
// "Unexpected Error: " and its message, and the event counts as not handled.
template <class Deliver> bool DeliverGuarded(Deliver deliver);
bool ShowUnexpectedError(const std::exception& error);

template <class Deliver> bool DeliverGuarded(Deliver deliver)
{
    try {
        return deliver();
    } catch (const std::exception& error) {
        return ShowUnexpectedError(error);
    }
}
