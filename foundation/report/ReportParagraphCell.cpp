/*
 * Wraps a paragraph into positioned pieces of text when its height is measured, and later writes
 * those pieces out. prepareLayout has to come first, since it expands the text and discards the
 * old measurements; getHeight then lays the lines out, and Draw writes and forgets them. Layout
 * walks the caller's position down the lines and pages like a cursor and puts it back at the end.
 * The words and the size of a space are measured once per preparation and shared by wrapping and
 * by the shrinking variant's width.
 */
#include "foundation/report/ReportParagraphCell.h"

#include "foundation/core/CheckedInt.h"
#include "foundation/core/PlatformStringList.h"
#include "foundation/core/RealNumbers.h"
#include "foundation/core/StringRoutines.h"
#include "foundation/report/ReportDrawer.h"

#include <algorithm>

namespace {

const TVaskReportTextStyle& CurrentTextStyle(const TVaskReportPosition& position)
{
    return position.Report->State().Style().TextStyle();
}

} // namespace

bool TVaskReportParagraphCell::isWidthFixed(TVaskReportDrawer& drawer)
{
    return isFixedType(drawer, FWidthType);
}

bool TVaskReportParagraphCell::isHeightFixed(TVaskReportDrawer&)
{
    return false;
}

bool TVaskReportParagraphCell::isWidthSpacingIndependent(TVaskReportDrawer& drawer)
{
    return isSpacingIndependentWidthType(drawer, FWidthType);
}

bool TVaskReportParagraphCell::isHeightSpacingIndependent(TVaskReportDrawer& drawer)
{
    return isSpacingIndependentHeightType(drawer, FWidthType);
}

bool TVaskReportParagraphCell::isWidthTableIndependent(TVaskReportDrawer& drawer)
{
    return isTableIndependentWidthType(drawer, FWidthType);
}

bool TVaskReportParagraphCell::isHeightTableIndependent(TVaskReportDrawer& drawer)
{
    return isTableIndependentWidthType(drawer, FWidthType);
}

void TVaskReportParagraphCell::prepareLayout(TVaskReportDrawer& drawer)
{
    FTempPos.Clear();
    FReplacedParagraph = drawer.ExpandLogicalFields(FParagraph);
    FWords.clear();
    FWordsSplit = false;
    // Layout goes on only with a width above 0, so a last width of 0 matches none and forces a new
    // layout.
    FLastWidth = 0;
}

int TVaskReportParagraphCell::getWidth(TVaskReportPosition& position)
{
    return widthToPixels(position, FWidthType, FWidthValue);
}

int TVaskReportParagraphCell::getHeight(TVaskReportPosition& position)
{
    if (FReplacedParagraph.isEmpty())
        return position.FontHeight();
    LayoutLines(position);
    return FHeight;
}

const std::vector<TVaskReportParagraphCell::Word>& TVaskReportParagraphCell::words(
    TVaskReportPosition& position)
{
    if (FWordsSplit)
        return FWords;
    PlatformStringList list;
    SplitText(FReplacedParagraph, QStringLiteral(" "), QString(), list);
    FWords.clear();
    FWords.reserve(list.Count());
    for (int i = 0; i < list.Count(); ++i)
        FWords.push_back({list[i], position.TextSize(list[i]).width()});
    // Sets both the space width used between words and the text height used for lines, so words()
    // has to run before either is read.
    FTextSize = position.TextSize(QStringLiteral(" "));
    FWordsSplit = true;
    return FWords;
}

