// Child windows that follow the current server patient.

#include "windows/server/CurrentInternetPatientMDI.h"
#include "server/PatientChangeNotifier.h"

#include <gtest/gtest.h>

namespace {

// Records which hook ran together with the id the window holds at that moment, so an id that was
// updated only after the hook would show in the list.
class TPatientWindow : public TfCurrentSerialSpirometryInternetPatientMDI
{
public:
    QStringList Calls;

protected:
    void OurPatientChanged() override { Calls << QStringLiteral("same %1").arg(InternetPatientId()); }
    void NewPatient() override { Calls << QStringLiteral("new %1").arg(InternetPatientId()); }
};

} // namespace

TEST(CurrentInternetPatientMDI, FollowsTheCurrentPatientUntilItGoes)
{
    const std::shared_ptr<TPatientChangeNotifier> notifier = TPatientChangeNotifier::Acquire();
    TInternetPersonalDetails details;
    details.FirstName = QStringLiteral("Ida");
    TAnonymousPatientDetailsContainer anonymous;
    {
        // The block ends the window's life before the last newPatient below. Until a patient is
        // announced the id is -1.
        TPatientWindow window;
        EXPECT_EQ(window.InternetPatientId(), -1);
        notifier->newPatient(906, &details, &anonymous.Locked());
        // No id is passed here: "same 906" shows that the window kept the one from newPatient, and
        // that a change of details doesn't count as a new patient.
        notifier->patientChanged(ipctPersonalDetailsWithData, &details, nullptr);
        EXPECT_EQ(window.Calls, (QStringList{QStringLiteral("new 906"), QStringLiteral("same 906")}));
        EXPECT_TRUE(window.GetValidDetails());
        EXPECT_EQ(window.GetPersonalDetails().FirstName, QStringLiteral("Ida"));
    }
    // The window left the notifier: nobody is called, so a new patient waits for a client.
    notifier->newPatient(907);
    EXPECT_TRUE(notifier->UpdateRequired());
}
