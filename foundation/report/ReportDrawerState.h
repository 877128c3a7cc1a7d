#pragma once

#include "foundation/core/VerySimpleList.h"
#include "foundation/report/ReportStyle.h"

// The drawer's current drawing state: the style in force and the
// indentation that the positioners have applied so far.
class TVaskReportDrawerState : public TObject
{
public:
    void copy(const TVaskReportDrawerState& instate) { *this = instate; }
    void copyDrawingAttrs(const TVaskReportDrawerState& instate) { FStyle = instate.FStyle; }
    void copyPositionAttrs(const TVaskReportDrawerState& instate) { FIndentations = instate.FIndentations; }
    void Reset() { FIndentations.Reset(); }

    TVaskReportDrawerStyle& Style() { return FStyle; }
    const TVaskReportDrawerStyle& Style() const { return FStyle; }
    TVaskReportIndentations& Indentations() { return FIndentations; }
    const TVaskReportIndentations& Indentations() const { return FIndentations; }

private:
    TVaskReportDrawerStyle FStyle;
    TVaskReportIndentations FIndentations;
};

// The drawer's saved states; the last entry is the top.
class TVaskReportDrawerStateList : public TVerySimpleListOf<TVaskReportDrawerState>
{ };
