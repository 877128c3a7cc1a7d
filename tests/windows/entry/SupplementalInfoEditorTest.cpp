/*
 * Tests the editor for a record's name and value lines together with the pick lists that guide
 * their entry. The fixture puts two pick lists in the shared options and two lines in a record,
 * and Run opens the editor with a handler that also serves the line editor opened from inside it.
 * Input boxes are answered from a queue. Changes stay in the dialog until OK, so one test runs the
 * same actions with Cancel and with OK and compares the record and the options. The last test
 * checks the selection rule for pick lists without a window.
 */
#include "windows/entry/PickListSelection.h"
#include "windows/entry/SupplementalInfo.h"
#include "windows/entry/UserValues.h"

#include "foundation/core/VaskStringList.h"
#include "foundation/ui/ModalResult.h"
#include "foundation/ui/StandardDialogs.h"
#include "record/TarvoOptions.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempFolder.h"
#include "tests/windows/entry/EntryFixture.h"
#include "tests/windows/entry/HeaderEditorFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace EntryFixture;

namespace {

void AddPickList(TKeyNameValuesList& lists, const QString& name, bool restrict, const QStringList& values)
{
    auto list = std::make_unique<TKeyNameValues>();
    list->SetKeyName(name);
    list->SetRestrictEntry(restrict);
    for (const QString& value : values)
        list->AddValue(value);
    // The unique_ptr holds the list while it is filled; release then gives up ownership, so lists
    // must own the object from here on.
    lists.Add(list.release());
}

// Every pick list as "name[!]: values", "!" marking a restricting one.
QStringList Describe(const TKeyNameValuesList& lists)
{
    QStringList described;
    for (int i = 0; i < lists.Count(); ++i) {
        const TKeyNameValues& list = *lists.getByIndex(i);
        QStringList values;
        for (int v = 0; v < list.GetCount(); ++v)
            values << list.getValue(v);
        described << list.KeyName() + (list.RestrictEntry() ? "!: " : ": ") + values.join(',');
    }
    return described;
}

QStringList Lines(const TSpirometryRecordContainer& record)
{
    const TVaskStringListReadOnly& info = record.Locked().Demographic().SupplementalInformation();
    QStringList lines;
    for (int i = 0; i < info.Count(); ++i)
        lines << info.getName(i) + "|" + info.getValue(i);
    return lines;
}

QStringList Rows(const QTreeWidget& list)
{
    QStringList rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        rows << list.topLevelItem(i)->text(0) + "|" + list.topLevelItem(i)->text(1);
    return rows;
}

// Answers input boxes in turn and writes down "caption/prompt/prefilled text".
class TInputBoxes
{
public:
    explicit TInputBoxes(QStringList answers)
        : FAnswers(std::move(answers))
    { }
    QStringList Asked;

private:
    QStringList FAnswers;
    // The handler captures this and is declared last, so it is removed before the answers and the
    // log it uses. With no answers left it records a failure and returns false, since takeFirst
    // needs a non-empty list.
    TScopedInputQueryHandler FHandler{[this](const QString& caption, const QString& prompt, QString& value) {
        Asked << caption + "/" + prompt + "/" + value;
        if (FAnswers.isEmpty()) {
            ADD_FAILURE() << "Unexpected input box " << caption.toStdString();
            return false;
        }
        value = FAnswers.takeFirst();
        return true;
    }};
};

class SupplementalInfoEditor : public ::testing::Test
{
protected:
    SupplementalInfoEditor()
    {
        // The options are shared beyond this fixture; resetting here and in the destructor keeps
        // pick lists from leaking between tests.
        ResetTarvoOptions();
        AddPickList(TarvoOptions().KeyNameValues(), "Smoker", true, {"yes", "no"});
        AddPickList(TarvoOptions().KeyNameValues(), "Atopy", false, {"none", "mild"});
        TVaskStringList& info = record->Editable().Demographic().SupplementalInformation();
        info.AddnameValuePair("Study", "S-1");
        // A value with an equals sign of its own checks that it is not cut when the pair is read
        // back.
        info.AddnameValuePair("Formula", "a=b");
    }
    ~SupplementalInfoEditor() override { ResetTarvoOptions(); }

