#pragma once

#include "server/PatientChangeNotifier.h"
#include "windows/base/VaskMDIChild.h"

#include <cstdint>
#include <memory>

class TAnonymousPatientDetailsReadOnly;
class TInternetPersonalDetails;

// Base of the child windows that follow the current server patient rather
// than a record. It holds a reference to the shared patient notifier and is
// its client from construction to destruction: when the current patient
// changes it calls NewPatient, when the same patient's details change
// OurPatientChanged. The first call, made while the window is being built,
// only sets InternetPatientId (a subclass under construction reads it in its
// own constructor).
class TfCurrentSerialSpirometryInternetPatientMDI : public TVaskMDIChild
{
    Q_OBJECT
public:
    explicit TfCurrentSerialSpirometryInternetPatientMDI(QWidget* parent = nullptr);
    ~TfCurrentSerialSpirometryInternetPatientMDI() override;

    int32_t InternetPatientId() const { return FInternetPatientId; }

    // The notifier's callback.
    virtual void InternetPatientChanged(int32_t internetPatientId);

    const TInternetPersonalDetails& GetPersonalDetails() const { return FPatientChanges->PersonalDetails(); }
    const TAnonymousPatientDetailsReadOnly& GetAnonDetails() const { return FPatientChanges->AnonDetails(); }
    bool GetValidDetails() const { return FPatientChanges->ValidDetails(); }

protected:
    // The current patient's details changed. Nothing in the base.
    virtual void OurPatientChanged() { }
    // Another patient became current. Nothing in the base.
    virtual void NewPatient() { }

    std::shared_ptr<TPatientChangeNotifier> FPatientChanges;
    int32_t FInternetPatientId = -1;

private:
    IPatientChangeNotifier::TToken FToken = 0;
};
