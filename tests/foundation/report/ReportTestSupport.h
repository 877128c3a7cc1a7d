#pragma once

// Test doubles of the report engine: a page and a drawer with fixed text
// metrics that log every drawing call, so that layouts can be checked
// exactly without depending on installed fonts.

#include "foundation/report/ReportCell.h"
#include "foundation/report/ReportDocument.h"
#include "foundation/report/ReportDocumentObject.h"
#include "foundation/report/ReportDrawer.h"
#include "foundation/report/ReportPage.h"
#include "foundation/report/ReportPageSetup.h"
#include "foundation/report/ReportStyleDefault.h"
#include "tests/support/Raised.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

// One logged drawing call.
struct DrawCall
{
    QString kind; // "Rectangle", "TextOut", "Graphic", "BitmapSection"
    int pageX;
    int pageY;
    int x;
    int y;
    int width;
    int height;
    QString text;

    bool operator==(const DrawCall&) const = default;
};

inline void PrintTo(const DrawCall& c, std::ostream* out)
{
    *out << c.kind.toStdString() << " page (" << c.pageX << "," << c.pageY << ") at " << c.x << "," << c.y
         << " " << c.width << "x" << c.height;
    if (!c.text.isEmpty())
        *out << " \"" << c.text.toStdString() << "\"";
}

// A rectangle as the draw log holds it.
inline DrawCall Rect(int column, int row, int x, int y, int width, int height)
{
    return {"Rectangle", column, row, x, y, width, height, {}};
}

// 254 dots per inch: one pixel is a tenth of a millimetre, one style unit.
constexpr int TestDpi = 254;

// A page of fixed size that logs its drawing calls. Text measures 10 pixels
// per character (a space as the drawer's SpaceWidth) and 20 high. Off-page answers are those of paper (strict
// edges) unless the page grows like a screen page.
class TestPage : public TVaskReportPage
{
public:
    TestPage(int column, int row, int width, int height, bool growing,
        const TVaskReportWatermarks& watermarks, TVaskReportMode mode, std::vector<DrawCall>* log,
        const std::function<qint64()>* clock, const int* spaceWidth = nullptr);

    const ReferenceDevice& getReferenceDC() const override { return FDevice; }
    TVaskReportPageType getPageType() const override { return FGrowing ? crptScreen : crptPrinter; }
    int remainingWidth(int x) const override;
    int remainingHeight(int y) const override;
    int percentageHeight(double percent) const override;
    int percentageWidth(double percent) const override;
    bool offPageWidth(int x, int offx) const override;
    bool offPageHeight(int y, int offy) const override;
    int getMetafileWidth() const override { return FWidth; }
    int getMetafileHeight() const override { return FHeight; }

    void Rectangle(int x, int y, int width, int height) override;
    void DrawBitmapSection(const QRect& source, const QRect& dest, const QImage& bitmap) override;
    using TVaskReportPage::DrawGraphic;
    void DrawGraphic(int x, int y, const QPicture& graphic) override;
    void TextOut(int x, int y, int width, int height, const QString& text) override;
    QSize TextSize(const QString& text) override;
    int FontHeight() override { return 20; }
    // Screen (growing) pages take window controls.
    void addControl(TVaskReportControlCell& cell) override;

    int Column() const { return FColumn; }
    int Row() const { return FRow; }
    std::vector<TVaskReportControlCell*> Controls;

protected:
    qint64 monotonicMilliseconds() const override;

private:
    void log(const QString& kind, int x, int y, int width, int height, const QString& text = QString());

    ReferenceDevice FDevice;
    int FColumn;
    int FRow;
    int FWidth;
    int FHeight;
    bool FGrowing;
    std::vector<DrawCall>* FLog;
    const std::function<qint64()>* FClock;
    const int* FSpaceWidth;
};

// A drawer of test pages, with a fixed date and time for its fields.
class TestDrawer : public TVaskReportDrawer
{
public:
    explicit TestDrawer(int pageWidth = 1000, int pageHeight = 2000, bool growing = false);

    std::unique_ptr<TVaskReportPage> CreatePage(int x, int y) override;
    const ReferenceDevice& getReferenceDC() const override { return FDevice; }
    void setOrientation(TVaskReportPosition&, QPageLayout::Orientation orientation) override
    {
        Orientations.push_back(orientation);
    }
    bool fixedRemainingWidth() const override { return false; }
    bool fixedRemainingHeight() const override { return false; }
    bool fixedPercentageWidth() const override { return false; }
    bool fixedPercentageHeight() const override { return false; }
    bool fixedPixelsPerInchH() const override { return true; }
    bool fixedPixelsPerInchV() const override { return true; }
    // Screen drawers size controls one to one here; paper takes none.
    int SizeWinControl(int size) const override { return FGrowing ? size : 0; }

    void setMode(TVaskReportMode mode) { setDrawingMode(mode); }
    // Starts a grid by hand, as a layout does, for tests of positions.
    TVaskReportPosition startAt(TVaskReportStyle& sheet);

    std::vector<DrawCall> Log;
    std::vector<QPageLayout::Orientation> Orientations;
    QDateTime Now = QDateTime(QDate(2024, 3, 7), QTime(9, 5, 41));
    // The monotonic clock of the pages: each reading advances it by ClockStep.
    qint64 ClockStep = 0;
    // The width of a space on the pages.
    int SpaceWidth = 10;

protected:
    QDateTime currentDateTime() const override { return Now; }

private:
    ReferenceDevice FDevice;
    int FPageWidth;
    int FPageHeight;
    bool FGrowing;
    qint64 FClockNow = 0;
    std::function<qint64()> FClock;
};

