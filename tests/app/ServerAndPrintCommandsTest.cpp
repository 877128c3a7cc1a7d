/*
 * Drives the main window by its keys and actions to test opening, creating and saving server
 * records, and printing. Replaceable routines, save roads, secret stores and printer sources take
 * the place of dialogs, server and print queue. Most of them are scoped objects that go back when
 * the test leaves its block, so they must be declared after whatever they point to. The last two
 * tests form a pair: one starts the other in a child process and examines the PDF that it writes.
 */
#include "tests/app/MainWindowFixture.h"

#include "foundation/core/Finally.h"
#include "foundation/core/SecretStore.h"
#include "foundation/ui/MainWindowHooks.h"
#include "foundation/ui/ReportPreviewForm.h"
#include "foundation/ui/ReportPrintPreview.h"
#include "server/CallFailureHint.h"
#include "session/RecordSaving.h"
#include "tests/app/IdleCommandRoutines.h"
#include "tests/server/ServerFixture.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/ChildTestRun.h"
#include "tests/support/PdfPrinting.h"
#include "tests/support/ReportFixtures.h"
#include "windows/entry/DataSheet.h"
#include "windows/reports/TarvoReport.h"
#include "windows/server/RecordSave.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace {

// Starts each test with empty login details and with a log-on that is refused, so a test that
// needs more has to arrange it itself.
class ServerCommands : public MainWindowCommands
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, so that the two settings below are the ones that last.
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
    struct TOpening : TIdleCommandRoutines
    {
        // Holds a lambda because the routine object has no access to the fixture and its
        // controller.
        std::function<void()> open;
        std::vector<int32_t> OpenServerRecords() override
        {
            open();
            // The order 12, 11 is deliberately the reverse of the order among the open records.
            // With Ash at 0, Birch (11) at 1 and Cedar (12) at 2, the expected current index is 1,
            // so the place in the open list decides and not the order of these numbers.
            return {12, 11};
        }
    } routines;
    routines.open = [this] {
        OpenServerRecord("Birch", 11);
        OpenServerRecord("Cedar", 12);
    };
    // Declared after the routines it points to, so it is destroyed before them.
    const TScopedMainCommandRoutines inPlace(&routines);

    // Without a patient details file the check stops the command first.
    Key(Qt::Key_O);
    // Still just Ash: had the routine been reached, there would be three records.
    EXPECT_EQ(form.Records().getNumRecords(), 1);
    ASSERT_EQ(popups->Messages().size(), 1u);
    EXPECT_EQ(popups->Messages()[0].caption, QStringLiteral("Cannot find the patient details file"));

    CreatePersonalDetailsFile();
    Key(Qt::Key_O);
    ASSERT_EQ(form.Records().getNumRecords(), 3);
    // Birch comes before Cedar among the open records.
    EXPECT_EQ(form.Records().getCurrentRecordIndex(), 1);
    ASSERT_EQ(Count<TfTarvoReport>(), 1);
    EXPECT_EQ(static_cast<TfTarvoReport*>(form.ChildWindows().front())->SerialSpirometryRecord(),
        form.Records().GetCurrentRecord());
}

