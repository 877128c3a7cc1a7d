#include "tests/app/MainWindowFixture.h"

#include "app/MainCommandEntries.h"
#include "session/RecordSaving.h"
#include "windows/entry/DataSheet.h"
#include "windows/reports/TarvoReport.h"

#include <QPrinter>

namespace {

class ServerCommands : public MainWindowCommands
{
protected:
    void SetUp() override
    {
        MainWindowCommands::SetUp();
        CurrentLoginInfo() = ttarvologininfo{};
        LogOn = [](TVaskForm&) { return mrCancel; };
    }

    TSpirometryRecordContainer& OpenServerRecord(const char* family, int recordId)
    {
        TRecordSpec plan;
        plan.file = QStringLiteral("/r/") + QString::fromLatin1(family) + QStringLiteral(".kxf");
        plan.familyName = QString::fromLatin1(family);
        plan.server = true;
        plan.recordId = recordId;
        return OpenPlannedRecord(controller, plan);
    }
};

TEST_F(ServerCommands, OpenMakesTheFirstChosenRecordCurrentAndShowsItsReport)
{
    OpenServerRecord("Ash", 7);
    TMainCommandEntries entries;
    entries.OpenServerRecords = [this](TMainForm&) {
        OpenServerRecord("Birch", 11);
        OpenServerRecord("Cedar", 12);
        return std::vector<int32_t>{12, 11};
    };
    const TScopedMainCommandEntries inPlace(entries);

    // Without a patient details file the check stops the command first.
    Key(Qt::Key_O);
    EXPECT_EQ(form.getNumRecords(), 1);
    ASSERT_EQ(popups->Messages().size(), 1u);
    EXPECT_EQ(popups->Messages()[0].caption, QStringLiteral("Cannot find the patient details file"));

    CreatePersonalDetailsFile();
    Key(Qt::Key_O);
    ASSERT_EQ(form.getNumRecords(), 3);
    // Birch comes before Cedar among the open records.
    EXPECT_EQ(form.getCurrentRecordIndex(), 1);
    ASSERT_EQ(Count<TfTarvoReport>(), 1);
    EXPECT_EQ(static_cast<TfTarvoReport*>(form.ChildWindows().front())->SerialSpirometryRecord(),
        form.GetCurrentRecord());
}

TEST_F(ServerCommands, NewRecordIsSavedAsNewThenOpensInItsDataSheet)
{
    std::vector<bool> saves;
    const TScopedRecordSaveRoad road(
        [&](TSpirometryRecordContainer& record, IProcessUserMessage*, bool isNew) {
            saves.push_back(isNew);
            TSpirometryRecord& editable = record.Editable();
            editable.SetFilename(QStringLiteral("/r/New.kxf"));
            return true;
        });
    TMainCommandEntries entries;
    entries.LastNewRecordStartDate = [] { return EncodeDate(2024, 3, 1); };
    const TScopedMainCommandEntries inPlace(entries);

    Key(Qt::Key_N);
    EXPECT_EQ(saves, std::vector<bool>{true});
    ASSERT_EQ(form.getNumRecords(), 1);
    const TSpirometryRecordReadOnly& record = form.GetRecord(0).Locked();
    EXPECT_EQ(form.GetCurrentRecord(), &form.GetRecord(0));
    EXPECT_EQ(record.Demographic().MeterType(), omMiniWrightNonLinear);
    EXPECT_TRUE(record.Demographic().InInternetDatabase());
    ASSERT_EQ(Count<TfMDE>(), 1);
    auto* sheet = static_cast<TfMDE*>(form.ActiveChild());
    EXPECT_EQ(sheet->SerialSpirometryRecord(), &form.GetRecord(0));
    EXPECT_EQ(sheet->Editing(), tsYes);
    EXPECT_EQ(sheet->FirstDayDate(), EncodeDate(2024, 3, 1));

    // A save that fails opens nothing.
    const TScopedRecordSaveRoad refusing(
        [](TSpirometryRecordContainer&, IProcessUserMessage*, bool) { return false; });
    Key(Qt::Key_N);
    EXPECT_EQ(form.getNumRecords(), 1);
}

// A window that prints, counting what it is asked to do.
class TPrintingWindow : public TVaskMDIChild
{
public:
    TPrintingWindow() { SetCanPrint(true); }
    int Prints = 0;
    int Previews = 0;
    void DoPrint() override { ++Prints; }
    void DoPrintPreview() override { ++Previews; }
};

TEST_F(MainWindowCommands, PrintingNeedsAPrintingWindowAndAPrinter)
{
    AddWindow<TVaskMDIChild>();
    for (const char* name : {"actnPrint", "actnPrintPreview", "actnPrintSetup"})
        EXPECT_FALSE(Enabled(name)) << name;
    TPrintingWindow* window = AddWindow<TPrintingWindow>();
    EXPECT_TRUE(Enabled("actnPrint"));

    const TMainForm::TPrinterSource previous = TMainForm::SetPrinterSource([] { return nullptr; });
    Key(Qt::Key_P);
    EXPECT_EQ(window->Prints, 0);
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.value(0).contains(QStringLiteral("Print options not available")));

    TMainForm::SetPrinterSource([] {
        auto printer = std::make_unique<QPrinter>();
        printer->setOutputFormat(QPrinter::PdfFormat);
        return printer;
    });
    Key(Qt::Key_P);
    Run("actnPrintPreview");
    EXPECT_EQ(window->Prints, 1);
    EXPECT_EQ(window->Previews, 1);
    TMainForm::SetPrinterSource(previous);
}

} // namespace
