/*
 * Measures RunUpdatePass on a main form loaded with records and child windows. Scoped objects
 * first put settings, options, the notifier factory and the file controller in place, then the
 * form registers with the controller and the records are added. One pass runs untimed before the
 * timed ones, so that first-time work stays out of the figure.
 */
#include "BenchWidgets.h"

#include "app/MainForm.h"
#include "foundation/core/ProgramInformation.h"
#include "session/FileController.h"
#include "session/OpenRecordList.h"
#include "session/PatientChangeNotifier.h"
#include "session/ProgramOptions.h"
#include "windows/base/VaskMDIChild.h"

#include <QCoreApplication>
#include <QTemporaryDir>

// One update pass of the main window (the panels and every command's update
// rule) with 50 open records, the 26th current, and four child windows, the
// last one active. Target: 2 ms.

namespace {

void BM_CommandUpdatePass(benchmark::State& state)
{
    QTemporaryDir folder;
    const TScopedProgramInformation store(folder.filePath(QStringLiteral("Tarvo.settings")));
    const TScopedProgramOptions options;
    const TScopedPatientChangeNotifierFactory noNotifier(nullptr);
    TFileController controller;
    const TScopedFileController inPlace(controller);
    {
        // The form lives in its own block so that it is gone before the controller closes its
        // files.
        TMainForm form;
        form.RegisterWithFileController();
        for (int i = 0; i < 50; ++i) {
            auto record = std::make_unique<TSpirometryRecordContainer>();
            TSpirometryRecord& editable = record->Editable();
            {
                // The bracket closes before the modified flag is set and the record is described.
                const TUpdateBracket<TSpirometryRecord> bracket(editable);
                editable.SetFilename(folder.filePath(QStringLiteral("record%1.kxf").arg(i)));
                editable.Demographic().SetFamilyName(QStringLiteral("Patient %1").arg(i));
                editable.AddReading(EncodeDateTime(2024, 3, 1, 12, 0, 0, 0), {400}, {ortPEF});
                editable.AddReading(EncodeDateTime(2024, 3, 5, 12, 0, 0, 0), {410}, {ortPEF});
            }
            // Even numbers are marked modified, giving 25 of each kind; the current record, number
            // 25, is unmodified.
            editable.SetModified(i % 2 == 0);
            const QString text = record->Locked().Description();
            controller.DstList().Add(text, std::move(record));
        }
        controller.UpdateFiles();
        form.Records().setCurrentRecord(25);
        for (int i = 0; i < 4; ++i)
            form.AddChild(new TVaskMDIChild);
        form.resize(1000, 700);
        form.show();
        // Handles the events queued by showing the form now, rather than during the timed passes.
        QCoreApplication::processEvents();
        form.RunUpdatePass();

        Timed(state, 2.0, [&](benchmark::State&) { form.RunUpdatePass(); });
    }
    controller.CloseAllNoCloseQuery();
}

} // namespace

BENCHMARK(BM_CommandUpdatePass)->Unit(benchmark::kMicrosecond);
