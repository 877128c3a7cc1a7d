/*
 * Lays a report document out on a grid of pages and keeps the drawing state the objects change on
 * the way. LayoutDocument guards layoutSteps, which resets the grid, sends the objects through the
 * document drawer and then collects the pages that have content in reading order. The style
 * setters change the current state first and then pass it to the position's page. Saved states and
 * table cells are two separate stacks, each unwound from the top. Watermarks are drawn over the
 * collected pages, so that call belongs after a layout.
 */
#include "foundation/report/ReportDrawer.h"

#include "foundation/report/ReportCell.h"
#include "foundation/report/ReportCommandInterpreter.h"
#include "foundation/report/ReportDocumentObject.h"
#include "foundation/report/ReportExceptions.h"

#include <QLocale>
#include <QtDebug>

namespace {

void LogError(const QString& message)
{
    qWarning().noquote() << "Report layout error:" << message;
}

// The local static is built on first use, so a notifier can be installed without depending on the
// initialization order of other globals.
TVaskReportErrorNotifier& CurrentNotifier()
{
    static TVaskReportErrorNotifier notifier = LogError;
    return notifier;
}

// The first character of a locale format that is not part of a field.
QChar FormatSeparator(const QString& format, QChar fallback)
{
    // Letters are field codes and text between single quotes is literal, so both are skipped:
    // "dd.MM.yyyy" gives '.', while a format of letters alone gives the fallback.
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && !c.isLetter())
            return c;
    }
    return fallback;
}

QString TwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

TVaskReportErrorNotifier setReportErrorNotifier(TVaskReportErrorNotifier notifier)
{
    // The moved-from notifier is in an unspecified state until the next line assigns the new one.
    // A caller can pass the returned value back later to reinstate it.
    TVaskReportErrorNotifier previous = std::move(CurrentNotifier());
    CurrentNotifier() = std::move(notifier);
    return previous;
}

void TVaskReportDrawDocumentAtPosition::DrawDocument(const TVaskReportDocumentObjectList& list)
{
    TVaskReportCommandInterpreter interpreter(FPosition.Report);
    // Every corner starts at the same point, so the first object is placed as if after a cell of
    // no size. These are copies, so FPosition still holds the starting point after the walk.
    TVaskReportPosition position = FPosition;
    TVaskReportPosition start = FPosition;
    TVaskReportPosition topright = FPosition;
    TVaskReportPosition bottomleft = FPosition;
    TVaskReportPosition bottomright = FPosition;
    for (int i = 0; i < list.Count(); ++i)
        list.getByIndex(i)->processObject(position, start, topright, bottomleft, bottomright, interpreter);
}

TVaskReportDrawer::TVaskReportDrawer() = default;

TVaskReportDrawer::~TVaskReportDrawer()
{
    // The reading order points to pages taken from the grid, so it is emptied before the grid lets
    // them go.
    FSequentialPages.Clear();
    FPages.Clear();
}

void TVaskReportDrawer::DrawDocument(const TVaskReportDocumentObjectList& document, TVaskReportStyle& style)
{
    // The mode must be set before the walk, and it stays at drawing afterwards.
    FDrawingMode = crmDrawing;
    LayoutDocument(document, style);
}

void TVaskReportDrawer::LayoutDocument(const TVaskReportDocumentObjectList& document, TVaskReportStyle& style)
{
    QString failure;
    try {
        layoutSteps(document, style);
        return;
    } catch (const Exception& e) {
        failure = e.Message();
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = QStringLiteral("Unknown error");
    }
    // Emptied before the notifier runs, so a failed layout already shows a page count of zero
    // while the message is on display.
    FSequentialPages.Clear();
    reportLayoutError(
        QStringLiteral("Unexpected error when drawing the report: Error returned: \"%1\"").arg(failure));
}