TEST_F(ServerCommands, NewRecordIsSavedAsNewThenOpensInItsDataSheet)
{
    // Gathers the isNew flag of each save, so the list gives both the number of saves and their
    // kind.
    std::vector<bool> saves;
    const TScopedRecordSaveRoad road(
        [&](TSpirometryRecordContainer& record, IProcessUserMessage*, bool isNew) {
            saves.push_back(isNew);
            TSpirometryRecord& editable = record.Editable();
            // The save supplies the file name that a new record doesn't have yet.
            editable.SetFilename(QStringLiteral("/r/New.kxf"));
            return true;
        });
    struct TStartDate : TIdleCommandRoutines
    {
        TDateTime LastNewRecordStartDate() override { return EncodeDate(2024, 3, 1); }
    } routines;
    const TScopedMainCommandRoutines inPlace(&routines);

    Key(Qt::Key_N);
    EXPECT_EQ(saves, std::vector<bool>{true});
    ASSERT_EQ(form.Records().getNumRecords(), 1);
    // Read after the save, so these checks cover the defaults that a new record keeps, including
    // its mark as a server record.
    const TSpirometryRecordReadOnly& record = form.Records().GetRecord(0).Locked();
    EXPECT_EQ(form.Records().GetCurrentRecord(), &form.Records().GetRecord(0));
    EXPECT_EQ(record.Demographic().MeterType(), omMiniWrightNonLinear);
    EXPECT_TRUE(record.Demographic().InInternetDatabase());
    ASSERT_EQ(Count<TfMDE>(), 1);
    auto* sheet = static_cast<TfMDE*>(form.ActiveChild());
    EXPECT_EQ(sheet->SerialSpirometryRecord(), &form.Records().GetRecord(0));
    EXPECT_EQ(sheet->Editing(), tsYes);
    EXPECT_EQ(sheet->FirstDayDate(), EncodeDate(2024, 3, 1));

    // Kept to tell the first record from the later one by its address.
    const TSpirometryRecordContainer& saved = form.Records().GetRecord(0);
    // A save that fails keeps open what was typed into the wizard; after a
    // cancelled wizard, or without one, nothing opens.
    const TScopedRecordSaveRoad refusing(
        [](TSpirometryRecordContainer&, IProcessUserMessage*, bool) { return false; });
    Key(Qt::Key_N);
    EXPECT_EQ(form.Records().getNumRecords(), 1);
    // Adds a wizard answer to the start date routine. The presses that follow expect 1 record
    // without a wizard, 1 after a cancelled wizard and 2 after a completed one.
    struct TWizard : TStartDate
    {
        bool cancelled = true;
        bool NewRecordWizardCancelled() override { return cancelled; }
    } wizard;
    const TScopedMainCommandRoutines withWizard(&wizard);
    Key(Qt::Key_N);
    EXPECT_EQ(form.Records().getNumRecords(), 1);
    wizard.cancelled = false;
    Key(Qt::Key_N);
    ASSERT_EQ(form.Records().getNumRecords(), 2);
    EXPECT_NE(form.Records().GetCurrentRecord(), &saved);
    // The same sheet window now shows the new record, so the data sheet is used again and not
    // opened twice.
    EXPECT_EQ(sheet->SerialSpirometryRecord(), form.Records().GetCurrentRecord());
}

TEST_F(ServerCommands, AFailedSaveReplacesTheSavedHintWithItsCaption)
{
    ServerFixture server;
    // The main window applies the options' address once it has been shown
    // (it may do so during the first save's wait): the same loopback server.
    ProgramOptions().SetInternetWebServiceURL(server.Server.BaseUrl() + QStringLiteral("/bin"));
    const TScopedSecretStore secrets{{{QStringLiteral("LocalBackupPassPhrase"), QStringLiteral("42")}}};
    // Sends the caption of a failed call to the main window's hint, where it has to replace the
    // text of the earlier success.
    const TScopedCallFailureHintHandler failureHints(SetMainFormHint);
    // Uses the real server save, so the requests go over HTTP to the scripted server.
    const TScopedRecordSaveRoad road(SaveSpirometryRecordWithServer);
    CreatePersonalDetailsFile();
    TRecordSpec plan;
    plan.file = QStringLiteral("/r/Ash.kxf");
    plan.familyName = QStringLiteral("Ash");
    plan.server = true;
    plan.recordId = 57;
    plan.patientId = 318;
    TSpirometryRecordContainer& record = OpenPlannedRecord(controller, plan);
    form.Records().setCurrentRecord(&record);
    const QString save = QStringLiteral("SaveSerialSpirometryRecordUnEncrypted");

    // The reply must be scripted before the key is pressed. It repeats the ids 57 and 318 that the
    // record already has, so this save doesn't renumber anything.
    server.Server.Script(save,
        FakeReply::Values({"Result", "messageforuser", "replacedrecordid", "replacedinternetpatientid"},
            {FakeValue::Bool(true), Says(""), FakeValue::Int(57), FakeValue::Int(318)}));
    record.Editable().SetModified(true);
    Key(Qt::Key_S);
    // The test stops here if the success text is missing, because the later check is about
    // replacing it.
    ASSERT_EQ(form.pHint->text(), QStringLiteral("Record saved successfully"));

    // A server fault (HTTP 500 in the SOAP format).
    server.Server.Script(save, FakeReply::Fault("SOAP-ENV:Server", "Disk full"));
    // Marked as modified again so that the second save has a change to send.
    record.Editable().SetModified(true);
    Key(Qt::Key_S);
    EXPECT_EQ(form.pHint->text(), QStringLiteral("Failed to save record"));
    // Both saves reached the server; the second failed on its fault.
    EXPECT_EQ(server.Server.Requests().size(), 2u);
    ASSERT_FALSE(popups->Messages().empty());
    // Being the first message of the whole test, it also shows that the successful save reported
    // nothing to the user.
    EXPECT_EQ(popups->Messages()[0].messagetext, QStringLiteral("Unexpected Error: Disk full"));
}