void TVaskReportParagraphCell::LayoutLines(TVaskReportPosition& position)
{
    const int w = getWidth(position);
    if (w <= 0)
        return;
    // Measuring again at the same position and width keeps the existing pieces and height. After
    // Draw the list is empty, so the layout is made anew.
    if (FLines.Count() > 0 && position.EqualTo(FTempPos) && w == FLastWidth)
        return;
    FLastWidth = w;
    FTempPos.Copy(position);
    FLines.Clear();
    FHeight = 0;

    const int count = int(words(position).size());
    const TVaskReportTextStyle& style = CurrentTextStyle(position);
    const int lineHeight = CheckedMul(FTextSize.height(), style.LineSpacing);
    int i = 0;
    int a = 0;
    while (i < count) {
        const LineEnd end = FitLine(position, w, i, a);
        // The test uses the text height without line spacing, so spacing alone does not push a
        // line to the next page. The unused rest of the page counts towards the height and has to
        // be read before pageDown moves the cursor.
        if (position.offPageHeight(FTextSize.height())) {
            FHeight = CheckedAdd(FHeight, position.remainingHeight());
            position.pageDown(false);
        }
        const QStringList pieces = linePieces(i, a, end);
        const bool lastLine = end.lastWord == count - 1 && !end.broken;
        if (style.Alignment == craJustify && pieces.size() >= 2 && !lastLine) {
            JustifyLine(position, w, pieces);
        } else {
            const QString text = pieces.join(QLatin1Char(' '));
            const int width = position.TextSize(text).width();
            int offset = 0;
            // With w 100 and a text 60 wide, the offset is 40 for right and 20 for centred. It is
            // negative when a forced two-character piece is wider than w.
            if (style.Alignment == craRight)
                offset = w - width;
            else if (style.Alignment == craCenter)
                offset = CheckedInt32(Round(Extended(w - width) / 2));
            // The offset goes to a copy, so the cursor stays at the left edge for the next line.
            TVaskReportPosition piece = position;
            piece.move(offset, 0);
            AddLine(piece, text);
        }
        FHeight = CheckedAdd(FHeight, lineHeight);
        position.move(0, lineHeight);
        // A broken line resumes inside its last word, otherwise at the start of the next one.
        // Either way the pair i, a moves forward, which ends the loop.
        if (end.broken) {
            i = end.lastWord;
            a = end.endChar;
        } else {
            i = end.lastWord + 1;
            a = 0;
        }
    }
    // The caller gets its position back as it was, which also lets the next measurement match
    // FTempPos.
    position.Copy(FTempPos);
}

TVaskReportParagraphCell::LineEnd TVaskReportParagraphCell::FitLine(
    TVaskReportPosition& position, int w, int i, int a)
{
    const int count = int(FWords.size());
    const Word& first = FWords[i];
    const int length = int(first.text.size());
    // The stored width covers the whole word, so the rest of a broken word is measured afresh.
    const int firstWidth = a == 0 ? first.width : position.TextSize(first.text.mid(a)).width();
    if (firstWidth <= w) {
        int total = firstWidth;
        int k = i + 1;
        // Takes words while they fit: with w 80, a space of 5 and words of 30, 40 and 35, the
        // total goes from 30 to 75, and 115 is too wide, so the line ends after the second word.
        while (k < count) {
            const int next = CheckedAdd(CheckedAdd(total, spaceWidth()), FWords[k].width);
            if (next > w)
                break;
            total = next;
            ++k;
        }
        return {k - 1, int(FWords[k - 1].text.size()), false};
    }

    // The piece alone is too wide: it is broken after the last character
    // that fits, but takes at least two characters (or the rest of the word).
    int fitEnd = a;
    int fitWidth = 0;
    bool exceeded = false;
    for (int c = a + 1; c <= length; ++c) {
        const int trial = position.TextSize(first.text.mid(a, c - a)).width();
        if (trial > w) {
            exceeded = true;
            break;
        }
        fitEnd = c;
        fitWidth = trial;
    }
    // The two-character minimum keeps a very narrow width from stalling the layout. From a = 0 in
    // a word of 10 with one character fitting, endChar is 2; from a = 9 it is 10, and the word is
    // finished.
    const int endChar = std::min(length, std::max(fitEnd, a + 2));
    if (exceeded || i + 1 >= count || FWords[i + 1].width <= w)
        return {i, endChar, endChar < length};

    // The piece ended short of the line and the next word is too long for a
    // line of its own: the line goes on with that word's first characters.
    const Word& next = FWords[i + 1];
    const int lead = CheckedAdd(fitWidth, spaceWidth());
    int take = 0;
    for (int c = 1; c <= int(next.text.size()); ++c) {
        if (CheckedAdd(lead, position.TextSize(next.text.left(c)).width()) > w)
            break;
        take = c;
    }
    // A single leading character is not split off; the next word then starts on the following
    // line.
    if (take >= 2)
        return {i + 1, take, take < int(next.text.size())};
    return {i, length, false};
}

