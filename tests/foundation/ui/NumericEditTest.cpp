/*
 * Checks how a numeric edit reads its text as a number, filters typing and pasting, writes values
 * in a format and reports clicks without taking the focus. The decimal point follows the current
 * locale, so tests that depend on it hold a ScopedLocale before they create the edit. Text placed
 * with setText is not filtered, which lets tests start from contents no key could enter. A refused
 * paste ends in a message box, answered here by a TScopedMessageBoxHandler.
 */
#include "foundation/ui/NumericEdit.h"

#include "foundation/ui/ApplicationMessageBox.h"
#include "tests/foundation/ui/QStringPrinter.h"
#include "tests/support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLocale>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {

TEST(NumericEdit, ReadsTheTrimmedTextOrZero)
{
    const ScopedLocale english(QLocale(QLocale::English, QLocale::UnitedKingdom));
    struct Case
    {
        const char* text;
        int integer;
        double real;
    };
    // The whole trimmed text must be a number of the kind asked for: "4.25" gives 0 as an integer,
    // not 4. In "1,5" the comma is a misplaced group separator, so both readings give 0.
    // "99999999999" is above the int limit of 2147483647 and gives 0, but fits a double.
    const Case cases[] = {
        {" 42 ", 42, 42},
        {"4.2.1", 0, 0},
        {"4.25", 0, 4.25},
        {"", 0, 0},
        {"abc", 0, 0},
        {"-7", -7, -7},
        {"1,5", 0, 0},
        {"\t8\n", 8, 8},
        {"99999999999", 0, 99999999999.0},
    };
    TNumericEdit edit;
    for (const Case& c : cases) {
        edit.setText(c.text);
        EXPECT_EQ(edit.IntegerValue(), c.integer) << c.text;
        EXPECT_DOUBLE_EQ(edit.FloatValue(), c.real) << c.text;
    }
}

TEST(NumericEdit, TypingKeepsDigitsAndInFloatModeTheDecimalPoint)
{
    struct Case
    {
        QLocale::Language language;
        TNEEntryType mode;
        const char* typed;
        const char* shown;
    };
    // Refused keys are skipped one by one and the rest still arrives. From "12-3.4a,5" English
    // keeps the point and gives "123.45"; in German the comma is the decimal point, so the point
    // is dropped and "1234,5" remains.
    const Case cases[] = {
        {QLocale::English, neetInteger, "12-3.4a 5", "12345"},
        {QLocale::English, neetFloat, "12-3.4a,5", "123.45"},
        {QLocale::German, neetFloat, "12-3.4a,5", "1234,5"},
    };
    for (const Case& c : cases) {
        const ScopedLocale locale{QLocale(c.language)};
        TNumericEdit edit;
        edit.SetMode(c.mode);
        QTest::keyClicks(&edit, c.typed);
        EXPECT_EQ(edit.text(), c.shown) << c.typed;
        // Backspace types no digit but has to get past the key filter: "12345" becomes "1234".
        QTest::keyClick(&edit, Qt::Key_Backspace);
        EXPECT_EQ(edit.text(), QString(c.shown).chopped(1)) << c.typed;
        // Shortcuts are no typing: Ctrl+Z undoes the backspace.
        QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(edit.text(), c.shown) << c.typed;
    }
}

// A paste is held to the typing rules: the blanks and line ends around it go,
// and text holding what no key could type is refused whole, with a message.
TEST(NumericEdit, PastesOnlyWhatTheKeysCouldType)
{
    const ScopedLocale english(QLocale(QLocale::English, QLocale::UnitedKingdom));
    struct Case
    {
        TNEEntryType mode;
        const char* pasted;
        const char* shown; // the text after pasting over "7" selected
        const char* told;
    };
    // A refused text leaves the "7" alone and no part of it is taken, so "-50" does not become 50.
    // The message quotes only the first line, "400..." for "400\n410\n", and cuts the long text
    // after 20 characters.
    const Case cases[] = {
        {neetInteger, "450", "450", nullptr},
        {neetInteger, " 450\r\n", "450", nullptr},
        {neetInteger, "-50", "7", "\"-50\" was not pasted: only the digits 0 to 9 can go into this box."},
        {neetInteger, "1e5", "7", "\"1e5\" was not pasted: only the digits 0 to 9 can go into this box."},
        {neetInteger, "4.5", "7", "\"4.5\" was not pasted: only the digits 0 to 9 can go into this box."},
        {neetInteger, "400\n410\n", "7",
            "\"400...\" was not pasted: only the digits 0 to 9 can go into this box."},
        {neetInteger, "12345678901234567890 L/min", "7",
            "\"12345678901234567890...\" was not pasted: only the digits 0 to 9 can go into this box."},
        {neetFloat, "4.5", "4.5", nullptr},
        {neetFloat, "4,5", "7",
            "\"4,5\" was not pasted: only the digits 0 to 9 and the decimal point \".\" can go into this "
            "box."},
    };
    for (const Case& c : cases) {
        QStringList told;
        // Answers in place of a real box, which would wait for a user and block the test.
        const TScopedMessageBoxHandler answer([&](const QString&, const QString& text, uint32_t) {
            told << text;
            return IDOK;
        });
        TNumericEdit edit;
        edit.SetMode(c.mode);
        edit.setText("7");
        edit.selectAll();
        QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit.text(), c.shown) << c.pasted;
        EXPECT_EQ(told, c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList()) << c.pasted;

        // Its own menu's Paste does the same.
        told.clear();
        edit.setText("7");
        edit.selectAll();
        // Queued before the event is sent, because the menu runs its own event loop and sendEvent
        // returns only after it closes. The timer fires inside that loop.
        QTimer::singleShot(0, &edit, [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            // The action's text carries the mnemonic and can end in a tab and the shortcut, so
            // only its beginning is compared.
            for (QAction* action : menu->actions())
                if (action->text().startsWith(QStringLiteral("&Paste")))
                    action->trigger();
            // Triggering an action from code does not close the menu, and the loop would go on
            // without this.
            menu->close();
        });
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), edit.mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(&edit, &menuEvent);
        EXPECT_EQ(edit.text(), c.shown) << c.pasted;
        EXPECT_EQ(told, c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList()) << c.pasted;
    }
    // Dropped text is not taken at all.
    EXPECT_FALSE(TNumericEdit().acceptDrops());
}

