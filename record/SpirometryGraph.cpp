/*
 * Holds the points of a curve in two forms and gives read-only and editable views on them. The
 * common base stores the y values; the evenly spaced form calculates each x, while the x-y form
 * stores it. The setters of the editable view first compare with the present state, and only for a
 * real change open an edit, alter the curve and commit. An exception in between skips the commit.
 */
#include "record/SpirometryGraph.h"

#include "foundation/core/Exceptions.h"
#include "record/KDFExceptions.h"

#include <algorithm>

// ---------------------------------------------------------------- curves

std::unique_ptr<TSpirometryGraphBase> TSpirometryGraphBase::FactoryCreate(const QString& xmlNodeName)
{
    if (xmlNodeName == QLatin1String("fixedspace"))
        return std::make_unique<TSpirometryGraphFixedSpacing>();
    if (xmlNodeName == QLatin1String("xy"))
        return std::make_unique<TSpirometryGraphXY>();
    throw EInvalidXML(QStringLiteral("TSuperReadingGraph.CreateAppropriate: unrecognised graph data type - ")
        + xmlNodeName);
}

// Uses the curve's own XML name to get an empty curve of the same class, so each class must answer
// a name that FactoryCreate knows. A name leading to another class would make AssignGraph raise
// EInvalidCast.
std::unique_ptr<TSpirometryGraphBase> TSpirometryGraphBase::Clone() const
{
    std::unique_ptr<TSpirometryGraphBase> copy = FactoryCreate(GetXMLNodeName());
    copy->AssignGraph(*this);
    return copy;
}

void TSpirometryGraphBase::CheckPointIndex(int i) const
{
    // Valid indexes run from 0 to the count minus 1, so an empty curve refuses every index.
    if (i < 0 || i >= GetNumDataPoints())
        throw Exception(QStringLiteral("Index out of bounds"));
}

float TSpirometryGraphBase::getDataPointY(int i) const
{
    CheckPointIndex(i);
    return FYVals[i];
}

float TSpirometryGraphBase::GetMaxX() const
{
    float result = 0;
    for (int i = 0; i < GetNumDataPoints(); ++i)
        result = std::max(result, getDataPointX(i));
    return result;
}

float TSpirometryGraphBase::GetMaxY() const
{
    // The search starts at 0, so the result is never negative: the values -2 and -1 give 0, as
    // does a curve without points.
    float result = 0;
    for (float y : FYVals)
        result = std::max(result, y);
    return result;
}

void TSpirometryGraphBase::SetNumDataPoints(int n)
{
    // A negative count has to be refused before resize, which takes an unsigned size and would see
    // a huge number.
    if (n < 0)
        throw ERangeError();
    // Existing points keep their values. Growing adds points with y 0, and shrinking drops them
    // from the end.
    FYVals.resize(n, 0.0f);
}

void TSpirometryGraphBase::SetDataPointY(int i, float y)
{
    CheckPointIndex(i);
    FYVals[i] = y;
}

bool TSpirometryGraphBase::EqualPoints(const TSpirometryGraphBase& other) const
{
    if (GetNumDataPoints() != other.GetNumDataPoints())
        return false;
    for (int i = 0; i < GetNumDataPoints(); ++i) {
        // Each x is asked for through the virtual method, so curves of different forms can be
        // equal: spacing 0.5 from 0 matches an x-y curve with x 0, 0.5 and 1 if the y values
        // agree.
        if (getDataPointX(i) != other.getDataPointX(i) || FYVals[i] != other.FYVals[i])
            return false;
    }
    return true;
}

// ---------------------------------------------------------------- evenly spaced

float TSpirometryGraphFixedSpacing::XAt(int i) const
{
    // Each x comes from one multiplication in double precision, so rounding errors do not add up
    // along the curve. With a first x of 1 and a spacing of 0.5, point 3 lies at 2.5.
    return static_cast<float>(static_cast<double>(i) * FSpacing + FFirstX);
}

float TSpirometryGraphFixedSpacing::getDataPointX(int i) const
{
    CheckPointIndex(i);
    return XAt(i);
}

float TSpirometryGraphFixedSpacing::GetMaxX() const
{
    return XAt(GetNumDataPoints() - 1);
}