QStringList TVaskReportParagraphCell::linePieces(int i, int a, const LineEnd& end) const
{
    // endChar counts from the start of the word, not from a: a word resumed at 3 and broken at 7
    // gives four characters below, while a later word gives its first endChar characters.
    const auto lastPiece = [&](const QString& word) { return end.broken ? word.left(end.endChar) : word; };
    if (end.lastWord == i) {
        const QString& word = FWords[i].text;
        return {end.broken ? word.mid(a, end.endChar - a) : word.mid(a)};
    }
    QStringList pieces{FWords[i].text.mid(a)};
    for (int k = i + 1; k < end.lastWord; ++k)
        pieces.append(FWords[k].text);
    pieces.append(lastPiece(FWords[end.lastWord].text));
    return pieces;
}

void TVaskReportParagraphCell::JustifyLine(TVaskReportPosition& position, int w, const QStringList& pieces)
{
    const int count = int(pieces.size());
    std::vector<int> widths;
    Extended sum = 0;
    for (const QString& piece : pieces) {
        widths.push_back(position.TextSize(piece).width());
        sum += widths.back();
    }
    // Needs at least two pieces, which the caller checks, or this would divide by zero.
    const Extended gap = (w - sum) / (count - 1);
    std::vector<int> starts(count, 0);
    Extended carried = 0;
    for (int k = 1; k < count - 1; ++k) {
        // Starts are cut to whole pixels and the lost fraction is carried on, so errors do not add
        // up. With w 100 and four pieces of 20, the gap is 6.67 and the starts are 0, 26, 53 and
        // 80.
        const Extended exact = starts[k - 1] + widths[k - 1] + gap + carried;
        starts[k] = CheckedInt32(Trunc(exact));
        carried = exact - starts[k];
    }
    // The last piece is set from the right edge, so the line ends exactly at w.
    starts[count - 1] = w - widths[count - 1];
    for (int k = 0; k < count; ++k) {
        TVaskReportPosition piece = position;
        piece.move(starts[k], 0);
        AddLine(piece, pieces[k]);
    }
}

void TVaskReportParagraphCell::AddLine(TVaskReportPosition& position, const QString& text)
{
    FLines.Add(new TVaskReportParagraphLinePosition(position, text, position.TextSize(text).width()));
}

void TVaskReportParagraphCell::Draw(TVaskReportPosition&, int, int)
{
    for (int i = 0; i < FLines.Count(); ++i)
        DrawLine(*FLines.getByIndex(i), FTextSize.height());
    FLines.Clear();
    // With the expanded text gone, getHeight returns the plain font height until prepareLayout
    // runs again.
    FReplacedParagraph.clear();
    FWords.clear();
    FWordsSplit = false;
}

void TVaskReportParagraphCell::DrawLine(TVaskReportParagraphLinePosition& piece, int lineHeight)
{
    TVaskReportPosition position = piece.pos();
    int written = 0;
    position.TextOut(written, 0, piece.width(), lineHeight, piece.line());
    // A piece wider than the room left goes on, shifted, on the pages to the right.
    while (position.offPageWidth(piece.width() - written)) {
        // The room is read before pageRight changes the page. A piece of 250 with 100 left, then
        // pages of 120, is written again at offsets 100 and 220.
        const int room = std::max(0, position.remainingWidth());
        position.pageRight(false);
        // Without room on the new page, written would stop growing and the loop would not end.
        if (position.remainingWidth() <= 0)
            break;
        written += room;
        position.TextOut(written, 0, piece.width() - written, lineHeight, piece.line());
    }
}

int TVaskReportShrinkingParagraphCell::getWidth(TVaskReportPosition& position)
{
    const std::vector<Word>& all = words(position);
    int natural = 0;
    // Adds up widths as FitLine does, so a paragraph given its natural width stays on one line:
    // words of 30 and 40 with a space of 5 need 75.
    for (size_t k = 0; k < all.size(); ++k)
        natural = CheckedAdd(k == 0 ? 0 : CheckedAdd(natural, spaceWidth()), all[k].width);
    return std::min(TVaskReportParagraphCell::getWidth(position), natural);
}
