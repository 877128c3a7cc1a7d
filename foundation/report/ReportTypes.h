#pragma once

#include <QFlags>
#include <QImage>
#include <QList>

// Enumerations shared across the report engine.

// How a text is aligned within its cell.
enum TVaskReportAlignment { craLeft, craRight, craCenter, craJustify };

// Options of a style for cells inside a table.
enum TVaskReportTableCellOption {
    tcoExcludeStyle = 0x01,
    tcoFillRowH = 0x02,
    tcoFillColW = 0x04,
    tcoPaintAll = 0x08,
    tcoPaintCell = 0x10,
    tcoPaintCellSpacings = 0x20,
    tcoClearBrush = 0x40,
};
Q_DECLARE_FLAGS(TVaskReportTableCellOptions, TVaskReportTableCellOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TVaskReportTableCellOptions)

// How a size value is to be read (pixels, hundredths of a centimetre,
// percentages of the page, the remaining room, a table, or the style).
enum TVaskReportNNSMeasurementType : int {
    cmtPxls,
    cmtMM10,
    cmtPcnt,
    cmtRmg,
    cmtTbl,
    cmtTblPageRmg,
    cmtStyle,
    cmtTblRmg,
};

// Whether a layout only measures or also draws.
enum TVaskReportMode { crmMeasuring, crmDrawing };

// The life cycle of a page's picture and canvas.
enum TVaskReportPageMode { crpmMetafileNil, crpmCanvasActive, crpmCanvasInactive };

enum TVaskReportPageType { crptPrinter, crptScreen };

// Font styles of a report text style.
enum TFontStyle { fsBold = 0x1, fsItalic = 0x2, fsUnderline = 0x4, fsStrikeOut = 0x8 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFontStyles)

// The page flags of a spacings record.
enum TVaskReportSpacingFlag {
    spfApplyPageLeft = 0x1,
    spfApplyPageTop = 0x2,
    spfStrictPageRight = 0x4,
    spfStrictPageDown = 0x8,
};
Q_DECLARE_FLAGS(TVaskReportSpacingFlags, TVaskReportSpacingFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TVaskReportSpacingFlags)

// Which of an indentation record's offsets apply.
enum TVaskReportIndentationUse { ciuLeft = 0x1, ciuTop = 0x2 };
Q_DECLARE_FLAGS(TVaskReportIndentationUses, TVaskReportIndentationUse)
Q_DECLARE_OPERATORS_FOR_FLAGS(TVaskReportIndentationUses)

// Bitmaps handed to watermark commands and pages. QImage shares its pixels,
// so the list refers to the builder's bitmaps without copying them.
using TVaskReportBitmaps = QList<QImage>;
