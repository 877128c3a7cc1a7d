/*
 * Unpacks entries of an .xlsx archive with minizip and parses them with pugixml. The constructor
 * reads the parts that the sheets share and keeps them as lists; Cells then parses one sheet and
 * looks up its string and style indexes in those lists, so their order must stay that of the XML.
 * Entry opens and closes the archive on each call, so no handle is kept between calls.
 */
#include "tests/session/XlsxReadBack.h"

#include <QFile>

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <unzip.h>

#include <map>

namespace {

pugi::xml_document Parse(const QByteArray& bytes)
{
    pugi::xml_document document;
    // Empty bytes, as Entry gives for a missing entry, do not load as a document, so a missing
    // part fails the test here.
    EXPECT_TRUE(document.load_buffer(bytes.constData(), size_t(bytes.size())));
    return document;
}

QString Text(const pugi::xml_node& node)
{
    return QString::fromUtf8(node.text().get());
}

// The built-in number formats a workbook may name without defining them.
QString BuiltInFormat(int id)
{
    return id == 0 ? QStringLiteral("General") : QStringLiteral("built-in %1").arg(id);
}

} // namespace

TXlsxReadBack::TXlsxReadBack(const QString& fileName)
    : FFileName(fileName)
{
    const pugi::xml_document workbook = Parse(Entry("xl/workbook.xml"));
    for (const pugi::xml_node sheet : workbook.child("workbook").child("sheets").children("sheet"))
        FSheetNames << QString::fromUtf8(sheet.attribute("name").value());

    const QByteArray strings = Entry("xl/sharedStrings.xml");
    // A workbook without shared strings may leave this part out, so it must not reach Parse, which
    // would fail the test.
    if (!strings.isEmpty()) {
        const pugi::xml_document shared = Parse(strings);
        for (const pugi::xml_node si : shared.child("sst").children("si"))
            FSharedStrings << Text(si.child("t"));
    }

    const pugi::xml_document styles = Parse(Entry("xl/styles.xml"));
    std::map<int, QString> formats;
    for (const pugi::xml_node f : styles.child("styleSheet").child("numFmts").children("numFmt"))
        formats[f.attribute("numFmtId").as_int()] = QString::fromUtf8(f.attribute("formatCode").value());
    for (const pugi::xml_node xf : styles.child("styleSheet").child("cellXfs").children("xf")) {
        const int id = xf.attribute("numFmtId").as_int();
        // One item for each xf, in order, as a cell's style is an index into this list. A format
        // defined in the workbook wins; without one, id 0 gives "General" and id 14 "built-in 14".
        FCellFormats << (formats.count(id) ? formats[id] : BuiltInFormat(id));
    }
}

QByteArray TXlsxReadBack::Entry(const QString& name) const
{
    unzFile zip = unzOpen64(QFile::encodeName(FFileName).constData());
    if (!zip) {
        ADD_FAILURE() << "not a zip archive: " << FFileName.toStdString();
        return {};
    }
    QByteArray bytes;
    if (unzLocateFile(zip, name.toUtf8().constData(), 1) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        char buffer[8192];
        int read = 0;
        // Zero ends the entry and a negative count is an error; both leave the loop, and the check
        // after it tells them apart.
        while ((read = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
            bytes.append(buffer, read);
        EXPECT_EQ(read, 0) << "could not inflate " << name.toStdString();
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    return bytes;
}

std::map<QString, TXlsxCell> TXlsxReadBack::Cells(int sheet) const
{
    std::map<QString, TXlsxCell> cells;
    const pugi::xml_document document = Parse(Entry(QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet)));
    for (const pugi::xml_node row : document.child("worksheet").child("sheetData").children("row"))
        for (const pugi::xml_node c : row.children("c")) {
            TXlsxCell cell;
            cell.Type = QString::fromUtf8(c.attribute("t").value());
            cell.HasFormula = bool(c.child("f"));
            cell.Value = Text(c.child("v"));
            // The stored value is an index from 0 here: a 3 gives the fourth shared string.
            if (cell.Type == QLatin1String("s"))
                cell.Value = FSharedStrings.value(cell.Value.toInt());
            else if (cell.Type == QLatin1String("inlineStr"))
                cell.Value = Text(c.child("is").child("t"));
            cell.NumberFormat = FCellFormats.value(c.attribute("s").as_int(), QStringLiteral("General"));
            cells[QString::fromUtf8(c.attribute("r").value())] = cell;
        }
    return cells;
}