    // Runs the editor on the record: editor acts on the shown dialog, line
    // on each line editor it opens; then OK or Cancel.
    int Run(const std::function<void(TfUserValues&)>& editor, bool ok,
        const std::function<int(TfSupplementalInfo&)>& line = {})
    {
        // Buttons clicked in the editor open the line editor while this handler is still running,
        // so it is entered again for the inner form and the casts tell the two apart. A line
        // editor with no line function given counts as an unexpected form.
        const TScopedShowModalHandler user([&](TVaskForm& shown) {
            shown.show();
            if (auto* values = dynamic_cast<TfUserValues*>(&shown)) {
                values->setResult(0);
                editor(*values);
                (ok ? values->bOk : values->bCancel)->click();
            } else if (auto* single = dynamic_cast<TfSupplementalInfo*>(&shown); single && line) {
                single->setResult(0);
                const int answer = line(*single);
                single->hide();
                return answer;
            } else {
                ADD_FAILURE() << "Unexpected form " << shown.windowTitle().toStdString();
            }
            const int result = shown.result();
            shown.hide();
            return result;
        });
        return EditSupplementalInformation(*record) ? mrOk : mrCancel;
    }

    std::unique_ptr<TSpirometryRecordContainer> record = AnnOkafor();
    TBoxes boxes;
};

} // namespace

TEST_F(SupplementalInfoEditor, CancelKeepsEverythingAndOkStoresTheRows)
{
    const TempFolder temp;
    const QByteArray before = HeaderEditorFixture::Saved(*record, temp.File("before.kxf"));
    const QStringList lists = Describe(TarvoOptions().KeyNameValues());
    // Shared by both runs: add Smoker|no, change Study to Study 2, remove that row, then add the
    // pick list Diet. After the first run is cancelled the second must find the starting rows
    // again.
    const auto edit = [](TfUserValues& dialog) {
        EXPECT_EQ(dialog.pgMain->currentIndex(), 0);
        EXPECT_EQ(Rows(*dialog.lvValues), QStringList({"Study|S-1", "Formula|a=b"}));
        EXPECT_FALSE(dialog.bEditInfo->isEnabled());
        dialog.bAddInfo->click();
        dialog.lvValues->setCurrentItem(dialog.lvValues->topLevelItem(0));
        dialog.bEditInfo->click();
        EXPECT_EQ(Rows(*dialog.lvValues), QStringList({"Study 2|S-2", "Formula|a=b", "Smoker|no"}));
        dialog.bRemoveInfo->click();
        EXPECT_EQ(Rows(*dialog.lvValues), QStringList({"Formula|a=b", "Smoker|no"}));
        TInputBoxes inputs({"Diet"});
        dialog.bAddName->click();
    };
    // Counts the line editors opened, which tells the first, from Add, from the second, from Edit;
    // it is set back to 0 before the second run.
    int lines = 0;
    const auto line = [&lines](TfSupplementalInfo& dialog) {
        if (lines++ == 0) {
            dialog.cbName->setEditText("Smoker");
            dialog.cbValue->setCurrentIndex(dialog.cbValue->findText("no"));
        } else {
            EXPECT_EQ(dialog.InfoName(), "Study");
            EXPECT_EQ(dialog.InfoValue(), "S-1");
            dialog.cbName->setEditText("Study 2");
            dialog.cbValue->setEditText("S-2");
        }
        dialog.bOk->click();
        return dialog.result();
    };

    EXPECT_EQ(Run(edit, false, line), mrCancel);
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(HeaderEditorFixture::Saved(*record, temp.File("before.kxf")), before);
    EXPECT_EQ(Describe(TarvoOptions().KeyNameValues()), lists);

    lines = 0;
    EXPECT_EQ(Run(edit, true, line), mrOk);
    EXPECT_EQ(Lines(*record), QStringList({"Formula|a=b", "Smoker|no"}));
    EXPECT_EQ(Describe(TarvoOptions().KeyNameValues()),
        QStringList({"Smoker!: yes,no", "Atopy: none,mild", "Diet: "}));
}

TEST_F(SupplementalInfoEditor, LineEditorRefusesEmptyAndDuplicateNames)
{
    TVaskStringListContainer names;
    names.Editable().AddnameValuePair("Smoker", "yes");
    names.Editable().AddnameValuePair("Study", "S-1");
    TfSupplementalInfo dialog;
    dialog.SetNameStrings(&names.Locked());
    dialog.SetPickLists(&TarvoOptions().KeyNameValues());
    // Smoker is the name the dialog starts with, so it may be kept unchanged. Other entries are
    // compared with the names without regard to case: smoker and STUDY are refused because the
    // list has Smoker and Study.
    dialog.SetInfoName("Smoker");
    dialog.show();

    struct Case
    {
        QString name;
        QString message;
    };
    for (const Case& c : {
             Case{"smoker", "This name is already present, please enter a different one"},
             Case{"STUDY", "This name is already present, please enter a different one"},
             Case{"", "Please enter the name of the information"},
             Case{"Smoker", ""},
             Case{"Diet", ""},
         }) {
        boxes.Texts.clear();
        // A result still 0 after the click means that OK was refused and the dialog stayed
        // undecided.
        dialog.setResult(0);
        dialog.show();
        dialog.cbName->setEditText(c.name);
        dialog.bOk->click();
        EXPECT_EQ(boxes.Texts, c.message.isEmpty() ? QStringList() : QStringList({c.message}))
            << c.name.toStdString();
        EXPECT_EQ(dialog.result(), c.message.isEmpty() ? mrOk : 0) << c.name.toStdString();
    }
}

