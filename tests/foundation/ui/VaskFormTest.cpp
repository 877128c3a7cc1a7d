/*
 * These tests cover the form base class: its help address, its hourglass, modal showing and reuse
 * through a global cache. A small form derived from it supplies an edit field and a help button
 * and counts how often it is initialised. Help requests are caught by a recorder registered as the
 * desktop's URL handler, so no browser opens, and modal calls are answered by a scoped handler or
 * by a timer.
 */
#include "foundation/ui/VaskForm.h"
#include "foundation/ui/ShowModal.h"

#include "tests/foundation/ui/QStringPrinter.h"
#include "tests/support/UnansweredQuestions.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

// Stands in for the browser: records the addresses the desktop is asked to open.
class TUrlRecorder : public QObject
{
    Q_OBJECT
public:
    QStringList Opened;

    TUrlRecorder()
    {
        // Qt calls the handler by its name, so Open must stay a slot with this exact spelling. The
        // file scheme is included so that a file address that was opened would be noticed too.
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    ~TUrlRecorder() override
    {
        // The handlers are registered for the whole process and point at this object, so they must
        // be removed before it is gone.
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(scheme);
    }

public slots:
    void Open(const QUrl& url) { Opened.append(url.toString()); }
};

// Calls to initialise() are counted and the edit field is cleared there, so a test can tell a
// freshly handed out form from one that still holds old input.
class THelpForm : public TVaskForm
{
public:
    QLineEdit* edit = new QLineEdit(this);
    QPushButton* bhelp = new QPushButton("Help", this);
    int Initialised = 0;

    THelpForm()
    {
        edit->setGeometry(10, 10, 100, 20);
        bhelp->setGeometry(10, 40, 80, 25);
        BindHelpButton(bhelp);
    }

protected:
    void initialise() override
    {
        ++Initialised;
        edit->clear();
    }
};

// F1 is sent as a real key press, which needs an active window and a focused field; a form that
// was merely constructed would not do.
struct TShownHelpForm
{
    THelpForm form;

    TShownHelpForm()
    {
        form.show();
        QApplication::setActiveWindow(&form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        form.edit->setFocus();
    }
};

TEST(VaskForm, HelpIsVisibleExactlyWhenThereIsAHelpAddress)
{
    TUrlRecorder browser;
    TShownHelpForm shown;
    THelpForm& form = shown.form;
    EXPECT_FALSE(form.helpaction()->isVisible());
    EXPECT_FALSE(form.bhelp->isVisible());
    // F1 with no address set must not reach the desktop at all.
    QTest::keyClick(form.edit, Qt::Key_F1);
    EXPECT_TRUE(browser.Opened.isEmpty());

    form.SetHelpUrl("https://help.example.org/comments.html");
    EXPECT_TRUE(form.helpaction()->isVisible());
    EXPECT_TRUE(form.bhelp->isVisible());
    QTest::keyClick(form.edit, Qt::Key_F1);
    QTest::mouseClick(form.bhelp, Qt::LeftButton);
    // One entry comes from F1 and one from the button, so both ways lead to the same address.
    EXPECT_EQ(browser.Opened,
        QStringList({"https://help.example.org/comments.html", "https://help.example.org/comments.html"}));

    form.SetHelpUrl("");
    EXPECT_FALSE(form.bhelp->isVisible());
    QTest::keyClick(form.edit, Qt::Key_F1);
    // Still 2 after the address was cleared: this last F1 added nothing.
    EXPECT_EQ(browser.Opened.size(), 2);
}

TEST(VaskForm, HelpOpensWebAddressesOnly)
{
    TUrlRecorder browser;
    THelpForm form;
    // Of the three, just the http address gets through; the file address and the text without a
    // scheme are dropped even though the action is triggered directly.
    for (const char* address : {"file:///etc/passwd", "not a web address", "http://help.example.org/a"}) {
        form.SetHelpUrl(address);
        form.helpaction()->trigger();
    }
    EXPECT_EQ(browser.Opened, QStringList({"http://help.example.org/a"}));
}

TEST(VaskForm, HourglassDisablesTheFormAndIsNotCounted)
{
    THelpForm form;
    {
        THourglass busy(form);
        EXPECT_FALSE(form.isEnabled());
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // This is a second start inside the first, yet the end of the scope undoes both: the form
        // is enabled again and no override cursor is left.
        form.StartHourglass();
    }
    EXPECT_TRUE(form.isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    form.EndHourglass(); // without a start: harmless
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(VaskForm, ShowModalGoesThroughTheReplaceableHandler)
{
    THelpForm form;
    {
        TScopedShowModalHandler answer([](TVaskForm& shown) {
            // The cast is valid because the one form shown while this handler is in place is a
            // THelpForm.
            static_cast<THelpForm&>(shown).edit->setText("typed by the test");
            return int(QDialog::Accepted);
        });
        EXPECT_EQ(form.ShowModal(), QDialog::Accepted);
    }
    EXPECT_EQ(form.edit->text(), "typed by the test");

    // Without a handler the form runs its own loop; answer it from a timer.
    const TStandardQuestions standard;
    // ShowModal does not return until the form is done, so the answer is queued first and runs
    // inside the form's loop. The 7 shows that any result code is passed through, not just
    // Accepted or Rejected.
    QTimer::singleShot(0, &form, [&form] { form.done(7); });
    EXPECT_EQ(form.ShowModal(), 7);
}

TEST(VaskForm, KnowsItsObjectAndComesFromTheGlobalCache)
{
    THelpForm* form = TVaskForm::CreateForm<THelpForm>();
    EXPECT_EQ(form->Initialised, 1);
    // The way back from the bare interface to the concrete form must give the same object, not a
    // copy or a part of it.
    IKnowsObject* identity = form;
    EXPECT_EQ(dynamic_cast<THelpForm*>(identity->ObjectOfInterface()), form);

    form->edit->setText("left over");
    form->show();
    // FreeForm hides the form but does not delete it, so the pointer stays valid and the next
    // CreateForm returns the same object, initialised once more and with its old text cleared.
    form->FreeForm();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(TVaskForm::CreateForm<THelpForm>(), form);
    EXPECT_EQ(form->Initialised, 2);
    EXPECT_EQ(form->edit->text(), "");
    // Left handed out: the global cache frees it when the program closes down.
}

TEST(VaskForm, ChildWindowBaseKnowsItsObject)
{
    TfIKnowsForm window;
    IKnowsObject* identity = &window;
    EXPECT_EQ(dynamic_cast<TfIKnowsForm*>(identity->ObjectOfInterface()), &window);
}

} // namespace

#include "VaskFormTest.moc"