// A window that prints, counting what it is asked to do.
class TPrintingWindow : public TVaskMDIChild
{
public:
    // This flag is what sets the window apart from the plain child above all in the test: with it
    // the print action becomes enabled.
    TPrintingWindow() { SetCanPrint(true); }
    int Prints = 0;
    int Previews = 0;
    void DoPrint() override { ++Prints; }
    void DoPrintPreview() override { ++Previews; }
};

TEST_F(MainWindowCommands, PrintingNeedsAPrintingWindowAndAPrinter)
{
    // A plain child window doesn't offer printing, so all three actions must be disabled while it
    // is the active one.
    AddWindow<TVaskMDIChild>();
    for (const char* name : {"actnPrint", "actnPrintPreview", "actnPrintSetup"})
        EXPECT_FALSE(Enabled(name)) << name;
    TPrintingWindow* window = AddWindow<TPrintingWindow>();
    EXPECT_TRUE(Enabled("actnPrint"));

    // A source that gives no printer leaves the action enabled but makes the command stop with a
    // message before DoPrint.
    const TMainForm::TPrinterSource previous = TMainForm::SetPrinterSource([] { return nullptr; });
    Key(Qt::Key_P);
    EXPECT_EQ(window->Prints, 0);
    EXPECT_EQ(boxes.size(), 1);
    // value(0) gives an empty string if no box came up, so the test fails here instead of reading
    // past the end.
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
    // The source is static and would otherwise stay in force for the tests that follow. The checks
    // above don't return early, so this line is reached.
    TMainForm::SetPrinterSource(previous);
}

class DefaultPdfFile : public AppTest
{ };

