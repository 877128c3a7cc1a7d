/*
 * Drives the record chooser with a simulated user and checks which records end up chosen. The
 * fixture opens three records; Choose installs a handler for modal forms and calls the
 * controller's ShowModal, and the handler shows the form, runs the test's action and hands back
 * the form's result. Model messages raised on the way are gathered in told and answered OK. The
 * batch test shows no dialog: it moves the records over directly and watches the main window's
 * wait bar.
 */
#include "windows/base/RecordChooser.h"
#include "foundation/ui/MainWindowHooks.h"
#include "foundation/ui/ModalResult.h"
#include "foundation/ui/ShowModal.h"
#include "foundation/ui/VaskListBox.h"
#include "foundation/ui/VaskProgressBar.h"
#include "foundation/ui/YesNoCancelAll.h"
#include "record/ModelMessages.h"
#include "windows/base/SessionDialogsInWindows.h"

#include "tests/session/OpenRecordsFixture.h"
#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// The registry with the windows behind its dialogs and three open records.
class RecordChooserTest : public OpenRecordsTest
{
protected:
    // The order of opening fixes the rows the tests count on: 0 is /a.kxf, 1 is /b.kxf and 2 is
    // /c.kxf.
    RecordChooserTest()
    {
        for (const char* file : {"/a.kxf", "/b.kxf", "/c.kxf"}) {
            TRecordSpec plan;
            plan.file = file;
            Open(plan);
        }
    }

    // Shows the chooser as the commands do; the user does what act does.
    bool Choose(const std::function<void(TfRecordChooser&)>& act)
    {
        const TScopedShowModalHandler user([&](TVaskForm& shown) {
            auto& form = dynamic_cast<TfRecordChooser&>(shown);
            // Clears the result, so that 0 later on means that no button has ended the form.
            form.setResult(0);
            form.show();
            // Qt matches shortcuts in the active window, so the form is made active before act
            // sends its keys.
            QApplication::setActiveWindow(&form);
            act(form);
            form.hide();
            return form.result();
        });
        return controller.ShowModal("Please select files ...", "Use these files:", "Don't use these files:");
    }

    static QStringList Items(const TVaskListBox* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts.append(list->item(i)->text());
        return texts;
    }

    TSessionDialogsInWindows windows;
    QStringList told;
    // Declared after told, which it fills, so told is built first and destroyed last.
    TScopedModelMessageHandler messages{[this](const QString& text, TModelMessageButtons) {
        told.append(text);
        return TModelMessageAnswer::OK;
    }};
};

} // namespace

TEST_F(RecordChooserTest, TheKeysMoveTheRecordsAndOkNeedsAChosenOne)
{
    bool stayedOpen = false;
    EXPECT_TRUE(Choose([&](TfRecordChooser& form) {
        EXPECT_EQ(form.windowTitle(), "Please select files ...");
        EXPECT_EQ(form.NoLabel->text(), "Don't use these files:");
        EXPECT_EQ(form.YesLabel->text(), "Use these files:");
        ASSERT_EQ(form.SrcList->count(), 3);
        EXPECT_EQ(form.DstList->count(), 0);
        EXPECT_FALSE(form.actnAllLeft->isEnabled());

        // Rows 0 and 2 make a selection with a gap: Ctrl+K must move both in order and leave
        // /b.kxf behind.
        form.SrcList->item(0)->setSelected(true);
        form.SrcList->item(2)->setSelected(true);
        QTest::keyClick(form.SrcList, Qt::Key_K, Qt::ControlModifier);
        EXPECT_EQ(form.DstList->count(), 2);
        EXPECT_EQ(form.SrcList->count(), 1);
        EXPECT_EQ(Files(controller.DstList()), QStringList({"/a.kxf", "/c.kxf"}));

        QTest::keyClick(form.SrcList, Qt::Key_H, Qt::ControlModifier);
        EXPECT_EQ(form.DstList->count(), 0);
        EXPECT_EQ(form.SrcList->count(), 3);

        // Ctrl+H has emptied the choice, so this OK must be refused: the form stays visible with
        // result 0 and one message is given.
        form.btnOK->click();
        stayedOpen = form.isVisible() && form.result() == 0;
        EXPECT_EQ(told,
            QStringList{"You have not selected any files\n\nUse the '<<', '>>', '<' and '>' buttons "
                        "to choose files"});

        // Ctrl+L takes all three across, and the same OK now ends the dialog with a true answer.
        QTest::keyClick(form.SrcList, Qt::Key_L, Qt::ControlModifier);
        EXPECT_EQ(form.DstList->count(), 3);
        form.btnOK->click();
    }));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(controller.DestCount(), 3);
    EXPECT_EQ(controller.DestRecords().Count(), 3);
}

TEST_F(RecordChooserTest, CancelAnswersFalse)
{
    EXPECT_FALSE(Choose([](TfRecordChooser& form) { form.btnCancel->click(); }));
}

TEST_F(RecordChooserTest, TheDeleteKeyClosesAfterTheSaveQuestion)
{
    for (int i = 0; i < controller.SrcCount(); ++i)
        controller.SrcList().Record(i).Editable().SetModified(true);
    QStringList asked;
    EXPECT_FALSE(Choose([&](TfRecordChooser& form) {
        // While this inner handler is in scope it receives the form that the chooser itself shows,
        // the save question, and answers No.
        const TScopedShowModalHandler question([&](TVaskForm& shown) {
            auto& box = dynamic_cast<TfYesNoCancelAll&>(shown);
            asked.append(box.windowTitle() + "|" + box.TextLabel->text());
            EXPECT_TRUE(box.YesButton->isDefault());
            box.NoButton->click();
            return box.result();
        });
        form.SrcList->item(1)->setSelected(true);
        QTest::keyClick(form.SrcList, Qt::Key_Delete);
        EXPECT_EQ(Items(form.SrcList).size(), 2);
        // The selection passes to the record that moved up into row 1, which is /c.kxf.
        EXPECT_TRUE(form.SrcList->item(1)->isSelected());
        form.btnCancel->click();
    }));
    // All three records are modified, but only the one being closed is asked about. Cancelling the
    // chooser afterwards does not bring it back.
    EXPECT_EQ(asked, QStringList{"Tarvo Quillance|/b.kxf has changed\n\nDo you wish to save it?"});
    EXPECT_EQ(Files(controller.SrcList()), QStringList({"/a.kxf", "/c.kxf"}));
}

TEST_F(RecordChooserTest, ABatchRunShowsTheMainWindowsWaitBar)
{
    QWidget window;
    window.resize(400, 300);
    auto* bar = new TVaskProgressBar(&window);
    // A child widget counts as visible only while its window is shown.
    window.show();
    TMainWindowHooks hooks;
    hooks.GetWaitBar = [bar] { return bar; };
    // The hooks outlast the test unless the previous ones are put back, and this one holds a
    // pointer to a bar that dies with window.
    const TMainWindowHooks previous = RegisterMainWindowHooks(hooks);
    controller.IncAllBtnClick();
    QStringList seen;
    controller.DoManyNoStart({}, {}, {}, [&](TSpirometryRecordContainer&, const TVclProcOfObject&) {
        // One entry for each record: "1/3" is a visible bar with a maximum of 3.
        seen.append(QString("%1/%2").arg(bar->isVisible()).arg(bar->Maximum()));
        return true;
    });
    RegisterMainWindowHooks(previous);
    EXPECT_EQ(seen, QStringList({"1/3", "1/3", "1/3"}));
    EXPECT_EQ(bar->Position(), 3);
    EXPECT_FALSE(bar->isVisible());
}
