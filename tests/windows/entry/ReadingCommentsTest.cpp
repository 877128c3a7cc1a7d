/*
 * Checks the form for a reading's status and comment, then the date chooser. The comment form is
 * leased, filled from a reading or from null, and read back through its getters; a second lease
 * shows that no title, status or text survives from the first. The cancel test compares two saved
 * files, so the record is saved once before the dialog and once after.
 */
#include "windows/entry/ChooseDate.h"
#include "windows/entry/EnterReadingComments.h"

#include "foundation/ui/ModalResult.h"
#include "record/SpirometryReading.h"
#include "tests/windows/entry/EntryFixture.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>

using namespace EntryFixture;

namespace {

// Returns the bytes of the file just written, or an empty array if it cannot be opened. The record
// keeps the new file name afterwards.
QByteArray Saved(TSpirometryRecordContainer& record, const QString& fileName)
{
    record.Editable().SetFilename(fileName);
    record.Saveable().SaveToXMLNoOverwriteCheck();
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(BlowComment, ListsTheFourStatusesAndShowsTheReadingsOwn)
{
    TOwnOptions options;
    const auto record = AnnOkafor();
    TSpirometryReading& reading = record->Editable().Timeline().getReading(1);
    reading.SetComment(rcsSuspect, QStringLiteral("Dr Lind"), QStringLiteral("Cough during blow"));

    TFormLease<TfEnterReadingComments> form;
    QStringList items;
    for (int i = 0; i < form->cbStatus->count(); ++i)
        items << form->cbStatus->itemText(i);
    EXPECT_EQ(
        items, QStringList({"Unchecked", "Checked and Good", "Checked and Suspect", "Checked and Bad"}));
    EXPECT_EQ(form->windowTitle(), "Comments ...");

    form->setExisting(&record->Locked().Timeline().getSpirometryReadOnly(1).AsReading());
    EXPECT_EQ(form->cbStatus->currentText(), "Checked and Suspect");
    EXPECT_EQ(form->Status(), rcsSuspect);
    EXPECT_EQ(form->Comments(), "Cough during blow");

    // Null stands for no existing comment: the status goes back to unassigned and the text to
    // empty.
    form->setExisting(nullptr);
    EXPECT_EQ(form->Status(), rcsUnassigned);
    EXPECT_EQ(form->Comments(), "");
}

TEST(BlowComment, AReusedFormStartsAfresh)
{
    TOwnOptions options;
    const auto record = AnnOkafor();
    record->Editable().Timeline().getReading(1).SetComment(rcsSuspect, "Dr Lind", "Cough");
    {
        // The block ends the first lease, so the form just filled is free to be handed out again
        // below.
        TFormLease<TfEnterReadingComments> form;
        form->setTitles(QStringLiteral("Enter comment for reading"), QStringLiteral("Comment"), "Dr Lee");
        form->setExisting(&record->Locked().Timeline().getSpirometryReadOnly(1).AsReading());
    }
    TFormLease<TfEnterReadingComments> form;
    EXPECT_EQ(form->windowTitle(), "Comments ...");
    EXPECT_EQ(form->Status(), rcsUnassigned);
    EXPECT_EQ(form->Comments(), "");
}

TEST(BlowComment, CancelLeavesTheSavedRecordByteForByte)
{
    TOwnOptions options;
    TempFolder folder;
    const auto record = AnnOkafor();
    record->Editable().Timeline().getReading(2).SetComment(rcsSuspect, "Dr Lind", "Cough");
    const QByteArray before = Saved(*record, folder.File("before.kxf"));

    TFormLease<TfEnterReadingComments> form;
    form->patient = record.get();
    form->setExisting(&record->Locked().Timeline().getSpirometryReadOnly(2).AsReading());
    const int result = Show<TEnterComments>(
        *form,
        [&](TEnterComments&) {
            // The status value serves as the list index, which holds as long as the entries keep
            // the order of the enumeration.
            form->cbStatus->setCurrentIndex(rcsNotOK);
            form->SetComments(QStringLiteral("Meter fault"));
        },
        &TEnterComments::bCancel);

    EXPECT_EQ(result, QDialog::Rejected);
    // The save above came after SetComment, so a modified flag here could come from the dialog
    // alone. It is read before Saved writes the record again.
    EXPECT_FALSE(record->Locked().Modified());
    EXPECT_EQ(Saved(*record, folder.File("after.kxf")), before);
}

TEST(ChooseDate, ShowsTheDateAndTheExplanation)
{
    TFormLease<TfChooseDate> form;
    // 15:00 is given to show that the time is dropped: the date reads back as plain 4 March.
    form->SetDate(March(4, 15));
    EXPECT_EQ(form->Date(), March(4));
    EXPECT_EQ(form->lblExplanation->text(), "Please choose date:");
    form->SetExplanation(QStringLiteral("New start date:"));
    EXPECT_EQ(form->lblExplanation->text(), "New start date:");
    EXPECT_EQ(form->dtpDate->displayFormat(), QLocale().dateFormat(QLocale::LongFormat));
}

} // namespace
