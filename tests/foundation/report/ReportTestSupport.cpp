/*
 * Fakes the output side of the report engine for tests, so that layouts can be compared as plain
 * numbers. The drawer creates pages that hold pointers to its log, clock and space width; all its
 * pages therefore write to one log in call order, and a changed space width applies to pages
 * already made. Page overrides call the base class first and log only while drawing. Error
 * messages are captured separately, through the process's report error notifier.
 */
#include "ReportTestSupport.h"

#include "foundation/core/RealNumbers.h"

TestPage::TestPage(int column, int row, int width, int height, bool growing,
    const TVaskReportWatermarks& watermarks, TVaskReportMode mode, std::vector<DrawCall>* log,
    const std::function<qint64()>* clock, const int* spaceWidth)
    : TVaskReportPage(watermarks, mode)
    , FDevice(TestDpi, TestDpi, width, height)
    , FColumn(column)
    , FRow(row)
    , FWidth(width)
    , FHeight(height)
    , FGrowing(growing)
    , FLog(log)
    , FClock(clock)
    , FSpaceWidth(spaceWidth)
{ }

int TestPage::remainingWidth(int x) const
{
    // Past the edge, a growing page has 0 left while paper goes negative: x = 1200 on a width of
    // 1000 gives 0 or -200.
    return FGrowing ? std::max(0, FWidth - x) : FWidth - x;
}

int TestPage::remainingHeight(int y) const
{
    return FGrowing ? std::max(0, FHeight - y) : FHeight - y;
}

int TestPage::percentageHeight(double percent) const
{
    // The argument is a fraction, not a number out of 100: 0.5 of a height of 2000 gives 1000.
    return int(Round(FHeight * Extended(percent)));
}

int TestPage::percentageWidth(double percent) const
{
    return int(Round(FWidth * Extended(percent)));
}

bool TestPage::offPageWidth(int x, int offx) const
{
    // The edge itself still counts as on the page: with a width of 1000, a sum of 1000 fits and
    // 1001 does not.
    return !FGrowing && (x + offx > FWidth || x + offx < 0);
}

bool TestPage::offPageHeight(int y, int offy) const
{
    return !FGrowing && (y + offy > FHeight || y + offy < 0);
}

void TestPage::log(const QString& kind, int x, int y, int width, int height, const QString& text)
{
    if (FLog != nullptr)
        FLog->push_back({kind, FColumn, FRow, x, y, width, height, text});
}

void TestPage::Rectangle(int x, int y, int width, int height)
{
    TVaskReportPage::Rectangle(x, y, width, height);
    if (isDrawing())
        log(QStringLiteral("Rectangle"), x, y, width, height);
}

void TestPage::DrawBitmapSection(const QRect& source, const QRect& dest, const QImage& bitmap)
{
    TVaskReportPage::DrawBitmapSection(source, dest, bitmap);
    if (isDrawing())
        log(QStringLiteral("BitmapSection"), dest.x(), dest.y(), dest.width(), dest.height());
}

void TestPage::TextOut(int x, int y, int width, int height, const QString& text)
{
    TVaskReportPage::TextOut(x, y, width, height, text);
    if (isDrawing())
        log(QStringLiteral("TextOut"), x, y, width, height, text);
}

void TestPage::addControl(TVaskReportControlCell& cell)
{
    // On paper the base class handles the cell first, so if it throws, the cell is not recorded.
    if (!FGrowing)
        TVaskReportPage::addControl(cell);
    Controls.push_back(&cell);
}

void TestPage::DrawGraphic(int x, int y, const QPicture& graphic)
{
    TVaskReportPage::DrawGraphic(x, y, graphic);
    if (isDrawing())
        log(QStringLiteral("Graphic"), x, y, graphic.boundingRect().width(), graphic.boundingRect().height());
}

QSize TestPage::TextSize(const QString& text)
{
    Canvas("TextSize");
    const int spaces = int(text.count(QLatin1Char(' ')));
    const int space = FSpaceWidth != nullptr ? *FSpaceWidth : 10;
    // With a space width of 4, "a b" measures 10 * 2 + 4 = 24.
    return QSize(10 * (int(text.size()) - spaces) + space * spaces, 20);
}

qint64 TestPage::monotonicMilliseconds() const
{
    return FClock != nullptr && *FClock ? (*FClock)() : TVaskReportPage::monotonicMilliseconds();
}

// The clock captures this drawer, so it must stay in place while its pages are in use. With a step
// of 5 the readings are 5, 10, 15.
TestDrawer::TestDrawer(int pageWidth, int pageHeight, bool growing)
    : FDevice(TestDpi, TestDpi, pageWidth, pageHeight)
    , FPageWidth(pageWidth)
    , FPageHeight(pageHeight)
    , FGrowing(growing)
    , FClock([this] { return FClockNow += ClockStep; })
{ }

std::unique_ptr<TVaskReportPage> TestDrawer::CreatePage(int x, int y)
{
    return std::make_unique<TestPage>(
        x, y, FPageWidth, FPageHeight, FGrowing, Watermarks(), DrawingMode(), &Log, &FClock, &SpaceWidth);
}

TVaskReportPosition TestDrawer::startAt(TVaskReportStyle& sheet)
{
    // The log is kept; only the grid starts anew.
    PageGrid().Clear();
    setStyles(&sheet);
    sheet.CreateStyles(TestDpi);
    TVaskReportPosition position;
    position.Report = this;
    position.Page = &activatePage(0, 0);
    return position;
}

RecordedLayoutErrors::RecordedLayoutErrors()
    : FPrevious(setReportErrorNotifier([this](const QString& message) { Messages.append(message); }))
{ }

RecordedLayoutErrors::~RecordedLayoutErrors()
{
    // Nested recorders must end in reverse order, or a notifier pointing to a dead recorder is put
    // back.
    setReportErrorNotifier(std::move(FPrevious));
}

TVaskReportPosition ReportGridTest::at(int column, int row, int x, int y)
{
    // Works on a copy, so the fixture's own position stays where it was.
    TVaskReportPosition p = position;
    p.PageX = column;
    p.PageY = row;
    p.Page = &drawer.getOrCreatePage(column, row);
    p.X = x;
    p.Y = y;
    return p;
}
