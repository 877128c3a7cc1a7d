#pragma once

#include "foundation/report/ReportStyle.h"

#include <memory>
#include <vector>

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
