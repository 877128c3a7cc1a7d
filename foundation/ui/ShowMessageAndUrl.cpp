/*
 * Builds a message box whose size follows its text. The constructor creates the widgets,
 * initialise puts them at their designed places, and setup fills in one message and lets LayoutFor
 * compute the final geometry. LayoutFor starts from the geometry it finds, so the designed one
 * must be in place before each setup. OK and Cancel end the modal run with their result, while the
 * link and the connection checker's button leave the box open.
 */
#include "foundation/ui/ShowMessageAndUrl.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/Finally.h"
#include "foundation/core/ServerConnectionMessage.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ConnectionChecker.h"
#include "foundation/ui/ModalResult.h"
#include "foundation/ui/RunGuarded.h"
#include "foundation/ui/VaskPanel.h"
#include "foundation/ui/WebAddress.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The designed client area and message area, from which every layout starts.
constexpr QSize DesignClientSize(351, 221);
constexpr QRect DesignMessageArea(16, 16, 305, 113);
constexpr int DesignLinkTop = 144;
constexpr int MinimumMessageWidth = 300;
constexpr int Gap = 15;
constexpr int ButtonGap = 6;
// The right edge of the connection checker's button at its designed width.
constexpr int DesignButtonsRight = 321;

// Qt breaks lines at line feeds; a carriage return before one would show as a mark.
QString DisplayText(QString text)
{
    // The pair goes first: replacing single carriage returns before it would turn one "\r\n" into
    // two line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

Tfshowmessageandurl::Tfshowmessageandurl(QWidget* parent)
    : TVaskForm(parent)
    , sbmessage(new QScrollArea(this))
    , pmessage(new TVaskPanel)
    , lmessage(new QLabel(pmessage))
    , lblurl(new QLabel(this))
    , OK(new QPushButton(tr("OK"), this))
    , bCancel(new QPushButton(tr("Cancel"), this))
    , bconnectionchecker(new QPushButton(tr("Open Connection Checker"), this))
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    sbmessage->setFrameShape(QFrame::NoFrame);
    sbmessage->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // LayoutFor sizes the panel itself, and the panel must be able to grow taller than the scroll
    // area for scrolling to work.
    sbmessage->setWidgetResizable(false);
    // The panel was created without a parent; the scroll area takes ownership of it here.
    sbmessage->setWidget(pmessage);
    lmessage->setWordWrap(true);
    // Plain text keeps Qt from reading angle brackets in a message as markup.
    lmessage->setTextFormat(Qt::PlainText);
    lmessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lmessage->setTextInteractionFlags(Qt::TextSelectableByMouse);

    lblurl->setWordWrap(true);
    lblurl->setTextFormat(Qt::PlainText);
    lblurl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblurl->setCursor(Qt::PointingHandCursor);
    QFont linkFont = lblurl->font();
    linkFont.setUnderline(true);
    lblurl->setFont(linkFont);
    QPalette linkPalette = lblurl->palette();
    linkPalette.setColor(QPalette::WindowText, Qt::blue);
    lblurl->setPalette(linkPalette);
    // A plain-text label reports no clicks of its own, so eventFilter watches for them.
    lblurl->installEventFilter(this);

    OK->setDefault(true);
    OK->setAutoDefault(true);
    // With autoDefault off, Cancel does not become the Enter button just by having the focus.
    bCancel->setAutoDefault(false);
    bconnectionchecker->setAutoDefault(false);
    connect(OK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(bCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(bconnectionchecker, &QPushButton::clicked, this, [] { RunGuarded(ShowConnectionChecker); });
    // A virtual call in a constructor runs this class's own version, which uses the widgets, so it
    // has to come after they are created.
    initialise();
}

void Tfshowmessageandurl::initialise()
{
    MessageWidth2HeightDesiredRatio = 4.0f;
    sbmessage->setGeometry(DesignMessageArea);
    sbmessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sbmessage->verticalScrollBar()->setValue(0);
    lblurl->setGeometry(DesignMessageArea.left(), DesignLinkTop, DesignMessageArea.width(), 13);
    PlaceButtons(180);
    // Only the width can grow here, since the size compared against has height 0; the height stays
    // 221, and LayoutFor derives the room below the message from it.
    setFixedSize(DesignClientSize.expandedTo(QSize(ButtonsWidth(), 0)));
}

void Tfshowmessageandurl::setup(
    const QString& frmtitle, const QString& msg, const QString& url, bool showcancel)
{
    setWindowTitle(frmtitle);
    FUrl = url;
    QString link = url;
    // Only the displayed copy changes, and only at the first underscore: "a_b_c" is shown as "a
    // b_c" while FUrl keeps "a_b_c".
    if (const qsizetype underscore = link.indexOf(QLatin1Char('_')); underscore >= 0)
        link[underscore] = QLatin1Char(' ');
    // Both visibilities are set before LayoutFor, because ButtonsWidth leaves hidden buttons out
    // of the box width.
    bCancel->setVisible(showcancel);
    // The comparison uses the message as passed in, before DisplayText changes its line ends.
    bconnectionchecker->setVisible(
        msg == CannotCommunicateWithServerMessage() && ConnectionCheckerRegistered());
    LayoutFor(DisplayText(msg), link);
    lblurl->setText(link);
    lmessage->setText(DisplayText(msg));
}

// Sizes the message area first, then stacks link and buttons below it, each placed from the bottom
// of the one above. It must be given the same texts the labels will show, or the measured heights
// won't fit them.
void Tfshowmessageandurl::LayoutFor(const QString& msg, const QString& link)
{
    const QFontMetrics metrics(pmessage->font());
    // The height of the rectangle is merely large enough not to matter; the width decides where
    // lines wrap.
    const auto measure = [&metrics](const QString& text, int width) {
        return metrics.boundingRect(QRect(0, 0, width, 1000000), Qt::TextWordWrap, text);
    };
    const QScreen* display = screen() ? screen() : QGuiApplication::primaryScreen();
    const QSize screenSize = display->geometry().size();
    const int maxW = int(screenSize.width() * 0.8);
    const int maxH = int(screenSize.height() * 0.8);

    const QRect area = sbmessage->geometry();
    const int margin = area.left();
    // With the designed geometry this is 221 - (16 + 113) = 92 pixels, the allowance for link and
    // buttons in the height limit below.
    const int roomBelow = height() - (area.top() + area.height());

    const int h = measure(msg, MinimumMessageWidth).height() + 2;
    // Treats the text as a fixed area, h times 300, and solves for the width that is four times
    // the height. An h of 192 gives sqrt(192 * 300 * 4) = 480, where the text is about 120 high.
    // Up to an h of 75 the result is at most 300, so the minimum width stays.
    int width = int(std::sqrt(double(h) * MinimumMessageWidth * MessageWidth2HeightDesiredRatio));
    if (width + area.left() + margin > maxW)
        width = maxW - area.left() - margin;
    int areaWidth = MinimumMessageWidth;
    int areaHeight = h;
    if (width > MinimumMessageWidth) {
        width = std::min(width, screenSize.width() - area.left() - margin);
        const QRect measured = measure(msg, width);
        // A text of short lines gains nothing from a wider area, so it keeps the minimum width
        // when its widest line fits there.
        areaWidth = measured.width() <= MinimumMessageWidth ? MinimumMessageWidth : width;
        areaHeight = measured.height() + 2;
    }
    // The label is one button height taller than its measured text; the narrower layout further
    // down adds the same amount.
    areaHeight += OK->height();

    pmessage->resize(areaWidth, areaHeight);
    lmessage->setGeometry(0, 0, areaWidth, areaHeight);
    sbmessage->verticalScrollBar()->setValue(0);
    // On a screen 1080 high maxH is 864, so with 92 below the message the area is cut to 864 - 16
    // - 92 = 756 and the panel scrolls inside it.
    if (area.top() + areaHeight + roomBelow > maxH) {
        areaHeight = maxH - area.top() - roomBelow;
        sbmessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Room for the scroll bar, so it hides none of the message; where that
        // would take the box past four fifths of the screen, the message wraps
        // narrower instead.
        const int bar = sbmessage->style()->pixelMetric(
            QStyle::PM_ScrollBarExtent, nullptr, sbmessage->verticalScrollBar());
        // On a screen 1920 wide maxW is 1536. An area of 1504 with a bar of 16 would need 16 +
        // 1504 + 16 + 16 = 1552, so the text is wrapped again at 1488. If that would leave less
        // than 300 for the text, the width is kept and the box may pass the limit.
        if (area.left() + areaWidth + bar + margin > maxW && areaWidth - bar >= MinimumMessageWidth) {
            const int textWidth = areaWidth - bar;
            const int textHeight = measure(msg, textWidth).height() + 2 + OK->height();
            pmessage->resize(textWidth, textHeight);
            lmessage->setGeometry(0, 0, textWidth, textHeight);
        }
        areaWidth = pmessage->width() + bar;
    } else {
        sbmessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    sbmessage->setGeometry(area.left(), area.top(), areaWidth, areaHeight);
    // The link is measured at the panel's width, without the scroll bar, which is also the width
    // its label gets.
    const int linkHeight = measure(link, pmessage->width()).height() + 2;

    const int linkTop = area.top() + areaHeight + Gap;
    lblurl->setGeometry(lblurl->x(), linkTop, pmessage->width(), linkHeight);
    const int buttonTop = linkTop + linkHeight + Gap;
    PlaceButtons(buttonTop);
    setFixedSize(std::max(area.left() + areaWidth + margin, ButtonsWidth()), buttonTop + OK->height() + Gap);
}

void Tfshowmessageandurl::PlaceButtons(int top)
{
    // The designed widths (75, 75 and 143, 6 apart from the left margin) are
    // minimums: each button is as wide as its caption needs in the font used.
    int left = DesignMessageArea.left();
    // At the designed widths the buttons start at 16, 97 and 178, and the last one ends at 178 +
    // 143 = 321, which is DesignButtonsRight. Changing a width or ButtonGap means changing that
    // constant too.
    const std::pair<QPushButton*, int> buttons[] = {{OK, 75}, {bCancel, 75}, {bconnectionchecker, 143}};
    for (const auto& [button, width] : buttons) {
        const int wide = std::max(width, button->sizeHint().width());
        button->setGeometry(left, top, wide, std::max(25, button->sizeHint().height()));
        left += wide + ButtonGap;
    }
}

int Tfshowmessageandurl::ButtonsWidth() const
{
    // Buttons of their designed widths fit the designed box; wider ones get
    // the left margin on their right too. Hidden buttons keep their places
    // but need no room.
    int right = 0;
    // The buttons are listed from left to right, so the last one not hidden sets the right edge.
    // isHidden is used because isVisible is false for all of them until the box itself is shown.
    for (const QPushButton* button : {OK, bCancel, bconnectionchecker})
        if (!button->isHidden())
            right = button->x() + button->width();
    // A last button ending at 338 gives 338 + 16 = 354; one ending at 321 or less gives 0, and the
    // caller's own width applies.
    return right > DesignButtonsRight ? right + DesignMessageArea.left() : 0;
}

// The base class is not called, so without Cancel the box stays open until OK is pressed.
void Tfshowmessageandurl::reject()
{
    // Escape answers Cancel only while the box offers it.
    if (!bCancel->isHidden())
        done(mrCancel);
}

bool Tfshowmessageandurl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblurl && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        OpenLink();
        // The release counts as handled and does not reach the label; other events go on to the
        // base class.
        return true;
    }
    return TVaskForm::eventFilter(watched, event);
}

void Tfshowmessageandurl::OpenLink()
{
    OpenWebAddress(FUrl);
}

int ShowMessageAndUrl(const QString& caption, const QString& message, const QString& url, bool showcancel)
{
    const TFormLease<Tfshowmessageandurl> form;
    // Layout and button choice must be finished before ShowModal, which returns only once the box
    // is answered.
    form->setup(caption, message, url, showcancel);
    return form->ShowModal();
}
