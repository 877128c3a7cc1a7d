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

namespace {

// The designed client area and message area, from which every layout starts.
constexpr QSize DesignClientSize(351, 221);
constexpr QRect DesignMessageArea(16, 16, 305, 113);
constexpr int DesignLinkTop = 144;
constexpr int MinimumMessageWidth = 300;
constexpr int Gap = 15;

// Qt breaks lines at line feeds; a carriage return before one would show as a mark.
QString DisplayText(QString text)
{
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
    sbmessage->setWidgetResizable(false);
    sbmessage->setWidget(pmessage);
    lmessage->setWordWrap(true);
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
    lblurl->installEventFilter(this);

    OK->setDefault(true);
    OK->setAutoDefault(true);
    bCancel->setAutoDefault(false);
    bconnectionchecker->setAutoDefault(false);
    connect(OK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(bCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(bconnectionchecker, &QPushButton::clicked, this, [] { RunGuarded(ShowConnectionChecker); });
    initialise();
}

void Tfshowmessageandurl::initialise()
{
    MessageWidth2HeightDesiredRatio = 4.0f;
    sbmessage->setGeometry(DesignMessageArea);
    sbmessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sbmessage->verticalScrollBar()->setValue(0);
    lblurl->setGeometry(DesignMessageArea.left(), DesignLinkTop, DesignMessageArea.width(), 13);
    OK->setGeometry(16, 180, 75, 25);
    bCancel->setGeometry(97, 180, 75, 25);
    bconnectionchecker->setGeometry(178, 180, 143, 25);
    setFixedSize(DesignClientSize);
}

void Tfshowmessageandurl::setup(
    const QString& frmtitle, const QString& msg, const QString& url, bool showcancel)
{
    setWindowTitle(frmtitle);
    FUrl = url;
    QString link = url;
    if (const qsizetype underscore = link.indexOf(QLatin1Char('_')); underscore >= 0)
        link[underscore] = QLatin1Char(' ');
    LayoutFor(DisplayText(msg), link);
    lblurl->setText(link);
    lmessage->setText(DisplayText(msg));
    bCancel->setVisible(showcancel);
    bconnectionchecker->setVisible(
        msg == CannotCommunicateWithServerMessage() && ConnectionCheckerRegistered());
}

void Tfshowmessageandurl::LayoutFor(const QString& msg, const QString& link)
{
    const QFontMetrics metrics(pmessage->font());
    const auto measure = [&metrics](const QString& text, int width) {
        return metrics.boundingRect(QRect(0, 0, width, 1000000), Qt::TextWordWrap, text);
    };
    const QScreen* display = screen() ? screen() : QGuiApplication::primaryScreen();
    const QSize screenSize = display->geometry().size();
    const int maxW = int(screenSize.width() * 0.8);
    const int maxH = int(screenSize.height() * 0.8);

    const QRect area = sbmessage->geometry();
    const int margin = area.left();
    const int roomBelow = height() - (area.top() + area.height());

    const int h = measure(msg, MinimumMessageWidth).height() + 2;
    int width = int(std::sqrt(double(h) * MinimumMessageWidth * MessageWidth2HeightDesiredRatio));
    if (width + area.left() + margin > maxW)
        width = maxW - area.left() - margin;
    int areaWidth = MinimumMessageWidth;
    int areaHeight = h;
    if (width > MinimumMessageWidth) {
        width = std::min(width, screenSize.width() - area.left() - margin);
        const QRect measured = measure(msg, width);
        areaWidth = measured.width() <= MinimumMessageWidth ? MinimumMessageWidth : width;
        areaHeight = measured.height() + 2;
    }
    areaHeight += OK->height();

    pmessage->resize(areaWidth, areaHeight);
    lmessage->setGeometry(0, 0, areaWidth, areaHeight);
    sbmessage->verticalScrollBar()->setValue(0);
    if (area.top() + areaHeight + roomBelow > maxH) {
        areaHeight = maxH - area.top() - roomBelow;
        sbmessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Room for the scroll bar, so it hides none of the message; where that
        // would take the box past four fifths of the screen, the message wraps
        // narrower instead.
        const int bar = sbmessage->style()->pixelMetric(
            QStyle::PM_ScrollBarExtent, nullptr, sbmessage->verticalScrollBar());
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
    const int linkHeight = measure(link, pmessage->width()).height() + 2;

    const int linkTop = area.top() + areaHeight + Gap;
    lblurl->setGeometry(lblurl->x(), linkTop, pmessage->width(), linkHeight);
    const int buttonTop = linkTop + linkHeight + Gap;
    for (QPushButton* button : {OK, bCancel, bconnectionchecker})
        button->move(button->x(), buttonTop);
    setFixedSize(area.left() + areaWidth + margin, buttonTop + OK->height() + Gap);
}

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
    form->setup(caption, message, url, showcancel);
    return form->ShowModal();
}
