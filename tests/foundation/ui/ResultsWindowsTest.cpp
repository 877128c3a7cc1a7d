/*
 * Checks the memo and tree result windows, the confirmation form and the about box. The forms are
 * obtained with CreateForm and handed back with FreeForm, which may keep the same object for the
 * next caller, so several tests look for traces of the previous use. The confirmation is answered
 * by a scripted modal handler that reads the form while it is open and then clicks or presses a
 * key.
 */
#include "foundation/ui/ResultsWindows.h"
#include "foundation/core/ProgramVersionInformation.h"
#include "foundation/ui/AboutBox.h"
#include "foundation/ui/ModalResult.h"
#include "foundation/ui/OperationConfirm.h"
#include "foundation/ui/ShowModal.h"

#include "tests/foundation/ui/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTreeWidget>

namespace {

TEST(ResultsWindows, AReusedMemoWindowIsClearedAndRetitled)
{
    // A window constructed directly has a capital in "Operation", while one taken again from
    // CreateForm has "operation". The two titles are separate texts, and both are pinned here.
    EXPECT_EQ(TFrmMemo().windowTitle(), "Results of Operation ...");

    TFrmMemo* form = TFrmMemo::CreateForm();
    form->Add("Record A1.kxf saved.");
    form->Add("Record A2.kxf could not be saved.");
    EXPECT_EQ(form->Lines(), QStringList({"Record A1.kxf saved.", "Record A2.kxf could not be saved."}));
    form->SetTitle("Saving records");
    form->SetHelpUrl("https://help.example.org/save.html");
    form->FreeForm();

    TFrmMemo* again = TFrmMemo::CreateForm();
    EXPECT_EQ(again, form) << "taken from the cache";
    EXPECT_TRUE(again->Lines().isEmpty());
    EXPECT_EQ(again->windowTitle(), "Results of operation ...");
    EXPECT_TRUE(again->HelpUrl().isEmpty());
    again->FreeForm();
}

TEST(ResultsWindows, TheListKeepsItsMarginsWhenTheWindowIsResized)
{
    TFrmMemo memo;
    TFrmTreeView tree;
    // QRect::right() and bottom() give the last pixel inside the rectangle, hence the extra 1. A
    // list at x 8 with width 384 in a panel of 400 has right() 391, and 400 - 391 - 1 = 8.
    const auto margins = [](QWidget* list) {
        const QWidget* panel = list->parentWidget();
        return QMargins(list->x(), list->y(), panel->width() - list->geometry().right() - 1,
            panel->height() - list->geometry().bottom() - 1);
    };
    for (auto [window, list, expected] :
        {std::tuple<QWidget*, QWidget*, QMargins>{&memo, memo.Memo, {8, 9, 8, 9}},
            std::tuple<QWidget*, QWidget*, QMargins>{&tree, tree.TreeView, {8, 10, 8, 10}}}) {
        window->show();
        EXPECT_EQ(margins(list), expected);
        window->resize(700, 450);
        EXPECT_EQ(margins(list), expected);
        // Growing and then shrinking shows that the margins hold in both directions and do not
        // drift from one resize to the next.
        window->resize(300, 200);
        EXPECT_EQ(margins(list), expected);
    }
}

TEST(ResultsWindows, TheTreeWindowLosesItsNodesWhenHidden)
{
    TFrmTreeView* form = TFrmTreeView::CreateForm();
    new QTreeWidgetItem(&form->GetItems(), QStringList{"Record A1.kxf"});
    form->show();
    EXPECT_EQ(form->GetItems().topLevelItemCount(), 1);
    form->hide();
    EXPECT_EQ(form->GetItems().topLevelItemCount(), 0);

    // The window is already hidden when this node is added, so the hide checked above cannot
    // remove it. It still has to be gone when the window is next handed out.
    new QTreeWidgetItem(&form->GetItems(), QStringList{"left over"});
    form->FreeForm();
    EXPECT_EQ(TFrmTreeView::CreateForm()->GetItems().topLevelItemCount(), 0);
    form->FreeForm();
}

TEST(ResultsWindows, ConfirmShowsTheCountAboveTheDescriptionOrHidesIt)
{
    struct TSeen
    {
        QString Count;
        bool CountShown = false;
        int DescriptionTop = -1, DescriptionHeight = 0, Height = 0;
    };
    // Filled while the form is open, since the handler runs inside ShowModal, and checked after it
    // returns.
    TSeen seen;
    TScopedShowModalHandler answer([&](TVaskForm& shown) {
        auto& form = dynamic_cast<TOperationConfirm&>(shown);
        // isHidden() reads the panel's own state, so the answer does not depend on whether the
        // window around it is on screen.
        seen = {form.NumFiles->text(), !form.NumFilesPanel->isHidden(), form.OpDescPanel->y(),
            form.OperationDesc->height(), form.height()};
        form.OK->click();
        return form.result();
    });
    TOperationConfirm* form = TOperationConfirm::CreateForm();
    const QString text =
        "Every chosen record will be saved to the server.\nRecords already saved are skipped.";

    EXPECT_EQ(form->ShowModal(108, true, text), mrOk);
    EXPECT_EQ(seen.Count, "You have chosen to perform this operation on 108 files.");
    EXPECT_TRUE(seen.CountShown);
    // The count panel takes 25 pixels above the description. Hiding it moves the description up to
    // 0 and makes the whole form 25 lower in height.
    EXPECT_EQ(seen.DescriptionTop, 25);
    EXPECT_EQ(form->OperationDesc->text(), text);
    EXPECT_EQ(form->OperationDesc->width(), form->LabelWidth);
    const TSeen withCount = seen;

    form->ShowModal(108, false, text);
    EXPECT_FALSE(seen.CountShown);
    EXPECT_EQ(seen.DescriptionTop, 0) << "a hidden count takes no room";
    EXPECT_EQ(seen.Height, withCount.Height - 25);

    // The twenty repeats add 340 characters, too many for one line of LabelWidth, so the label has
    // to grow in height and not in width.
    form->ShowModal(2, false, text + " " + QString("Long words wrap. ").repeated(20));
    EXPECT_GT(seen.DescriptionHeight, withCount.DescriptionHeight) << "the description wraps";
    EXPECT_EQ(form->OperationDesc->width(), form->LabelWidth);
    form->FreeForm();
}

TEST(ResultsWindows, EscapeInTheConfirmationAnswersCancel)
{
    TScopedShowModalHandler answer([](TVaskForm& form) {
        QTest::keyClick(&form, Qt::Key_Escape);
        return form.result();
    });
    TOperationConfirm* form = TOperationConfirm::CreateForm();
    EXPECT_EQ(form->ShowModal(3, true, "Delete?"), mrCancel);
    form->FreeForm();
}

TEST(ResultsWindows, VersionLinesListTheTwelveItemsInOrderWithEmptyValuesForMissingOnes)
{
    // The hash has no order of its own, so the sequence comes from the function's fixed list.
    // "Unlisted" is not in that list and is dropped.
    const QHash<QString, QString> items{
        {"FileVersion", "2.5.1"}, {"ProductName", "Tarvo"}, {"Unlisted", "x"}};
    EXPECT_EQ(VersionInformationLines(items),
        QStringList({"Comments: ", "CompanyName: ", "FileDescription: ", "FileVersion: 2.5.1",
            "InternalName: ", "LegalCopyright: ", "LegalTrademarks: ", "OriginalFileName: ", "PrivateBuild: ",
            "ProductName: Tarvo", "ProductVersion: ", "SpecialBuild: "}));
}

TEST(ResultsWindows, TheAboutBoxShowsTheCompiledVersionInformationAndTitle)
{
    const QString previousName = QGuiApplication::applicationDisplayName();
    // The name is changed only while the box is built and shown, then put back before the checks
    // so that a failure cannot leave it behind for other tests.
    QGuiApplication::setApplicationDisplayName("Tarvo Test Run");
    TAboutBox box;
    // Text placed before show() must be replaced, which proves that showing the box fills in the
    // version lines.
    box.versiondesc->setPlainText("stale");
    box.show();
    QGuiApplication::setApplicationDisplayName(previousName);

    QStringList lines;
    for (QTextBlock block = box.versiondesc->document()->begin(); block.isValid(); block = block.next())
        lines.append(block.text());
    ASSERT_EQ(lines.size(), 12);
    EXPECT_TRUE(lines[3].startsWith("FileVersion: "));
    EXPECT_GT(lines[3].size(), QString("FileVersion: ").size()) << "the build sets the version";
    // "FileVersion: " is 13 characters long, so mid(13) leaves the bare value.
    EXPECT_EQ(lines[3].mid(13), ProgramVersionInformation().value("ProductVersion"));
    EXPECT_EQ(lines[11], "SpecialBuild: ");
    EXPECT_EQ(box.lblAppDescription->text(), "Tarvo Test Run");
}

} // namespace
