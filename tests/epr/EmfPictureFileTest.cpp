#include "epr/EmfPictureFile.h"
#include "epr/EmfPaintDevice.h"

#include "foundation/core/Exceptions.h"
#include "foundation/report/ReferenceDevice.h"
#include "foundation/report/ReportPicture.h"
#include "reports/TarvoScreenReportGenerator.h"
#include "tests/epr/EmfFileReader.h"
#include "tests/support/AnalysedRecord.h"
#include "tests/support/TempFolder.h"

#include <emf2svg.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <cstdlib>
#include <functional>
#include <numeric>
#include <optional>

namespace {

enum : uint32_t {
    Polyline = 4,
    SaveDC = 33,
    RestoreDC = 34,
    IntersectClipRect = 30,
    CreateBrushIndirect = 39,
    StretchDIBits = 81,
    ExtCreateFontIndirectW = 82,
    ExtTextOutW = 84,
    Polyline16 = 87,
    ExtCreatePen = 95,
    AlphaBlend = 114,
};

// The metafile read back by libemf2svg, an independent reader: the SVG, or
// none when it refuses the file.
std::optional<QString> ConvertedToSvg(QByteArray emf)
{
    char nameSpace[] = "";
    generatorOptions options{};
    options.nameSpace = nameSpace;
    options.svgDelimiter = true;
    char* svg = nullptr;
    size_t length = 0;
    const int converted = emf2svg(emf.data(), size_t(emf.size()), &svg, &length, &options);
    std::optional<QString> result;
    if (converted != 0 && svg != nullptr)
        result = QString::fromUtf8(svg, qsizetype(length));
    std::free(svg);
    return result;
}

QByteArray ReadWhole(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a painter draws on a metafile page of 500 by 400 pixels at 96 dpi.
QByteArray Painted(const std::function<void(QPainter&)>& draw)
{
    TEmfPaintDevice page(500, 400, 96);
    {
        QPainter painter(&page);
        draw(painter);
    }
    return page.Metafile();
}

// The points of a 16-bit or 32-bit polyline record.
QPolygon PolylinePoints(const TEmfRecord& record)
{
    QPolygon points;
    const uint32_t count = record.u32(24);
    for (uint32_t i = 0; i < count; ++i) {
        if (record.type == Polyline16)
            points << QPoint(int16_t(record.u16(28 + 4 * i)), int16_t(record.u16(30 + 4 * i)));
        else
            points << QPoint(record.i32(28 + 8 * i), record.i32(32 + 8 * i));
    }
    return points;
}

std::vector<uint32_t> Types(const TEmfFile& file)
{
    std::vector<uint32_t> types;
    for (const TEmfRecord& record : file.records)
        types.push_back(record.type);
    return types;
}

} // namespace

// Every page of the screen report, written as the EPR stores it, is a sound
// metafile that an independent reader converts, with its heading and lines.
TEST(EmfPictureFile, ScreenReportPagesAreReadBackWithTheirHeadingsAndLines)
{
    TAnalysedRecord fixture;
    const ReferenceDevice device(96, 96, 1000, 1000);
    TTarvoScreenReportGenerator generator;
    generator.UpdateReport(fixture.record, *fixture.analysis, nullptr, 96, device, false);
    generator.Draw();
    struct TPage
    {
        const TVaskReportPicture* picture;
        QString heading;
    };
    const TPage pages[] = {
        {generator.MaxMinMeanMetafile(), QStringLiteral("Opinions And Comments")},
        {generator.HourlyMetafile(), QStringLiteral("Average Hour for Rest and Work days")},
        {generator.HourlyFromWakeMetafile(),
            QStringLiteral("Average Hour from Waking for Rest and Work days")},
        {generator.ShiftTrendsMetafile(), QStringLiteral("Mean day of period")},
        {generator.ConclusionsMetafile(), QStringLiteral("Patient Details")},
    };
    const TempFolder folder;
    // An open path: a line drawn with no fill.
    const QRegularExpression line(QStringLiteral("<path d=\"M [^\"Z]* L [^\"Z]*\"[^>]* fill=\"none\""));
    for (const TPage& page : pages) {
        SCOPED_TRACE(page.heading.toStdString());
        ASSERT_NE(page.picture, nullptr);
        const QString fileName = folder.File(QStringLiteral("R12345page.emf"));
        SavePictureAsEmf(*page.picture, fileName);
        const QByteArray bytes = ReadWhole(fileName);
        const TEmfFile file = ReadEmf(bytes);
        EXPECT_EQ(file.faults.join(QLatin1Char('\n')).toStdString(), "");
        ASSERT_FALSE(file.records.empty());
        EXPECT_EQ(file.Header().corners(8),
            QRect(0, 0, page.picture->pictureWidth(), page.picture->pictureHeight()));
        EXPECT_FALSE(file.All(Polyline16).empty());
        const std::optional<QString> svg = ConvertedToSvg(bytes);
        ASSERT_TRUE(svg.has_value());
        EXPECT_TRUE(svg->contains(page.heading));
        EXPECT_TRUE(line.match(*svg).hasMatch());
    }
}

// The header describes the page at 96 dpi: its pixels, its size in 0.01 mm
// (500 px = 5.2083 in = 13229 hundredths of a millimetre, inclusive to
// 13228), and the reference device in pixels, millimetres and micrometres.
TEST(EmfPaintDevice, HeaderDescribesThePageAt96Dpi)
{
    const TEmfFile file = ReadEmf(Painted([](QPainter&) {}));
    EXPECT_EQ(file.faults.join(QLatin1Char('\n')).toStdString(), "");
    const TEmfRecord& header = file.Header();
    EXPECT_EQ(header.corners(8), QRect(QPoint(0, 0), QPoint(499, 399)));
    EXPECT_EQ(header.corners(24), QRect(QPoint(0, 0), QPoint(13228, 10582)));
    EXPECT_EQ(header.u32(44), 0x10000U);
    EXPECT_EQ(header.i32(72), 500);
    EXPECT_EQ(header.i32(76), 400);
    EXPECT_EQ(header.i32(80), 132);
    EXPECT_EQ(header.i32(84), 106);
    EXPECT_EQ(header.i32(100), 132292);
    EXPECT_EQ(header.i32(104), 105833);
}

// Coordinates are mapped through the painter's transformation and written in
// 16 bits while they fit, in 32 bits beyond.
TEST(EmfPaintDevice, LinesTakeTheTransformationAndWidenBeyondSixteenBits)
{
    const TEmfFile file = ReadEmf(Painted([](QPainter& painter) {
        painter.translate(10, 20);
        painter.drawLine(0, 0, 30, 40);
        painter.drawLine(0, 0, 40000, 0);
    }));
    EXPECT_EQ(file.faults.join(QLatin1Char('\n')).toStdString(), "");
    const auto small = file.All(Polyline16);
    const auto wide = file.All(Polyline);
    ASSERT_EQ(small.size(), 1U);
    ASSERT_EQ(wide.size(), 1U);
    EXPECT_EQ(PolylinePoints(*small[0]), QPolygon({QPoint(10, 20), QPoint(40, 60)}));
    EXPECT_EQ(small[0]->corners(8), QRect(QPoint(10, 20), QPoint(40, 60)));
    EXPECT_EQ(PolylinePoints(*wide[0]), QPolygon({QPoint(10, 20), QPoint(40010, 20)}));
}

// Text turned a quarter anticlockwise (the axis titles of the graphs) keeps
// its words, face, size and weight, turned by the font's escapement.
TEST(EmfPaintDevice, RotatedTextKeepsItsWordsAndFont)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    font.setBold(true);
    const QString words = QStringLiteral("PEF (L/Min) \u00b5");
    const QByteArray bytes = Painted([&](QPainter& painter) {
        painter.setFont(font);
        painter.translate(40, 300);
        painter.rotate(-90);
        painter.drawText(QPointF(0, 0), words);
    });
    const TEmfFile file = ReadEmf(bytes);
    EXPECT_EQ(file.faults.join(QLatin1Char('\n')).toStdString(), "");
    const auto fonts = file.All(ExtCreateFontIndirectW);
    const auto texts = file.All(ExtTextOutW);
    ASSERT_EQ(fonts.size(), 1U);
    ASSERT_EQ(texts.size(), 1U);
    EXPECT_EQ(fonts[0]->i32(12), -16); // height of the characters
    EXPECT_EQ(fonts[0]->i32(20), 900); // escapement, tenths of a degree
    EXPECT_EQ(fonts[0]->i32(28), 700); // bold
    EXPECT_EQ(EmfFaceName(*fonts[0]), QStringLiteral("Arial"));
    EXPECT_EQ(EmfText(*texts[0]), words);
    EXPECT_EQ(texts[0]->i32(36), 40); // the baseline's start
    EXPECT_EQ(texts[0]->i32(40), 300);
    // The advances add up to the line's width on this device.
    int advances = 0;
    for (qsizetype i = 0; i < words.size(); ++i)
        advances += texts[0]->i32(texts[0]->u32(72) + 4 * i);
    const TEmfPaintDevice page(500, 400, 96);
    EXPECT_NEAR(advances, QFontMetricsF(font, &page).horizontalAdvance(words), 1.0);