TEST(NumericEdit, WritingValuesFormatsThemUnlessTheyAreAlreadyThere)
{
    const ScopedLocale english(QLocale(QLocale::English, QLocale::UnitedKingdom));
    TNumericEdit edit;
    edit.SetIntegerValue(0);
    EXPECT_EQ(edit.text(), "0"); // 0 always rewrites, even over an empty text
    // " 5" already reads as 5 and is left as it is, blank included. Zero is the exception: "0 "
    // reads as 0 but is rewritten, since an empty or unreadable text reads as 0 too.
    edit.setText(" 5");
    edit.SetIntegerValue(5);
    EXPECT_EQ(edit.text(), " 5");
    edit.setText("0 ");
    edit.SetIntegerValue(0);
    EXPECT_EQ(edit.text(), "0");
    edit.SetIntegerFormat("%.3d");
    edit.SetIntegerValue(7);
    EXPECT_EQ(edit.text(), "007");

    edit.SetFloatValue(2.5);
    EXPECT_EQ(edit.text(), "2.50");
    // Reals follow the same rule: "2.5" stays although the format would write "2.50", while the
    // zero in "0.0" is rewritten as "0.00".
    edit.setText("2.5");
    edit.SetFloatValue(2.5);
    EXPECT_EQ(edit.text(), "2.5");
    edit.setText("0.0");
    edit.SetFloatValue(0);
    EXPECT_EQ(edit.text(), "0.00");

    edit.SetIntegerFormat("%d");
    // In integer mode, the default, the fraction is cut off towards zero, so -3.9 gives -3 and not
    // -4.
    for (const auto& [value, shown] : {std::pair{3.9, "3"}, {-3.9, "-3"}}) {
        edit.SetValue(value);
        EXPECT_EQ(edit.text(), shown) << value;
    }
    edit.SetMode(neetFloat);
    edit.SetValue(1.239);
    EXPECT_EQ(edit.text(), "1.24");
    // The value is read back from the text, so the rounding stays: 1.239 went in and 1.24 comes
    // out.
    EXPECT_DOUBLE_EQ(edit.Value(), 1.24);
}

TEST(NumericEdit, WritesRealNumbersInTheUsersFormat)
{
    const ScopedLocale german{QLocale(QLocale::German)};
    TNumericEdit edit;
    edit.SetFloatValue(2.5);
    EXPECT_EQ(edit.text(), "2,50");
    EXPECT_DOUBLE_EQ(edit.FloatValue(), 2.5);
    edit.setText("1.5"); // a group separator, not a decimal point
    EXPECT_DOUBLE_EQ(edit.FloatValue(), 0);
}

TEST(NumericEdit, WithoutFocusAClickOnlyReportsItself)
{
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* edit = new TNumericEdit(&window);
    other->setGeometry(0, 0, 100, 20);
    edit->setGeometry(0, 40, 100, 20);
    edit->setText("12");
    window.show();
    QApplication::setActiveWindow(&window);
    // A widget has the focus only in an active window, so the test stops here if activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();

    edit->SetAllowFocus(false);
    EXPECT_EQ(edit->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(edit->cursor().shape(), Qt::ArrowCursor);
    int clicks = 0;
    QList<Qt::MouseButton> downs;
    QObject::connect(edit, &TNumericEdit::Clicked, [&] { ++clicks; });
    // The position is relative to the edit: (5, 5), although the edit lies at y 40 in the window.
    QObject::connect(edit, &TNumericEdit::MousePressed, [&](Qt::MouseButton button, QPoint at) {
        downs.append(button);
        EXPECT_EQ(at, QPoint(5, 5));
    });
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        QTest::mouseClick(edit, button, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(downs, QList<Qt::MouseButton>({Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}));
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(edit->text(), "12");

    edit->SetAllowFocus(true);
    EXPECT_EQ(edit->cursor().shape(), Qt::IBeamCursor);
    // With focus allowed again, the click both takes the focus and is reported, as the fourth.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(clicks, 4);
}

} // namespace
