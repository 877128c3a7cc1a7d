/*
 * These tests cover message boxes and the carrying over of list contents when a widget is rebuilt.
 * The box tests either put a handler in place that answers in code, or let the real QMessageBox
 * open and press its buttons from a timer that was queued before the call. The rebuild tests save
 * a widget's states, fill it with different rows, restore, and check that each state went to the
 * row with the same text and not to the row at the same position.
 */
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/RememberedStates.h"
#include "foundation/ui/ValueListEditor.h"

#include "tests/foundation/ui/QStringPrinter.h"
#include "tests/support/UnansweredQuestions.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

// Acts on the next message box once it shows (retrying briefly), so that the
// standard box can be driven without blocking.
void WhenBoxShows(std::function<void(QMessageBox&)> act, int attempts = 100)
{
    // Queue this before the call that opens the box: that call does not return until the box is
    // closed, so the timer has to fire inside the box's own event loop. Each try waits 10 ms, so
    // the default of 100 retries gives up after about a second. The lambda is mutable so that act
    // can be moved on into the next try.
    QTimer::singleShot(10, [act = std::move(act), attempts]() mutable {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                act(*box);
                return;
            }
        }
        if (attempts > 0)
            WhenBoxShows(std::move(act), attempts - 1);
        else
            ADD_FAILURE() << "no message box was shown";
    });
}

} // namespace

TEST(SysUtilsUiTest, MessageBoxesGoThroughTheReplaceableHandler)
{
    QString caption;
    QString text;
    uint32_t flags = 0;
    {
        const TScopedMessageBoxHandler answer([&](const QString& c, const QString& t, uint32_t f) {
            caption = c;
            text = t;
            flags = f;
            return IDYES;
        });
        // The bare 6 pins the numeric value of IDYES, which callers may compare with directly.
        EXPECT_EQ(ShowMessageBox("Add the record?", MB_YESNO | MB_ICONQUESTION), 6);
        EXPECT_EQ(caption, QGuiApplication::applicationDisplayName());
        EXPECT_EQ(text, "Add the record?");
        // MB_YESNO is 0x04 and MB_ICONQUESTION is 0x20, so the handler must receive both,
        // unchanged, as 0x24.
        EXPECT_EQ(flags, 0x24u);
        // The handler's answer comes back as it is, even a Yes for a box that offers just OK.
        EXPECT_EQ(ShowMessageBoxWithCaption("Tarvo Quillance", "Saved", MB_OK), IDYES);
        EXPECT_EQ(caption, "Tarvo Quillance");
    }
    // The inner block has ended, so its handler is gone and this call reaches the real box again.
    const TStandardQuestions standard;
    WhenBoxShows([](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); });
    EXPECT_EQ(ShowMessageBox("Standard box again", MB_OK), IDOK);
}

TEST(SysUtilsUiTest, StandardBoxMapsFlagsAndAnswers)
{
    const TStandardQuestions standard;
    const struct
    {
        uint32_t flags;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton defaultButton;
        QMessageBox::StandardButton press; // NoButton: close with Escape
        // Results are written as numbers to pin the values: 1 OK, 2 Cancel, 4 Retry, 5 Ignore, 6
        // Yes, 7 No. Closing without a button gives 1 where OK stands alone, 2 where there is a
        // Cancel, and 7 for a plain Yes/No box.
        int result;
    } cases[] = {
        {MB_OK, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok, 1},
        {MB_OK | MB_ICONINFORMATION, QMessageBox::Information, QMessageBox::Ok, QMessageBox::NoButton, 1},
        {MB_OKCANCEL | MB_ICONERROR, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::NoButton, 2},
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, QMessageBox::Question, QMessageBox::No, QMessageBox::Yes,
            6},
        {MB_YESNO, QMessageBox::NoIcon, QMessageBox::Yes, QMessageBox::NoButton, 7},
        {MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON3, QMessageBox::Warning, QMessageBox::Cancel,
            QMessageBox::No, 7},
        {MB_YESNOCANCEL, QMessageBox::NoIcon, QMessageBox::Yes, QMessageBox::NoButton, 2},
        {MB_RETRYCANCEL, QMessageBox::NoIcon, QMessageBox::Retry, QMessageBox::Retry, 4},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, QMessageBox::NoIcon, QMessageBox::Retry, QMessageBox::Ignore,
            5},
    };
    for (const auto& c : cases) {
        // Prints the flags with a failure, since the rows share the same checks and could not be
        // told apart otherwise.
        SCOPED_TRACE(c.flags);
        WhenBoxShows([&c](QMessageBox& box) {
            EXPECT_EQ(box.windowTitle(), "Caption");
            EXPECT_EQ(box.text(), "<b>not bold</b>");
            // Plain text keeps the tags in the message visible instead of letting Qt turn them
            // into formatting.
            EXPECT_EQ(box.textFormat(), Qt::PlainText);
            EXPECT_EQ(box.icon(), c.icon);
            // defaultButton() gives a widget, so standardButton() is needed to get back to the
            // enum value the table holds.
            EXPECT_EQ(box.standardButton(box.defaultButton()), c.defaultButton);
            if (c.press == QMessageBox::NoButton)
                box.reject();
            else
                box.button(c.press)->click();
        });
        EXPECT_EQ(ShowMessageBoxWithCaption("Caption", "<b>not bold</b>", c.flags), c.result);
    }
}