TEST_F(DefaultPdfFile, IsWrittenIntoADocumentsFolderMadeForIt)
{
    // A fresh profile: the home has no documents folder.
    ASSERT_TRUE(QDir(Documents()).removeRecursively());
    // A default-constructed QPrinterInfo describes no printer, which selects the PDF file.
    const std::unique_ptr<QPrinter> printer = TMainForm::SystemPrinterOrPdf(QPrinterInfo());
    const QString pdf = QDir(Documents()).filePath(QStringLiteral("Tarvo.pdf"));
    EXPECT_EQ(printer->outputFileName(), pdf);
    QPainter painter;
    // Starting to paint opens the output file, so this fails unless the folder exists by now.
    ASSERT_TRUE(painter.begin(printer.get()));
    painter.drawText(100, 100, QStringLiteral("Tarvo"));
    painter.end();
    // The size is read after end(), which completes the file.
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

// Without a print queue the program prints to Qt's PDF printer. The PDF is
// written by a child run of this test program.
TEST(PrintingWithoutAPrintQueue, PreviewAndPrintGoToAPdfFile)
{
    REQUIRE_CHILD_PROCESSES();
    REQUIRE_PDF_TOOLS();
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    REQUIRE_INSTALLED(!pdftoppm.isEmpty(), "pdftoppm", "poppler-utils");
    TempFolder folder;
    const QString pdf = folder.File(QStringLiteral("report.pdf"));
    // The path travels to the child in the environment variable, and the child prints into that
    // file. The DISABLED_ prefix keeps GoogleTest from running the child's test in an ordinary
    // run.
    ASSERT_TRUE(RunChildTest(QStringLiteral("MainWindowCommands.DISABLED_PrintsTheReportWithoutAPrintQueue"),
        QStringLiteral("TARVO_NO_QUEUE_PDF"), pdf));
    const QString info = PdfInfo(pdf);
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)\\n")).match(info);
    ASSERT_TRUE(pages.hasMatch()) << info.toStdString();
    EXPECT_GE(pages.captured(1).toInt(), 3);
    // Draws page 1 at 30 dots per inch. An A4 page of about 8.27 by 11.69 inches becomes roughly
    // 248 by 351 pixels, enough to judge its orientation and find dark spots. With -singlefile the
    // name gets no page number, so the result is page.png.
    RunTool(pdftoppm,
        {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-f"), QStringLiteral("1"),
            QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, folder.File(QStringLiteral("page"))});
    const QImage page(folder.File(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    EXPECT_LT(page.width(), page.height()) << "portrait A4";
    bool ink = false;
    // Both loops stop at the first pixel darker than middle grey (qGray runs from 0 to 255), so a
    // later white pixel can't reset the answer.
    for (int y = 0; y < page.height() && !ink; ++y)
        for (int x = 0; x < page.width() && !ink; ++x)
            ink = qGray(page.pixel(x, y)) < 128;
    EXPECT_TRUE(ink) << "the page shows the report";
}

// Run only as the child of the test above.
TEST_F(MainWindowCommands, DISABLED_PrintsTheReportWithoutAPrintQueue)
{
    const QString pdf = qEnvironmentVariable("TARVO_NO_QUEUE_PDF");
    ASSERT_FALSE(pdf.isEmpty());
    // The system answers no default printer, as on a machine without a queue.
    const TMainForm::TPrinterSource previous =
        TMainForm::SetPrinterSource([] { return TMainForm::SystemPrinterOrPdf(QPrinterInfo()); });
    // Puts the source back even when an ASSERT leaves the test early.
    const TFinally restore([&previous] { TMainForm::SetPrinterSource(previous); });
    TSpirometryRecordContainer& record = Open(QStringLiteral("Ash"));
    FillReportFixture(record.Editable());
    form.Records().setCurrentRecord(&record);
    Key(Qt::Key_R);
    ASSERT_EQ(Count<TfTarvoReport>(), 1);
    // Keeps the report's warnings from adding boxes, since the last check expects none.
    static_cast<TfTarvoReport*>(form.ActiveChild())->SetSupressWarnings(true);

    int previewPages = 0;
    // The preview form passes through this hook, so its pages are counted while it is up. Rejected
    // then closes it without printing from the preview.
    LogOn = [&previewPages](TVaskForm& shown) {
        if (auto* preview = dynamic_cast<TfCRPreview*>(&shown))
            previewPages = preview->Previewer->Drawer().PageCount();
        return int(QDialog::Rejected);
    };
    Run("actnPrintPreview");
    EXPECT_GE(previewPages, 3);
    ASSERT_NE(form.Printer(), nullptr);
    EXPECT_EQ(form.Printer()->outputFormat(), QPrinter::PdfFormat);
    EXPECT_TRUE(form.Printer()->outputFileName().endsWith(QStringLiteral("/Tarvo.pdf")));

    // Moves the output from the default Tarvo.pdf to the file the parent examines. It must happen
    // before the print key and relies on the form keeping the printer that the preview used.
    form.Printer()->setOutputFileName(pdf);
    // Answers the print dialog and counts it, so the child doesn't wait for a user.
    TPrintWholeDocument prints;
    Key(Qt::Key_P);
    EXPECT_EQ(prints.Dialogs, 1);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

} // namespace
