#pragma once

#include "foundation/core/VerySimpleList.h"
#include "graphs/LungFunctionGraphs.h"
#include "graphs/MetafileGraph.h"
#include "graphs/PeakFlowPatientCategoryXValueYGraph.h"

// The typed picture wrappers of the graphs built so far. The wrappers of
// further graphs are declared with their drawers, on the same template:
//   using TMetafileGraphSerialPlot = TMetafileGraphOf<TGraphSerialPlot, TMetafileGraphPFPCategoryXValueY>;

using TMetafileFlowVolumeLoops = TMetafileGraphOf<TGraphFlowVolumeLoops>;
using TMetafileVolumeTimes = TMetafileGraphOf<TGraphVolumeTimes>;
using TMetafileGraphTarvoCategoryXValueY = TMetafileGraphOf<TTarvoCategoryXValueYGraph>;
using TMetafileGraphPFPCategoryXValueY = TMetafileGraphOf<TPeakFlowPatientCategoryXValueYGraph>;

// A list of wrappers, owning them unless it was filled by Copy (which shares
// the other list's wrappers; the copy must not outlive that list).
// Replacing or deleting an owned wrapper frees it with its drawer and picture.
template <class T> class TMetafileGraphListOf : public TVerySimpleListOf<T>
{ };

class TMetafileGraphList : public TMetafileGraphListOf<TMetafileGraph>
{ };