void TVaskReportDrawer::layoutSteps(const TVaskReportDocumentObjectList& document, TVaskReportStyle& style)
{
    FSequentialPages.Clear();
    FPages.Clear();
    FStyles = &style;
    // Styles are prepared for the reference device's vertical resolution before the walk, since
    // objects look them up by index.
    style.CreateStyles(getReferenceDC().logicalDpiY());
    // Resets only the indentation; the style in force is kept.
    FCurState.Reset();

    TVaskReportPosition& position = FDocDrawer.Position();
    // The document drawer builds its command interpreter from this field, so it must be set before
    // DrawDocument.
    position.Report = this;
    position.PageX = 0;
    position.PageY = 0;
    position.Page = &activatePage(0, 0);
    position.X = 0;
    position.Y = 0;

    // Used only by the assertion below, which release builds normally compile away.
    [[maybe_unused]] const int savedStates = FSavedStates.Count();
    FDocDrawer.DrawDocument(document);
    Q_ASSERT_X(FSavedStates.Count() == savedStates, "TVaskReportDrawer::LayoutDocument",
        "every saveState must be followed by one restore or drop");

    FPages.DeactivateAll();
    // Rows come first, then columns: a grid two wide and two long is read as (0,0), (1,0), (0,1),
    // (1,1). Gaps and empty pages are left out, so a sequential index cannot be computed from the
    // grid coordinates.
    for (int y = 0; y < FPages.PagesLong(); ++y)
        for (int x = 0; x < FPages.PagesWide(); ++x) {
            TVaskReportPage* page = FPages.getPage(x, y);
            if (page != nullptr && !page->CanvasEmpty())
                FSequentialPages.Add(page);
        }
}

void TVaskReportDrawer::clearLayout()
{
    FSequentialPages.Clear();
    FPages.Clear();
}

void TVaskReportDrawer::reportLayoutError(const QString& message) const
{
    // Calling a copy keeps the function alive even if it replaces the notifier while it runs. An
    // empty notifier makes errors silent.
    const TVaskReportErrorNotifier notifier = CurrentNotifier();
    if (notifier)
        notifier(message);
}

QDateTime TVaskReportDrawer::currentDateTime() const
{
    return QDateTime::currentDateTime();
}

QString TVaskReportDrawer::ExpandLogicalFields(const QString& text) const
{
    const QLocale locale;
    const QChar dateSeparator = FormatSeparator(locale.dateFormat(QLocale::ShortFormat), QLatin1Char('/'));
    const QChar timeSeparator = FormatSeparator(locale.timeFormat(QLocale::ShortFormat), QLatin1Char(':'));
    // The clock is read once, so the date and the time agree even around midnight.
    const QDateTime now = currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    // The order is day, month, year in every locale, and only the separator varies: day 7 of month
    // 3 begins "07/03/" where the separator is a slash.
    const QString dateText = TwoDigits(date.day()) + dateSeparator + TwoDigits(date.month()) + dateSeparator
        + QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
    const QString timeText = TwoDigits(time.hour()) + timeSeparator + TwoDigits(time.minute());
    QString result = text;
    result.replace(QStringLiteral("{$DATE}"), dateText, Qt::CaseSensitive);
    result.replace(QStringLiteral("{$TIME}"), timeText, Qt::CaseSensitive);
    return result;
}

void TVaskReportDrawer::setPixPerInch(const QPaintDevice& device)
{
    FPixPerInchH = float(device.logicalDpiX());
    FPixPerInchV = float(device.logicalDpiY());
}

TVaskReportPage& TVaskReportDrawer::getOrCreatePage(int x, int y)
{
    if (TVaskReportPage* page = FPages.getPage(x, y))
        return *page;
    return FPages.addPage(x, y, CreatePage(x, y));
}

TVaskReportPage& TVaskReportDrawer::activatePage(int x, int y)
{
    TVaskReportPage& page = getOrCreatePage(x, y);
    FPages.activatePage(page, FCurState.Style());
    return page;
}

void TVaskReportDrawer::activatePage(TVaskReportPage& page)
{
    FPages.activatePage(page, FCurState.Style());
}

void TVaskReportDrawer::applyStyle(TVaskReportPosition& position)
{
    if (position.Page == nullptr)
        return;
    // The page is activated first because its brush, pen and font cannot be set while its canvas
    // is closed. Without a page the change stays in the current state and is handed over at the
    // next activation.
    activatePage(*position.Page);
    position.Page->setStyle(FCurState.Style());
}

void TVaskReportDrawer::setStyle(TVaskReportPosition& position, int styleIndex)
{
    // An index of -1 keeps the style in force, and is accepted even without a style sheet.
    if (styleIndex == -1)
        return;
    if (FStyles == nullptr)
        throw EVaskReportException(QStringLiteral("TVaskReportDrawer.setStyle: No style sheet."));
    FCurState.Style().Copy(FStyles->getStyle(styleIndex));
    applyStyle(position);
}

void TVaskReportDrawer::setTextStyle(TVaskReportPosition& position, const TVaskReportTextStyle& textStyle)
{
    FCurState.Style().TextStyle().Copy(textStyle);
    applyStyle(position);
}

void TVaskReportDrawer::setBrush(TVaskReportPosition& position, const QBrush& brush)
{
    FCurState.Style().Brush() = brush;
    applyStyle(position);
}

