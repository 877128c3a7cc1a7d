#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/TObject.h"
#include "foundation/core/VaskTypes.h"

#include <memory>
#include <vector>

// One wake-up inside an analysed day and the waking reading that goes with
// it. Indexes point into the day's own item list; WDT and WRDT are filled
// only when the wakings of calendar days are worked out.
class TReadOnlyWaking : public TObject
{
public:
    bool WRExists() const { return FWRExists; }
    int WIndex() const { return FWIndex; }
    TDateTime WDT() const { return FWDT; }
    // -1 when there is no waking reading.
    int WRIndex() const { return FWRIndex; }
    TDateTime WRDT() const { return FWRDT; }
    float WakingReading() const { return FWakingReading; }
    // tsNo recorded by the patient, tsYes created by the day interpreter,
    // tsNotSure possibly created.
    T3S CreatedWR() const { return FCreatedWR; }
    // Whether the waking reading was taken after the patient started work.
    T3S WRAtWork() const { return FWRAtWork; }

protected:
    bool FWRExists = false;
    int FWIndex = 0;
    TDateTime FWDT = 0;
    int FWRIndex = -1;
    TDateTime FWRDT = 0;
    float FWakingReading = 0;
    T3S FCreatedWR = tsNotSure;
    T3S FWRAtWork = tsNotSure;
};

class TWaking : public TReadOnlyWaking
{
public:
    void SetWRExists(bool v) { FWRExists = v; }
    void SetWIndex(int v) { FWIndex = v; }
    void SetWDT(TDateTime v) { FWDT = v; }
    void SetWRIndex(int v) { FWRIndex = v; }
    void SetWRDT(TDateTime v) { FWRDT = v; }
    void SetWakingReading(float v) { FWakingReading = v; }
    void SetCreatedWR(T3S v) { FCreatedWR = v; }
    void SetWRAtWork(T3S v) { FWRAtWork = v; }

    // Takes all eight values of inwr.
    void Copy(const TReadOnlyWaking& inwr);
};

// The wake-ups of one analysed day. Copies of a day share their wakings: a
// change made through one copy shows in every other, and a waking lives as
// long as any list holds it.
class TWakingList
{
public:
    int Count() const { return static_cast<int>(FItems.size()); }

    void Add(std::shared_ptr<TWaking> v);
    // 0 <= i <= Count.
    void Insert(int i, std::shared_ptr<TWaking> v);
    // Outside 0 ... Count - 1 raises EVaskListException.
    TWaking& getByIndex(int index) const;
    void setByIndex(int index, std::shared_ptr<TWaking> v);
    // Empties the list and then shares inlist's wakings.
    void Copy(const TWakingList& inlist);
    void Clear() { FItems.clear(); }

private:
    void CheckIndex(int index) const;

    std::vector<std::shared_ptr<TWaking>> FItems;
};
