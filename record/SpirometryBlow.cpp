/*
 * Holds the data of single blows and the list of a reading's blows, with copying, comparison and
 * editing. Read-only views hand out values and locked curves, while the editable classes change
 * the same fields inside an edit guard that is committed after the change. The blow owns its
 * curves through unique pointers, and a null pointer means that there is no such curve, a case
 * that copying, comparing and viewing each handle.
 */
#include "record/SpirometryBlow.h"

namespace {

// A new container is built from the locked view of the source, so later edits to one curve do not
// reach the other; a missing curve stays missing.
std::unique_ptr<TSpirometryGraphContainer> CopyCurve(const std::unique_ptr<TSpirometryGraphContainer>& curve)
{
    return curve ? std::make_unique<TSpirometryGraphContainer>(curve->Locked()) : nullptr;
}

// Two missing curves are equal, one missing and one present are not; the points are compared only
// when both exist.
bool EqualCurves(const TSpirometryGraphReadOnly* a, const TSpirometryGraphReadOnly* b)
{
    if (!a || !b)
        return !a && !b;
    return a->EqualTo(*b);
}

} // namespace

// ---------------------------------------------------------------- one blow

TSpirometryBlowBase::TSpirometryBlowBase(const TSpirometryBlowBase& other)
    : TVaskBaseListObject(other)
    , FValues(other.FValues)
    , FFVLoop(CopyCurve(other.FFVLoop))
    , FVTGraph(CopyCurve(other.FVTGraph))
    , FGood(other.FGood)
{ }

TSpirometryBlowBase& TSpirometryBlowBase::operator=(const TSpirometryBlowBase& other)
{
    if (this == &other)
        return *this;
    // Both copies first, so a failure leaves this blow as it was.
    std::unique_ptr<TSpirometryGraphContainer> fvLoop = CopyCurve(other.FFVLoop);
    std::unique_ptr<TSpirometryGraphContainer> vtGraph = CopyCurve(other.FVTGraph);
    // From here on there are only plain assignments and pointer moves, which cannot throw. The
    // moves free the old curves, so views taken from them earlier must not be used again.
    FGood = other.FGood;
    FValues = other.FValues;
    FFVLoop = std::move(fvLoop);
    FVTGraph = std::move(vtGraph);
    return *this;
}

float TSpirometryBlowReadOnly::getValue(KDFReadingType readingType) const
{
    return Fields().FValues[ReadingValueIndex(readingType)];
}

const TSpirometryGraphReadOnly* TSpirometryBlowReadOnly::FVLoop() const
{
    return Fields().FFVLoop ? &Fields().FFVLoop->Locked() : nullptr;
}

const TSpirometryGraphReadOnly* TSpirometryBlowReadOnly::VTGraph() const
{
    return Fields().FVTGraph ? &Fields().FVTGraph->Locked() : nullptr;
}

bool TSpirometryBlowReadOnly::EqualTo(const TSpirometryBlowReadOnly& v) const
{
    // The cheap comparisons stand first, so curve points are compared only when the flag and all
    // values agree.
    return Good() == v.Good() && Fields().FValues == v.Fields().FValues && EqualCurves(FVLoop(), v.FVLoop())
        && EqualCurves(VTGraph(), v.VTGraph());
}

void TSpirometryBlow::setValue(KDFReadingType readingType, float value)
{
    // The value and then the type are checked before the edit begins, so a refused value or a bad
    // type raises its error with the blow untouched and no edit opened.
    CheckReadingValue(value);
    const int i = ReadingValueIndex(readingType);
    if (Fields().FValues[i] == value)
        return;
    TVaskEditGuard edit(*this);
    EditableFields().FValues[i] = value;
    edit.Commit();
}

void TSpirometryBlow::SetGood(T3S value)
{
    if (Good() != value)
        SetField(&TSpirometryBlowBase::FGood, value);
}

// This hides the read-only method of the same name, so the static type of the blow decides which
// curve view a caller gets: through a TSpirometryBlowReadOnly reference it is the locked one.
TSpirometryGraph* TSpirometryBlow::FVLoop() const
{
    return Fields().FFVLoop ? &Fields().FFVLoop->Editable() : nullptr;
}

TSpirometryGraph* TSpirometryBlow::VTGraph() const
{
    return Fields().FVTGraph ? &Fields().FVTGraph->Editable() : nullptr;
}

// The move destroys the curve held before, so a pointer obtained earlier from FVLoop is invalid
// after this call.
void TSpirometryBlow::SetFVLoop(std::unique_ptr<TSpirometryGraphContainer> curve)
{
    TVaskEditGuard edit(*this);
    EditableFields().FFVLoop = std::move(curve);
    edit.Commit();
}

void TSpirometryBlow::SetVTGraph(std::unique_ptr<TSpirometryGraphContainer> curve)
{
    TVaskEditGuard edit(*this);
    EditableFields().FVTGraph = std::move(curve);
    edit.Commit();
}

// ---------------------------------------------------------------- the list

bool TSpirometryBlowListReadOnly::AnyFVLoopAvailable() const
{
    // The search stops at the first blow with a loop; an empty list gives false.
    for (int i = 0; i < Count(); ++i) {
        if (getReadOnly(i).FVLoopAvailable())
            return true;
    }
    return false;
}

bool TSpirometryBlowListReadOnly::AnyVTGraphAvailable() const
{
    for (int i = 0; i < Count(); ++i) {
        if (getReadOnly(i).VTGraphAvailable())
            return true;
    }
    return false;
}

void TSpirometryBlowList::setSpirometryBlow(int i, std::unique_ptr<TSpirometryBlowContainer> v)
{
    // Ownership is given up only once Set has returned true. If it returns false or throws, v
    // still owns the new blow and frees it.
    if (Set(i, v.get()))
        v.release();
}

void TSpirometryBlowList::DoSort()
{
    // Every pair compares as equal, so the sort has no ground for preferring one blow to another,
    // and the order of adding stands.
    SortBy([](const TSpirometryBlowReadOnly&, const TSpirometryBlowReadOnly&) { return 0; });
}