void TSpirometryGraphFixedSpacing::SetDataPointX(int i, float)
{
    // Checked first so that a bad index is reported as such and not as an attempt to edit x.
    CheckPointIndex(i);
    throw Exception(QStringLiteral("Cannot edit x data points, they are evenly spaced"));
}

void TSpirometryGraphFixedSpacing::AssignGraph(const TSpirometryGraphBase& other)
{
    const auto* o = dynamic_cast<const TSpirometryGraphFixedSpacing*>(&other);
    // Raised before the first assignment, so a curve of the wrong form leaves this one unchanged.
    if (!o)
        throw EInvalidCast(QStringLiteral("Invalid class typecast"));
    FSpacing = o->FSpacing;
    FFirstX = o->FFirstX;
    FYVals = o->FYVals;
}

// ---------------------------------------------------------------- x-y

float TSpirometryGraphXY::getDataPointX(int i) const
{
    CheckPointIndex(i);
    return FXVals[i];
}

void TSpirometryGraphXY::SetNumDataPoints(int n)
{
    // The base call comes first: it refuses a negative count before anything changes, and the x
    // values then take their length from the y values.
    TSpirometryGraphBase::SetNumDataPoints(n);
    FXVals.resize(FYVals.size(), 0.0f);
}

void TSpirometryGraphXY::SetDataPointX(int i, float x)
{
    CheckPointIndex(i);
    FXVals[i] = x;
}

void TSpirometryGraphXY::AssignGraph(const TSpirometryGraphBase& other)
{
    const auto* o = dynamic_cast<const TSpirometryGraphXY*>(&other);
    if (!o)
        throw EInvalidCast(QStringLiteral("Invalid class typecast"));
    FXVals = o->FXVals;
    FYVals = o->FYVals;
}

// Cuts both lists to the shorter one so that every x has its y: 5 x values and 4 y values leave 4
// points.
void TSpirometryGraphXY::EqualiseLengths()
{
    const std::size_t n = std::min(FXVals.size(), FYVals.size());
    FXVals.resize(n);
    FYVals.resize(n);
}

// ---------------------------------------------------------------- views and owner

void TSpirometryGraphReadOnly::AssignData(const TVaskAccessListObject& v)
{
    const auto* other = dynamic_cast<const TSpirometryGraphReadOnly*>(&v);
    if (!other)
        throw EInvalidCast(QStringLiteral("Invalid class typecast"));
    // Copies the points into the existing curve object, which requires both curves to have the
    // same form.
    static_cast<TSpirometryGraphBase&>(*FBase).AssignGraph(other->Graph());
}

void TSpirometryGraph::setDataPointX(int dataPoint, float xVal)
{
    // Setting the present value opens no edit. The getter also checks the index, so a bad one
    // raises before the edit begins.
    if (getDataPointX(dataPoint) == xVal)
        return;
    TVaskEditGuard edit(*this);
    EditableGraph().SetDataPointX(dataPoint, xVal);
    edit.Commit();
}

void TSpirometryGraph::setDataPointY(int dataPoint, float yVal)
{
    if (getDataPointY(dataPoint) == yVal)
        return;
    TVaskEditGuard edit(*this);
    EditableGraph().SetDataPointY(dataPoint, yVal);
    edit.Commit();
}

void TSpirometryGraph::SetNumDataPoints(int n)
{
    if (NumDataPoints() == n)
        return;
    TVaskEditGuard edit(*this);
    EditableGraph().SetNumDataPoints(n);
    edit.Commit();
}

// Opens and commits an edit even when v holds the same points, unlike the setters above.
void TSpirometryGraph::Copy(const TSpirometryGraphReadOnly& v)
{
    TVaskEditGuard edit(*this);
    AssignData(v);
    edit.Commit();
}

TSpirometryGraphContainer::TSpirometryGraphContainer(std::unique_ptr<TSpirometryGraphBase> graph)
    : TVaskContainerListObject(
        std::move(graph), std::make_unique<TSpirometryGraphReadOnly>(), std::make_unique<TSpirometryGraph>())
{ }

// Clones the curve, so the new container shares no points with v.
TSpirometryGraphContainer::TSpirometryGraphContainer(const TSpirometryGraphReadOnly& v)
    : TSpirometryGraphContainer(v.Graph().Clone())
{ }
