/*
 * Lays out the message box for texts of different lengths and checks its geometry, link, buttons
 * and result. Layout tests use TBox, which calls setup without a modal call. Tests of the answer
 * install a TScopedShowModalHandler, whose function receives the form in place of the user,
 * presses a button and returns the result. URL handlers and the connection checker are shared by
 * the whole process, so scoped objects set them and put them back.
 */
#include "foundation/ui/MessageAndUrlBox.h"
#include "foundation/core/ServerConnectionMessage.h"
#include "foundation/ui/ConnectionChecker.h"
#include "foundation/ui/ShowMessageAndUrl.h"
#include "foundation/ui/ShowModal.h"
#include "foundation/ui/VaskPanel.h"

#include "tests/foundation/ui/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QUrl>

namespace {

// Stands in for the browser and the shell: records the addresses the desktop is asked to open.
class TDesktopRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> Opened;

    // QDesktopServices calls the handler by its name, so Open must stay a slot, and the moc file
    // included at the end is needed.
    TDesktopRecorder()
    {
        for (const char* scheme : Schemes)
            QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    ~TDesktopRecorder() override
    {
        for (const char* scheme : Schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

public slots:
    void Open(const QUrl& url) { Opened.append(url); }

private:
    // Also covers schemes the link must not open, so a wrong attempt is recorded here and starts
    // no real program.
    static constexpr const char* Schemes[] = {"http", "https", "file", "mailto", "ftp"};
};

// The registered connection checker for the life of the scope.
struct TScopedChecker
{
    TConnectionChecker Previous;
    explicit TScopedChecker(TConnectionChecker checker)
        : Previous(RegisterConnectionChecker(std::move(checker)))
    { }
    // Puts back the checker that registering returned. Nested scopes have to end in reverse order,
    // as locals do, or an older checker replaces a newer one.
    ~TScopedChecker() { RegisterConnectionChecker(std::move(Previous)); }
};

// Every third word, counted from the first, is "peak": Words(4) gives "peak breath breath peak".
QString Words(int count)
{
    QStringList words;
    for (int i = 0; i < count; ++i)
        words.append(i % 3 ? "breath" : "peak");
    return words.join(' ');
}

QSize ScreenSize()
{
    return QGuiApplication::primaryScreen()->geometry().size();
}

struct TBox
{
    Tfshowmessageandurl form;
    TBox(const QString& msg, const QString& url = "https://help.example.org/x", bool cancel = false)
    {
        form.setup("Caption", msg, url, cancel);
    }
    // The height of the message text, without the room the area keeps under it.
    int TextHeight() const { return form.pmessage->height() - form.OK->height(); }
};

TEST(MessageAndUrlBox, AShortMessageGetsTheNarrowestArea)
{
    TBox box("0123456789");
    EXPECT_EQ(box.form.windowTitle(), "Caption");
    EXPECT_EQ(box.form.sbmessage->width(), 300);
    EXPECT_EQ(box.form.pmessage->width(), 300);
    EXPECT_EQ(box.form.sbmessage->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(box.form.lmessage->text(), "0123456789");
    // Margins of 16 and the link, then the buttons, 15 apart.
    EXPECT_EQ(box.form.width(), 16 + 300 + 16);
    // QRect::bottom() is y + height - 1, hence the + 1: an area at 16 with a height of 20 has its
    // bottom at 35, and the link starts at 36 + 15 = 51.
    EXPECT_EQ(box.form.lblurl->y(), box.form.sbmessage->geometry().bottom() + 1 + 15);
    EXPECT_EQ(box.form.OK->y(), box.form.lblurl->geometry().bottom() + 1 + 15);
    EXPECT_EQ(box.form.height(), box.form.OK->geometry().bottom() + 1 + 15);
}

TEST(MessageAndUrlBox, ALongerMessageAimsAtFourTimesAsWideAsHigh)
{
    TBox box(Words(80));
    const int width = box.form.sbmessage->width();
    EXPECT_GT(width, 300);
    EXPECT_LT(width + 32, ScreenSize().width() * 0.8);
    const double ratio = double(width) / box.TextHeight();
    // The bounds around 4 are wide because text wraps at whole words and its height grows by whole
    // lines.
    EXPECT_GT(ratio, 2.5);
    EXPECT_LT(ratio, 6.0);
    EXPECT_EQ(box.form.sbmessage->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST(MessageAndUrlBox, AVeryLongMessageScrollsWithinFourFifthsOfTheScreen)
{
    TBox box(Words(1000));
    Tfshowmessageandurl& form = box.form;
    // The fraction is cut off: a screen 1024 wide allows 819, which leaves 787 for the area
    // between two margins of 16.
    const int maxW = int(ScreenSize().width() * 0.8);
    const int maxH = int(ScreenSize().height() * 0.8);
    EXPECT_EQ(form.sbmessage->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(form.sbmessage->width(), maxW - 32) << "the message area is as wide as allowed";
    EXPECT_LE(form.width(), maxW);
    EXPECT_GT(form.pmessage->height(), form.sbmessage->height());
    EXPECT_LE(form.height(), maxH);
    // A scroll bar counts as visible only once its window is shown, so this has to come before the
    // last two checks.
    form.show();
    EXPECT_EQ(form.sbmessage->viewport()->width(), form.pmessage->width())
        << "the scroll bar hides none of it";
    EXPECT_TRUE(form.sbmessage->verticalScrollBar()->isVisible());
}

TEST(MessageAndUrlBox, TheLinkShowsItsFirstUnderscoreAsABlankAndOpensTheAddressGiven)
{
    struct TCase
    {
        QString Url, Shown;
        bool Opens;
    };
    const TCase cases[] = {
        {"https://help.example.org/a_b_c", "https://help.example.org/a b_c", true},
        // A blank before the first underscore must not change the address opened.
        {"http://help.example.org/my page_one", "http://help.example.org/my page one", true},
        {"file:///usr/bin/x_y", "file:///usr/bin/x y", false},
        {"mailto:help_desk@example.org", "mailto:help desk@example.org", false},
        {"/usr/bin/xterm", "/usr/bin/xterm", false},
    };
    for (const TCase& c : cases) {
        TDesktopRecorder desktop;
        TBox box("Look here.", c.Url);
        EXPECT_EQ(box.form.lblurl->text(), c.Shown);
        box.form.show();
        QTest::mouseClick(box.form.lblurl, Qt::LeftButton);
        // Compared with the address passed in, not with the text shown: the blank that replaces
        // the underscore must not reach the browser. Only the http and https cases open anything.
        EXPECT_EQ(desktop.Opened, c.Opens ? QList<QUrl>{QUrl(c.Url)} : QList<QUrl>()) << c.Url.toStdString();
    }
}

TEST(MessageAndUrlBox, TheCheckerButtonIsOfferedForTheExactServerMessageOnly)
{
    QString changed = CannotCommunicateWithServerMessage();
    // Differs in one character at the same length, so matching by length or by the beginning of
    // the text would not be enough.
    changed[changed.size() - 1] = QLatin1Char('!');
    {
        TBox box(CannotCommunicateWithServerMessage());
        // isHidden() tells whether the button itself was hidden; isVisible() would be false for
        // every child of a form that is not shown.
        EXPECT_TRUE(box.form.bconnectionchecker->isHidden()) << "no checker registered yet";
        EXPECT_FALSE(box.form.lmessage->text().contains('\r'));
    }
    int checks = 0;
    TScopedChecker checker([&] { ++checks; });
    for (const auto& [msg, offered] :
        {std::pair{CannotCommunicateWithServerMessage(), true}, std::pair{changed, false},
            std::pair{QString("Cannot communicate with the Tarvo server."), false}}) {
        TBox box(msg);
        EXPECT_EQ(box.form.bconnectionchecker->isHidden(), !offered);
    }

    TScopedShowModalHandler answer([](TVaskForm& shown) {
        // A cast to a reference throws std::bad_cast when another kind of form arrives, so the
        // test cannot pass with the wrong box.
        auto& form = dynamic_cast<Tfshowmessageandurl&>(shown);
        form.bconnectionchecker->click();
        form.bconnectionchecker->click();
        EXPECT_EQ(form.result(), 0) << "the box stays open";
        form.OK->click();
        return form.result();
    });
    EXPECT_EQ(ShowMessageAndUrl("Server", CannotCommunicateWithServerMessage(), "", false), 1);
    EXPECT_EQ(checks, 2);
}

TEST(MessageAndUrlBox, ButtonsAreAsWideAsTheirCaptionsInTheFontShown)
{
    // This checker does nothing; it is registered so that the third button is offered.
    TScopedChecker checker([] {});
    Tfshowmessageandurl form;
    QFont large = form.font();
    large.setPixelSize(24);
    // The font has to be in place before setup lays out the buttons.
    form.setFont(large);
    form.setup("Server", CannotCommunicateWithServerMessage(), "https://help.example.org/x", true);
    const QFontMetrics metrics(large);
    int right = 0;
    for (const QPushButton* button : {form.OK, form.bCancel, form.bconnectionchecker}) {
        EXPECT_GT(button->width(), metrics.horizontalAdvance(button->text())) << button->text().toStdString();
        EXPECT_GE(button->x(), right) << "no overlap";
        // Carries the right edge on to the next button: x 10 and width 80 give 90, the first place
        // where the next one may start.
        right = button->x() + button->width();
    }
    EXPECT_LE(right, form.width()) << "the last button stays inside the box";
}

TEST(MessageAndUrlBox, AnswersOkOrCancelAndEscapeCancelsOnlyWhenOffered)
{
    enum TPress { PressOk, PressCancel, PressEscape };
    struct TCase
    {
        bool ShowCancel;
        TPress Press;
        int Expected;
    };
    // OK gives 1 and Cancel gives 2. Escape counts as Cancel where that button is offered, and
    // otherwise leaves the result at 0.
    const TCase cases[] = {{false, PressOk, 1}, {true, PressOk, 1}, {true, PressCancel, 2},
        {true, PressEscape, 2}, {false, PressEscape, 0}};
    for (const TCase& c : cases) {
        bool cancelShown = false;
        TScopedShowModalHandler answer([&](TVaskForm& shown) {
            auto& form = dynamic_cast<Tfshowmessageandurl&>(shown);
            cancelShown = !form.bCancel->isHidden();
            // Gives a known start, so that an ignored Escape returns this 0.
            form.setResult(0);
            if (c.Press == PressOk)
                form.OK->click();
            else if (c.Press == PressCancel)
                form.bCancel->click();
            else
                QTest::keyClick(&form, Qt::Key_Escape);
            return form.result();
        });
        EXPECT_EQ(ShowMessageAndUrl("c", "m", "", c.ShowCancel), c.Expected);
        EXPECT_EQ(cancelShown, c.ShowCancel);
    }
}

TEST(MessageAndUrlBox, IsTheStandardBoxOfThePopupMessages)
{
    // With an empty function as the replacement, the call reaches the standard box, which the cast
    // below proves to be a Tfshowmessageandurl.
    TScopedMessageAndUrlBox standard({});
    QString shownMessage;
    TScopedShowModalHandler answer([&](TVaskForm& shown) {
        auto& form = dynamic_cast<Tfshowmessageandurl&>(shown);
        shownMessage = form.lmessage->text();
        form.OK->click();
        return form.result();
    });
    EXPECT_EQ(ShowMessageAndUrlBox("c", "Line 3 is not a number.", "", false), 1);
    EXPECT_EQ(shownMessage, "Line 3 is not a number.");
}

} // namespace

#include "MessageAndUrlBoxTest.moc"