TEST_F(SupplementalInfoEditor, ValueBoxFollowsThePickListOfTheName)
{
    TfSupplementalInfo dialog;
    dialog.SetPickLists(&TarvoOptions().KeyNameValues());
    dialog.SetInfoName("Smoker");
    dialog.SetInfoValue("maybe");
    dialog.show();
    EXPECT_EQ(dialog.cbName->count(), 2);
    // Restricting: pick-only, and a value not listed shows no choice and reads empty.
    EXPECT_FALSE(dialog.cbValue->isEditable());
    EXPECT_EQ(dialog.cbValue->currentIndex(), -1);
    EXPECT_EQ(dialog.InfoValue(), "");
    dialog.cbValue->setCurrentIndex(1);
    EXPECT_EQ(dialog.InfoValue(), "no");

    // Not restricting: free text offering the values, the text kept.
    dialog.cbName->setEditText("Atopy");
    EXPECT_TRUE(dialog.cbValue->isEditable());
    EXPECT_EQ(dialog.cbValue->count(), 2);
    dialog.cbValue->setEditText("severe");
    // The name's case counts: no pick list, free text without offers.
    dialog.cbName->setEditText("smoker");
    EXPECT_TRUE(dialog.cbValue->isEditable());
    EXPECT_EQ(dialog.cbValue->count(), 0);
    // Typed text survives a change to a name without a pick list: severe, entered under Atopy, is
    // still there under smoker.
    EXPECT_EQ(dialog.InfoValue(), "severe");

    dialog.cbName->setEditText("Smoker");
    EXPECT_FALSE(dialog.cbValue->isEditable());
    // Hiding makes the box editable again, so the pick-only state of Smoker does not stay with the
    // hidden dialog.
    dialog.hide();
    EXPECT_TRUE(dialog.cbValue->isEditable());
}

TEST_F(SupplementalInfoEditor, StoredValueOutsideARestrictingListIsStoredEmpty)
{
    record->Editable().Demographic().SupplementalInformation().AddnameValuePair("Smoker", "maybe");
    const auto edit = [](TfUserValues& dialog) {
        // The pair added above comes after the fixture's two, so its row is 2.
        dialog.lvValues->setCurrentItem(dialog.lvValues->topLevelItem(2));
        dialog.bEditInfo->click();
    };
    const auto line = [](TfSupplementalInfo& dialog) {
        EXPECT_EQ(dialog.cbValue->currentText(), "");
        // Pressing OK without touching anything is enough to replace maybe with an empty value.
        dialog.bOk->click();
        return dialog.result();
    };
    EXPECT_EQ(Run(edit, true, line), mrOk);
    EXPECT_EQ(Lines(*record), QStringList({"Study|S-1", "Formula|a=b", "Smoker|"}));
}

