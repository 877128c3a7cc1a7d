/*
 * Builds the hidden "Testing" menu and runs the analysis dump that its entries stand for. Two
 * parallel tables give the entries and their dump methods, and each entry passes its method to
 * RunAnalysisDump, which applies it to the current record.
 */
#include "analysis/CalculateTarvo2bScore.h"
#include "app/MainForm.h"
#include "foundation/ui/ConnectGuarded.h"

#include <QMenu>
#include <QMenuBar>

#include <utility>

void TMainForm::BuildTestingMenu()
{
    Testing1 = menuBar()->addMenu(QStringLiteral("Testing"));
    Testing1->setObjectName(QStringLiteral("Testing1"));
    Testing1->menuAction()->setVisible(false);
    // Object name first, caption second. The position in this table selects the method in dumps,
    // so both must keep the same order and length: entry 3, "DumpDVs1", runs
    // DumpDiurnalVariations.
    const std::pair<const char*, const char*> items[] = {
        {"Dumpdayminmaxmeans1", "Dump day min, max means"},
        {"Dumpperiodminmaxmeans1", "Dump period min, max means"},
        {"Dumpscoredata1", "Dump score data"},
        {"DumpDVs1", "Dump DV's"},
        {"DumpHourlyPEFs1", "Dump Hourly PEFs"},
        {"DumpPefsbydayofperiod1", "Dump Pefs by day of period"},
        {"DumpNumberPreference1", "Dump Number Preference"},
    };
    const TAnalysisDump dumps[] = {
        &TCalculateTarvo2bScore::DumpDayMinMeanMax,
        &TCalculateTarvo2bScore::DumpPeriodMinMeanMax,
        &TCalculateTarvo2bScore::DumpScoreData,
        &TCalculateTarvo2bScore::DumpDiurnalVariations,
        &TCalculateTarvo2bScore::DumpHourlyPEFs,
        &TCalculateTarvo2bScore::DumpPEFsByDayOfPeriod,
        &TCalculateTarvo2bScore::DumpNumberPreference,
    };
    for (std::size_t i = 0; i < std::size(items); ++i) {
        QAction* action = Testing1->addAction(QString::fromLatin1(items[i].second));
        action->setObjectName(QString::fromLatin1(items[i].first));
        // Captured by value below, since the dumps array is gone when the entry is triggered.
        const TAnalysisDump dump = dumps[i];
        ConnectGuarded(action, &QAction::triggered, this, [this, dump] { RunAnalysisDump(dump); });
    }
}

void TMainForm::RunAnalysisDump(TAnalysisDump dump)
{
    // With no current record a null pointer is passed on. The leading :: selects the free function
    // instead of this method.
    const TSpirometryRecordContainer* current = FRecords->GetCurrentRecord();
    ::RunAnalysisDump(current ? &current->Locked() : nullptr, dump);
}
