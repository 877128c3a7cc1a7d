#pragma once

#include "windows/server/TwoStepTestBatch.h"

#include <memory>

class TAnonymousPatientDetailsContainer;

// "Test Open And Save Anonymous Details", a developer batch: gets the
// anonymous audit details of every patient of the personal-details file from
// the record server, and after a rest saves them back with the patient's
// details. Result nodes are named by the server patient id and the patient's
// description. Any failure pauses the run; a failed get skips its save.
class Tftestgetandsetanonymousdata : public TTwoStepTestBatch
{
    Q_OBJECT
public:
    explicit Tftestgetandsetanonymousdata(QWidget* parent = nullptr);
    ~Tftestgetandsetanonymousdata() override;

protected:
    QString SuccessCaption() override { return QStringLiteral("Records tested successfully"); }
    QString FailureCaption() override { return QStringLiteral("Records that could not be tested"); }
    std::unique_ptr<TInternetPersonalDetailsList> LoadEntries() override;
    void FirstStep() override;
    void SecondStep() override;

    // The details of the last get.
    std::unique_ptr<TAnonymousPatientDetailsContainer> fanon;
};

// Opens the window among the main window's child windows.
void ShowTestOpenAndSaveAnonymousDetails();
