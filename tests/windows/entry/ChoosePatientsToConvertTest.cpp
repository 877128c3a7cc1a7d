/*
 * Checks the form in which the user chooses which patients of a Mini Wright Digital export to
 * convert. TConversionThroughTheForm::Run makes that form the chooser, plays the user through a
 * modal handler and starts a real conversion of two fixture files. The handler runs in the middle
 * of Convert: it notes what the form shows, unticks rows and presses a button, and Convert then
 * goes on with that choice. The tests afterwards compare the notes, the converted records and the
 * messages.
 */
#include "windows/entry/ChoosePatientsToConvert.h"

#include "entry/MiniWrightDigital.h"
#include "foundation/core/PlatformStringList.h"
#include "foundation/ui/ShowModal.h"
#include "foundation/ui/VaskListBox.h"
#include "record/SpirometryRecord.h"

#include "tests/support/Fixtures.h"
#include "tests/support/RecordingUserMessages.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include <memory>
#include <vector>

namespace {

// What the user saw of the form.
struct TSeen
{
    // Values are copied out of the form here because the tests check them after Convert has
    // returned.
    QString Caption;
    QString Title;
    QStringList Names;
    std::vector<bool> Ticked;
    bool OkIsDefault = false;
};

// Converts the fixture pair (Ann Smith, Bob Jones, Cat Brown) with the
// choice in its form: the user unticks the rows given, then presses the button.
struct TConversionThroughTheForm
{
    TSeen Seen;
    PlatformStringList Out;
    // Out hands over bare pointers; Run wraps each in a unique_ptr so that the records are freed
    // with this object.
    std::vector<std::unique_ptr<TSpirometryRecordContainer>> Owned;
    std::shared_ptr<TRecordingUserMessages> Messages = std::make_shared<TRecordingUserMessages>();

    void Run(const std::vector<int>& untick, QPushButton* TfChoosePatientsToConvert::*press)
    {
        // Both scoped objects must live until Convert returns, since the form is opened from
        // inside it.
        const TScopedPatientChooser chooser(ChoosePatientsInForm);
        const TScopedShowModalHandler user([&](TVaskForm& shown) {
            auto& form = dynamic_cast<TfChoosePatientsToConvert&>(shown);
            Seen.Caption = form.windowTitle();
            Seen.Title = form.lblTitle->text();
            // The names and ticks are read before any row is unticked, so Seen holds the form as
            // it first appeared.
            for (int i = 0; i < form.clbPatientNames->count(); ++i) {
                Seen.Names << form.clbPatientNames->item(i)->text();
                Seen.Ticked.push_back(form.clbPatientNames->Checked(i));
            }
            Seen.OkIsDefault = form.btnOK->isDefault();
            for (const int row : untick)
                form.clbPatientNames->SetChecked(row, false);
            (form.*press)->click();
            return form.result();
        });
        TfMiniWrightDigital().Convert(FixturePath(QStringLiteral("entry/mwd_Demographic.csv")),
            FixturePath(QStringLiteral("entry/mwd_Sessions.csv")), Out, Messages.get());
        // This walks Out from the start, so call Run once per object: a second call would give
        // pointers still in Out a second owner.
        for (int i = 0; i < Out.Count(); ++i)
            Owned.emplace_back(static_cast<TSpirometryRecordContainer*>(Out.Objects(i)));
    }
};

TEST(ChoosePatientsToConvert, ListsEveryPatientTickedAndConvertsThoseLeftTicked)
{
    TConversionThroughTheForm conversion;
    // Row 1 is the second patient, leaving the first and third to convert.
    conversion.Run({1}, &TfChoosePatientsToConvert::btnOK);

    EXPECT_EQ(conversion.Seen.Caption, QStringLiteral("Convert from Mini Wright Digital"));
    EXPECT_EQ(conversion.Seen.Title, QStringLiteral("Please choose the patients to open from this File"));
    EXPECT_EQ(conversion.Seen.Names, QStringList({"Ann Smith", "Bob Jones", "Cat Brown"}));
    EXPECT_EQ(conversion.Seen.Ticked, std::vector<bool>({true, true, true}));
    EXPECT_TRUE(conversion.Seen.OkIsDefault);

    // The converted patients come out in the reverse of the list's order: the third row first,
    // then the first.
    ASSERT_EQ(conversion.Owned.size(), 2u);
    EXPECT_EQ(conversion.Owned[0]->Locked().Demographic().PatientName(), QStringLiteral("Cat Brown"));
    EXPECT_EQ(conversion.Owned[1]->Locked().Demographic().PatientName(), QStringLiteral("Ann Smith"));
    // Each converted patient has a child message list titled with the name, in the same order as
    // the records. The unticked patient gets none.
    ASSERT_EQ(conversion.Messages->getChildProcessorCount(), 2);
    EXPECT_EQ(conversion.Messages->Child(0).Title(), QStringLiteral("Cat Brown"));
    EXPECT_EQ(conversion.Messages->Child(1).Title(), QStringLiteral("Ann Smith"));
}

TEST(ChoosePatientsToConvert, CancelConvertsNothing)
{
    TConversionThroughTheForm conversion;
    conversion.Run({}, &TfChoosePatientsToConvert::btnCancel);

    // Cancelling overrides the ticks: all three rows were still ticked, yet nothing is converted.
    EXPECT_EQ(conversion.Seen.Names.size(), 3);
    EXPECT_EQ(conversion.Out.Count(), 0);
    EXPECT_EQ(conversion.Messages->Texts(), QStringList{QStringLiteral("Cancelled by user")});
    EXPECT_TRUE(conversion.Messages->hasStatus(QStringLiteral("error")));
}

} // namespace