    const std::optional<QString> svg = ConvertedToSvg(bytes);
    ASSERT_TRUE(svg.has_value());
    EXPECT_TRUE(svg->contains(words));
    EXPECT_TRUE(svg->contains(QStringLiteral("rotate(-90")));
}

// An image with transparency (the watermark's mask) is alpha-blended with
// premultiplied pixels; an opaque one is copied. Rows are stored bottom-up.
TEST(EmfPaintDevice, ImagesWithAlphaAreBlendedAndOpaqueOnesCopied)
{
    QImage mask(4, 2, QImage::Format_ARGB32);
    for (int x = 0; x < 4; ++x) {
        mask.setPixel(x, 0, x < 2 ? qRgba(255, 0, 0, 255) : qRgba(0, 0, 255, 128));
        mask.setPixel(x, 1, qRgba(0, 255, 0, 255));
    }
    QImage opaque(2, 1, QImage::Format_RGB32);
    opaque.fill(qRgb(0x11, 0x22, 0x33));
    const QByteArray bytes = Painted([&](QPainter& painter) {
        painter.drawImage(QRect(10, 10, 8, 4), mask);
        painter.drawImage(QPoint(100, 50), opaque);
    });
    const TEmfFile file = ReadEmf(bytes);
    EXPECT_EQ(file.faults.join(QLatin1Char('\n')).toStdString(), "");
    const auto blended = file.All(AlphaBlend);
    const auto copied = file.All(StretchDIBits);
    ASSERT_EQ(blended.size(), 1U);
    ASSERT_EQ(copied.size(), 1U);

    const TEmfRecord& blend = *blended[0];
    EXPECT_EQ(QRect(blend.i32(24), blend.i32(28), blend.i32(32), blend.i32(36)), QRect(10, 10, 8, 4));
    EXPECT_EQ(blend.u32(40), 0x01FF0000U); // source over, constant alpha 255, per-pixel alpha
    const uint32_t bitmap = blend.u32(84);
    EXPECT_EQ(blend.i32(bitmap + 4), 4);
    EXPECT_EQ(blend.i32(bitmap + 8), 2);
    EXPECT_EQ(blend.u16(bitmap + 14), 32);
    const uint32_t bits = blend.u32(92);
    EXPECT_EQ(blend.u32(bits), 0xFF00FF00U); // bottom row first: green
    EXPECT_EQ(blend.u32(bits + 16), 0xFFFF0000U); // then red
    EXPECT_EQ(blend.u32(bits + 24), 0x80000080U); // and half-transparent blue, premultiplied

    const TEmfRecord& copy = *copied[0];
    EXPECT_EQ(QPoint(copy.i32(24), copy.i32(28)), QPoint(100, 50));
    EXPECT_EQ(QSize(copy.i32(72), copy.i32(76)), QSize(2, 1));
    EXPECT_EQ(copy.u32(68), 0x00CC0020U); // copy the source
    EXPECT_EQ(copy.u32(copy.u32(56)) & 0xFFFFFF, 0x112233U);

    const std::optional<QString> svg = ConvertedToSvg(bytes);
    ASSERT_TRUE(svg.has_value());
    EXPECT_EQ(svg->count(QStringLiteral("<image")), 2);
}