// A document object that runs a routine where a display object would draw.
class TestObject : public TVaskReportDocumentObject
{
public:
    using Routine = std::function<void(TVaskReportPosition& position)>;
    explicit TestObject(Routine routine)
        : FRoutine(std::move(routine))
    { }

    bool isWidthFixed(TVaskReportDrawer&) override { return true; }
    bool isHeightFixed(TVaskReportDrawer&) override { return true; }
    bool isWidthTableIndependent(TVaskReportDrawer&) override { return true; }
    bool isHeightTableIndependent(TVaskReportDrawer&) override { return true; }
    bool isWidthSpacingIndependent(TVaskReportDrawer&) override { return true; }
    bool isHeightSpacingIndependent(TVaskReportDrawer&) override { return true; }
    void drawObject(TVaskReportPosition& position, int, int, TVaskReportPosition&,
        TVaskReportCommandInterpreter&) override
    {
        FRoutine(position);
    }

private:
    Routine FRoutine;
};

// A cell of fixed size whose size with spacings is its size. It counts its
// measurements and draws a rectangle of each page piece, so that where it
// was placed shows in the draw log.
class TestCell : public TVaskReportCell
{
public:
    TestCell(int width, int height, bool allowSplitAcross = true, bool allowSplitDown = true)
        : Width(width)
        , Height(height)
        , SplitAcross(allowSplitAcross)
        , SplitDown(allowSplitDown)
    { }
    bool isWidthFixed(TVaskReportDrawer&) override { return true; }
    bool isHeightFixed(TVaskReportDrawer&) override { return true; }
    bool isWidthSpacingIndependent(TVaskReportDrawer&) override { return true; }
    bool isHeightSpacingIndependent(TVaskReportDrawer&) override { return true; }
    bool isWidthTableIndependent(TVaskReportDrawer&) override { return true; }
    bool isHeightTableIndependent(TVaskReportDrawer&) override { return true; }
    bool isSplitAcrossAllowed() override { return SplitAcross; }
    bool isSplitDownAllowed() override { return SplitDown; }
    int getWidth(TVaskReportPosition&) override
    {
        ++WidthMeasured;
        return Width;
    }
    int getHeight(TVaskReportPosition&) override { return Height; }
    int getWidthWithSpacing(TVaskReportPosition&) override { return Width; }
    int getHeightWithSpacing(TVaskReportPosition&) override { return Height; }
    void DrawPart(TVaskReportPosition& position, int, int, int width, int height) override
    {
        position.Rectangle(width, height);
    }

    int Width;
    int Height;
    bool SplitAcross;
    bool SplitDown;
    int WidthMeasured = 0;
};

// Records the layout errors the drawer reports while it lives.
class RecordedLayoutErrors
{
public:
    RecordedLayoutErrors();
    ~RecordedLayoutErrors();
    RecordedLayoutErrors(const RecordedLayoutErrors&) = delete;
    RecordedLayoutErrors& operator=(const RecordedLayoutErrors&) = delete;

    QStringList Messages;

private:
    TVaskReportErrorNotifier FPrevious;
};

// Pages of 1000 x 2000 pixels at 254 dpi (100 pixels per centimetre), with a
// grid started by hand at the default style sheet.
struct ReportGridTest : ::testing::Test
{
    TestDrawer drawer{1000, 2000};
    TVaskReportStyleDefault sheet;
    TVaskReportPosition position = drawer.startAt(sheet);

    // The position moved to (x, y) on the page at (column, row), created if need be.
    TVaskReportPosition at(int column, int row, int x, int y);
};

// A document drawn on pages of 1000 x 2000 pixels with a style sheet of the
// test's own, recording the layout errors.
template <typename Sheet> struct ReportDocumentTest : ::testing::Test
{
    RecordedLayoutErrors errors;
    TestDrawer drawer{1000, 2000};
    Sheet sheet;
    TVaskReportDocument document;

    // Draws the document afresh and expects no layout error; the draw log.
    const std::vector<DrawCall>& drawLog()
    {
        drawer.Log.clear();
        drawer.DrawDocument(document, sheet);
        EXPECT_TRUE(errors.Messages.isEmpty()) << errors.Messages.join("\n").toStdString();
        return drawer.Log;
    }
};

// A style sheet of one style: Arial 10, no spacings.
class OneFontSheet : public TVaskReportStyle
{
public:
    int getStyleCount() const override { return 1; }
    void CreateStyles(int pixperinch) override
    {
        TVaskReportStyle::CreateStyles(pixperinch);
        AddStyles(1);
        setFont(0, QStringLiteral("Arial"), 10, {}, 1, craLeft, Qt::black);
    }
};

// A page setup of these margins, in these units.
inline TVaskReportPageSetup Margins(
    int left, int top, int right, int bottom, TPageMeasureUnits units = pmInches)
{
    TVaskReportPageSetup setup;
    setup.MarginLeft = left;
    setup.MarginTop = top;
    setup.MarginRight = right;
    setup.MarginBottom = bottom;
    setup.Units = units;
    return setup;
}