namespace {

// The checked list may be shorter than the texts; rows beyond its end start unchecked.
void Fill(QListWidget& list, const QStringList& texts, const QList<bool>& checked = {})
{
    list.clear();
    for (int i = 0; i < texts.size(); ++i) {
        // Passing the list as parent both appends the item and hands over its ownership.
        auto* item = new QListWidgetItem(texts[i], &list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(i < checked.size() && checked[i] ? Qt::Checked : Qt::Unchecked);
    }
}

QList<bool> Checks(const QListWidget& list)
{
    QList<bool> checks;
    for (int i = 0; i < list.count(); ++i)
        checks.append(list.item(i)->checkState() == Qt::Checked);
    return checks;
}

} // namespace

TEST(SysUtilsUiTest, CheckStatesFollowTheirTextsAfterARebuild)
{
    QListWidget list;
    // Saved here: Bakery and Paint shop checked, Office and Store unchecked. After the rebuild,
    // Store and Office stay unchecked and Bakery stays checked, while Welding and the lower-case
    // bakery have no saved state and take the default given to the restore.
    Fill(list, {"Bakery", "Paint shop", "Office", "Store"}, {true, true, false, false});
    SaveCheckListBoxStates(list);

    Fill(list, {"Store", "Office", "Welding", "Bakery", "bakery"});
    RestoreCheckListBoxStates(list, true);
    EXPECT_EQ(Checks(list), QList<bool>({false, false, true, true, true}));
    // A second restore works from the same save, so restoring does not use it up. The lower-case
    // bakery now turns unchecked, which shows that texts are compared with regard to case.
    RestoreCheckListBoxStates(list, false);
    EXPECT_EQ(Checks(list), QList<bool>({false, false, false, true, false}));

    // A new save replaces the earlier one: Bakery was checked in the first save but now falls back
    // to the default.
    Fill(list, {"Welding"}, {true});
    SaveCheckListBoxStates(list);
    Fill(list, {"Bakery", "Welding"});
    RestoreCheckListBoxStates(list, false);
    EXPECT_EQ(Checks(list), QList<bool>({false, true}));
}

TEST(SysUtilsUiTest, ValuesFollowTheirKeysAfterARebuild)
{
    TValueListEditor editor;
    editor.AppendRow("Shift", "Nights");
    editor.AppendRow("Site", "Leeds");
    // An empty value is saved like any other, so it later overwrites the "B" of the rebuilt row.
    editor.AppendRow("Grade", "");
    SaveValueListValues(editor);

    editor.ClearRows();
    // Keys match without regard to case, unlike the check list texts: SITE receives "Leeds" but
    // keeps its new spelling.
    editor.AppendRow("SITE", "");
    // Employer was not there when the values were saved, so it keeps "Acme".
    editor.AppendRow("Employer", "Acme");
    editor.AppendRow("Shift", "Days");
    editor.AppendRow("Grade", "B");
    RestoreValueListValues(editor);
    ASSERT_EQ(editor.rowCount(), 4);
    const QStringList keys = {editor.Key(0), editor.Key(1), editor.Key(2), editor.Key(3)};
    const QStringList values = {editor.Value(0), editor.Value(1), editor.Value(2), editor.Value(3)};
    EXPECT_EQ(keys, QStringList({"SITE", "Employer", "Shift", "Grade"}));
    EXPECT_EQ(values, QStringList({"Leeds", "Acme", "Nights", ""}));
    EXPECT_EQ(editor.FindRow("employer"), 1);
    EXPECT_EQ(editor.FindRow("Nobody"), -1);
    // Column 0 holds the keys, which the user must not be able to edit.
    EXPECT_FALSE(editor.item(0, 0)->flags() & Qt::ItemIsEditable);
}