// A clip is written in a saved state, restored when the clip goes; what is
// drawn meanwhile creates and deletes objects without deleting one that a
// saved state still holds.
TEST(EmfPaintDevice, ClipsAreSavedStatesRestoredWhenTheClipGoes)
{
    const TEmfFile file = ReadEmf(Painted([](QPainter& painter) {
        painter.setPen(Qt::red);
        painter.drawLine(0, 0, 5, 5);
        painter.save();
        painter.setClipRect(QRect(10, 20, 30, 40));
        painter.setClipRect(QRect(0, 30, 25, 100), Qt::IntersectClip);
        painter.setPen(QPen(Qt::blue, 2));
        painter.setBrush(Qt::green);
        painter.drawRect(0, 0, 100, 100);
        painter.restore();
        painter.drawLine(200, 200, 300, 300);
    }));
    EXPECT_EQ(file.faults.join(QLatin1Char('\n')).toStdString(), "");
    const auto clips = file.All(IntersectClipRect);
    ASSERT_FALSE(clips.empty());
    // The second clip narrows the first: x 10 to 25, y 30 to 60, right and
    // bottom excluded.
    EXPECT_EQ(clips.back()->corners(8), QRect(QPoint(10, 30), QPoint(25, 60)));
    const std::vector<uint32_t> types = Types(file);
    const auto saved = std::count(types.begin(), types.end(), SaveDC);
    EXPECT_EQ(saved, std::count(types.begin(), types.end(), RestoreDC));
    // The line after the restore is drawn outside any clip.
    const auto lastRestore = std::find(types.rbegin(), types.rend(), RestoreDC);
    const auto lastLine = std::find(types.rbegin(), types.rend(), Polyline16);
    EXPECT_LT(lastLine - types.rbegin(), lastRestore - types.rbegin());
}