void TVaskReportDrawer::setPen(TVaskReportPosition& position, const QPen& pen)
{
    FCurState.Style().Pen() = pen;
    applyStyle(position);
}

void TVaskReportDrawer::setAlignment(TVaskReportPosition& position, TVaskReportAlignment alignment)
{
    FCurState.Style().TextStyle().Alignment = alignment;
    applyStyle(position);
}

void TVaskReportDrawer::setSpacings(TVaskReportPosition& position, const TVaskReportSpacings& spacings)
{
    FCurState.Style().Spacings().Copy(spacings);
    applyStyle(position);
}

void TVaskReportDrawer::setIndentationFromStyle(TVaskReportPosition& position, int styleIndex)
{
    if (FStyles == nullptr)
        throw EVaskReportException(
            QStringLiteral("TVaskReportDrawer.setIndentationFromStyle: No style sheet."));
    // This is the style's own indentation. The running indentation that the positioners build up
    // is a separate field of the state and does not change here.
    FCurState.Style().Indentations().Copy(FStyles->getStyle(styleIndex).Indentations());
    applyStyle(position);
}

void TVaskReportDrawer::setWatermarks(TVaskReportPosition& position, const TVaskReportBitmaps& bitmaps)
{
    // Watermarks are held outside the drawer state, so restoring a saved state does not bring
    // earlier ones back.
    FWatermarks.setWatermarks(bitmaps);
    if (position.Page != nullptr)
        position.Page->setWatermarks(bitmaps);
}

void TVaskReportDrawer::saveState()
{
    FSavedStates.Add(new TVaskReportDrawerState(FCurState));
}

const TVaskReportDrawerState& TVaskReportDrawer::topSavedState() const
{
    return *FSavedStates.getByIndex(FSavedStates.Count() - 1);
}

void TVaskReportDrawer::popSavedState()
{
    FSavedStates.Delete(FSavedStates.Count() - 1);
}

void TVaskReportDrawer::restoreState()
{
    // The copy must come before the pop, because the reference points into the entry that the pop
    // removes. At least one state must have been saved.
    FCurState.copy(topSavedState());
    popSavedState();
    refreshActivePage();
}

void TVaskReportDrawer::restoreDrawingState()
{
    // Brings back the style but keeps the running indentation, so indentation applied since the
    // save stays in effect.
    FCurState.copyDrawingAttrs(topSavedState());
    popSavedState();
    refreshActivePage();
}

void TVaskReportDrawer::dropState()
{
    topSavedState();
    popSavedState();
}

void TVaskReportDrawer::refreshActivePage()
{
    // No position is passed in, so the most recently used page receives the restored style. There
    // is none before the first activation.
    TVaskReportPage* page = FPages.PageCacher().MostRecent();
    if (page == nullptr)
        return;
    FPages.activatePage(*page, FCurState.Style());
    page->setStyle(FCurState.Style());
}

void TVaskReportDrawer::addTableCell(TVaskReportCell& cell)
{
    // Stores a bare pointer, so the cell must outlive its entry and be taken off again with
    // removeTableCell.
    FCurTableCells.push_back(&cell);
}

TVaskReportTableMeasurement* TVaskReportDrawer::getCurTableCell() const
{
    if (FCurTableCells.empty())
        return nullptr;
    TVaskReportTableMeasurement* table = FCurTableCells.back()->asTableCell();
    if (table == nullptr)
        throw EVaskReportException(QStringLiteral("TVaskReportDrawer.getCurTableCell: Item in stack is not a "
                                                  "TVaskReportTableCell for some reason."));
    return table;
}

void TVaskReportDrawer::removeTableCell(TVaskReportCell& cell)
{
    if (FCurTableCells.empty())
        throw ERangeError();
    // Cells leave in the reverse order of entry: with an outer and then an inner cell added,
    // removing the outer one throws until the inner one is gone.
    if (FCurTableCells.back() != &cell)
        throw EVaskReportException(QStringLiteral("TVaskReportDrawer.removeTableCell: Trying to remove a "
                                                  "table cell that is not at the top of the stack."));
    FCurTableCells.pop_back();
}

void TVaskReportDrawer::drawWatermarks()
{
    if (FDrawingMode != crmDrawing)
        return;
    // Canvases are opened and closed one page at a time. After a failed layout the list is empty
    // and nothing is drawn.
    for (int i = 0; i < FSequentialPages.Count(); ++i) {
        TVaskReportPage* page = FSequentialPages.getByIndex(i);
        page->ActivateCanvas();
        page->drawWatermark();
        page->DeactivateCanvas();
    }
}
