#pragma once

#include "foundation/core/ScopedHook.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

// Which server patient is current, shared by the main window and the windows
// that follow a server patient rather than a record. The server exchange
// implements it and registers its factory at start-up; without a factory
// there is no notifier, and every caller skips what needs one.
class IPatientChangeNotifier
{
public:
    // Called with the server patient id that became current.
    using TPatientCallback = std::function<void(int32_t internetPatientId)>;
    using TToken = int;

    virtual ~IPatientChangeNotifier() = default;

    // Adds the callback and calls it at once with the current id; answers the
    // token that unregisters it.
    virtual TToken registerClient(TPatientCallback callback) = 0;
    // Removes the callback of the token.
    virtual void unRegisterClient(TToken token) = 0;
    // Makes the patient current and tells every callback; -1 (no server
    // patient) is ignored.
    virtual void newPatient(int32_t internetPatientId) = 0;
    // The current server patient id; -1 for none.
    virtual int32_t CurrentPatientId() const = 0;
    // The current patient's personal details as one line of text.
    virtual QString DescribeCurrentPatient() const = 0;
};

using IPatientChangeNotifierPtr = std::shared_ptr<IPatientChangeNotifier>;
using TPatientChangeNotifierFactory = std::function<IPatientChangeNotifierPtr()>;

// A notifier from the registered factory; none without one.
IPatientChangeNotifierPtr AcquirePatientChangeNotifier();
// Registers the factory (an empty one removes it); returns the previous one.
TPatientChangeNotifierFactory RegisterPatientChangeNotifierFactory(TPatientChangeNotifierFactory factory);

// Puts a factory in place for the life of the scope (tests).
using TScopedPatientChangeNotifierFactory =
    TScopedHook<TPatientChangeNotifierFactory, RegisterPatientChangeNotifierFactory>;