// Pens keep style, caps, joins, width and colour (a width grows with the
// transformation unless the pen is cosmetic); hatched brushes keep their
// hatch.
TEST(EmfPaintDevice, PensAndBrushesKeepTheirLook)
{
    struct TPenCase
    {
        QPen pen;
        double scale;
        uint32_t style;
        uint32_t width;
        uint32_t color;
    };
    const TPenCase cases[] = {
        // geometric | dash | flat cap | miter join
        {QPen(QColor(0x12, 0x34, 0x56), 3, Qt::DashLine, Qt::FlatCap, Qt::MiterJoin), 1, 0x12201, 3,
            0x563412},
        // geometric | dot | square cap | bevel join, twice as wide under the scale
        {QPen(Qt::red, 2, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin), 2, 0x11102, 4, 0x0000FF},
        // a cosmetic pen of width 0 draws one pixel, whatever the scale
        {QPen(Qt::black, 0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin), 3, 0x10000, 1, 0x000000},
    };
    for (const TPenCase& one : cases) {
        const TEmfFile file = ReadEmf(Painted([&](QPainter& painter) {
            painter.scale(one.scale, one.scale);
            painter.setPen(one.pen);
            painter.setBrush(QBrush(QColor(0xAB, 0xCD, 0xEF), Qt::BDiagPattern));
            painter.drawRect(1, 1, 10, 10);
        }));
        EXPECT_EQ(file.faults.join(QLatin1Char('\n')).toStdString(), "");
        const auto pens = file.All(ExtCreatePen);
        const auto brushes = file.All(CreateBrushIndirect);
        ASSERT_EQ(pens.size(), 1U);
        ASSERT_EQ(brushes.size(), 1U);
        EXPECT_EQ(pens[0]->u32(28), one.style);
        EXPECT_EQ(pens[0]->u32(32), one.width);
        EXPECT_EQ(pens[0]->u32(40), one.color);
        EXPECT_EQ(brushes[0]->u32(12), 2U); // hatched
        EXPECT_EQ(brushes[0]->u32(16), 0xEFCDABU);
        EXPECT_EQ(brushes[0]->u32(20), 3U); // rising diagonals
    }
}

TEST(EmfPictureFile, AnUnwritableFileRaisesWithItsNameAndTheReason)
{
    const TempFolder folder;
    const QString fileName = folder.File(QStringLiteral("missing/R1.emf"));
    const TVaskReportPicture picture(96, 96, 10, 10);
    try {
        SavePictureAsEmf(picture, fileName);
        FAIL() << "no error";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.Message(),
            QStringLiteral("Cannot create file \"%1\". No such file or directory")
                .arg(QDir::toNativeSeparators(fileName)));
    }
    EXPECT_FALSE(QFile::exists(fileName));
}
