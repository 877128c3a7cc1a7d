#pragma once

#include "graphs/MetafileGraphWrappers.h"
#include "graphs/PeakFlowPatientCategoryXValueYGraph.h"

#include <QString>

class TNumberFrequency;

// Digit preference: ten bars, the share in percent of the readings whose
// ones (or tens) digit is 0 .. 9, on a 0-100 % axis in steps of 20 at half
// a centimetre a step. Half-scale records are drawn at full scale.
class TGraphNumberPreference : public TPeakFlowPatientCategoryXValueYGraph
{
public:
    // Loads the frequencies; true when any reading was counted.
    bool AnyData();

protected:
    void Measure() override;
    void Draw() override;

    // Sets FNumberPreference and FYTitle.
    virtual void LoadData() = 0;

    QString FYTitle;
    const TNumberFrequency* FNumberPreference = nullptr;
};

class TGraphOnesNumberPreference : public TGraphNumberPreference
{
protected:
    void LoadData() override;
};

class TGraphTensNumberPreference : public TGraphNumberPreference
{
protected:
    void LoadData() override;
};

using TMetafileGraphNumberPreference =
    TMetafileGraphOf<TGraphNumberPreference, TMetafileGraphPFPCategoryXValueY>;