TEST_F(SupplementalInfoEditor, PickListsAreEditedWithTrimmedAnswers)
{
    QStringList asked;
    const auto edit = [&asked](TfUserValues& dialog) {
        EXPECT_EQ(dialog.lbPickListNames->currentRow(), 0);
        EXPECT_EQ(dialog.lbPickListValues->currentRow(), 0);
        EXPECT_TRUE(dialog.cbRestrict->isChecked());
        // Used up in this order: a blank for Add Value, maybe for the second Add Value, a blank
        // for Edit Value, Diet for Add Name and a blank for the last Add Name.
        TInputBoxes inputs({"   ", "  maybe ", "  ", " Diet ", "  "});
        dialog.bAddValue->click(); // blanks add nothing
        EXPECT_EQ(dialog.lbPickListValues->count(), 2);
        dialog.bAddValue->click(); // the last value is chosen
        EXPECT_EQ(dialog.lbPickListValues->currentRow(), 2);
        dialog.bEditValue->click(); // blanks give an empty value
        EXPECT_EQ(dialog.lbPickListValues->currentItem()->text(), "");
        dialog.bAddName->click();
        EXPECT_EQ(dialog.lbPickListNames->currentRow(), 2);
        EXPECT_EQ(dialog.lbPickListValues->currentRow(), -1);
        EXPECT_FALSE(dialog.cbRestrict->isChecked());
        dialog.cbRestrict->click();
        dialog.bAddName->click(); // blanks add nothing
        // Copied out here because inputs is gone when the lambda returns, before the prompts are
        // compared.
        asked = inputs.Asked;

        // Smoker, Atopy and Diet are present; three removals starting from row 1 empty the list,
        // which works because a remaining name is chosen after each of the first two.
        dialog.lbPickListNames->setCurrentRow(1);
        dialog.bRemoveName->click();
        dialog.bRemoveName->click();
        dialog.bRemoveName->click();
        EXPECT_EQ(dialog.lbPickListNames->currentRow(), -1);
        EXPECT_EQ(dialog.lbPickListValues->currentRow(), -1);
        EXPECT_EQ(dialog.lbPickListValues->count(), 0);
        EXPECT_FALSE(dialog.bEditName->isEnabled());
        EXPECT_FALSE(dialog.bAddValue->isEnabled());
        EXPECT_FALSE(dialog.cbRestrict->isEnabled());
    };
    EXPECT_EQ(Run(edit, false), mrCancel);
    // The third prompt is prefilled with maybe, without the blanks around the answer that created
    // it.
    EXPECT_EQ(asked,
        QStringList({
            "New Pick List Value/Value of Information:/",
            "New Pick List Value/Value of Information:/",
            "Change Pick List Value/Value of Information:/maybe",
            "New Pick List/Name of Information:/",
            "New Pick List/Name of Information:/",
        }));

    const auto keep = [](TfUserValues& dialog) {
        TInputBoxes inputs({" Diet ", "Smoking"});
        dialog.bAddName->click();
        // Diet is chosen right after being added, so this click marks Diet and not Smoker. The
        // rename that follows keeps Smoker's values and its restriction.
        dialog.cbRestrict->click();
        dialog.lbPickListNames->setCurrentRow(0);
        dialog.bEditName->click();
    };
    EXPECT_EQ(Run(keep, true), mrOk);
    EXPECT_EQ(Describe(TarvoOptions().KeyNameValues()),
        QStringList({"Smoking!: yes,no", "Atopy: none,mild", "Diet!: "}));
}

TEST(PickListSelection, FollowsTheCountsOfNamesAndValues)
{
    // Holds the selection and the counts before a change, the counts after it and the expected
    // indexes. The function is given counts and no names: 4 values growing to 5 selects index 4,
    // and shrinking to 3 with index 3 chosen gives 2. If the number of names changes, the value
    // falls back to index 0, or to -1 when there are no values.
    struct Case
    {
        TPickListSelection old;
        int oldNames, oldValues, newNames, newValues;
        int name, value;
    };
    for (const Case& c : {
             Case{{1, 2}, 3, 4, 3, 4, 1, 2}, // nothing counted changed
             Case{{1, 2}, 3, 4, 3, 5, 1, 4}, // a value added: the last value
             Case{{1, 3}, 3, 4, 3, 3, 1, 2}, // the last value removed
             Case{{1, 0}, 3, 4, 3, 3, 1, 0}, // another value removed: same index
             Case{{1, -1}, 3, 4, 3, 4, 1, -1},
             Case{{0, 1}, 3, 4, 4, 0, 3, -1}, // a name added: the last, no values
             Case{{0, 1}, 3, 4, 4, 2, 3, 0}, // ... its first value
             Case{{2, 1}, 3, 4, 2, 5, 1, 0}, // the last name removed
             Case{{0, 1}, 3, 4, 2, 5, 0, 0}, // the first name removed
             Case{{0, 0}, 1, 1, 0, 0, -1, -1}, // no names left
         }) {
        // The callback supplies the value count for a name; here it ignores the index, since each
        // case fixes one count.
        const TPickListSelection got = RestorePickListSelection(
            c.old, c.oldNames, c.oldValues, c.newNames, [&c](int) { return c.newValues; });
        EXPECT_EQ(got.NameIndex, c.name) << c.old.NameIndex << "," << c.old.ValueIndex;
        EXPECT_EQ(got.ValueIndex, c.value) << c.old.NameIndex << "," << c.old.ValueIndex;
    }
}
