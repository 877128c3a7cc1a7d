/*
 * Registers the View commands with their captions, shortcuts and update rules, and holds the code
 * that runs when they are chosen. An update rule turns a TCommandConditions into the command's
 * enabled or visible state; an execute handler later looks up the current record afresh, so it
 * works on whichever record is current at that moment. Windows opened through OpenRecordWindow
 * appear only after the file controller's check and a test for a current record. The handlers keep
 * a reference to the main window, which therefore has to outlive the commands.
 */
#include "app/ViewCommands.h"

#include "app/ChildWindowOpening.h"
#include "app/CommandConditions.h"
#include "app/InternetPatientWindow.h"
#include "app/MainCommandRoutines.h"
#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "foundation/ui/ModalResult.h"
#include "record/SpirometryRecord.h"
#include "server/InternetPersonalDetails.h"
#include "server/PatientChangeNotifier.h"
#include "session/CurrentRecordController.h"
#include "session/FileController.h"
#include "windows/analysis/MarginalInterpretationDecisions.h"
#include "windows/base/HeaderDataEntry.h"
#include "windows/base/VaskMDIFrame.h"
#include "windows/entry/DataSheet.h"
#include "windows/entry/ViewComments.h"
#include "windows/reports/AverageWorkplace.h"
#include "windows/reports/MaxMinMeanGraphWindow.h"
#include "windows/reports/SerialPlot.h"
#include "windows/reports/TarvoReport.h"
#include "windows/reports/TarvoReportCombined.h"
#include "windows/reports/ViewOpinions.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStatusBar>

namespace {

const QString View = QStringLiteral("View");

// Opens the record window of class T by the window-opening rule, made for the
// current record by Make, after the controller's check for open records.
template <class T>
void OpenRecordWindow(IMainWindow& form, const std::function<T*(TSpirometryRecordContainer&)>& Make)
{
    // The controller's check comes before the record is looked up, so a refusal there ends the
    // command without a window being made or raised.
    if (!FileController().CheckNoTotal())
        return;
    TSpirometryRecordContainer* record = form.Records().GetCurrentRecord();
    if (!record)
        return;
    // Make is wrapped so that it runs only if OpenChildWindow asks for a new window. The wrapper
    // refers to locals of this function, so it must be called before this function returns.
    OpenChildWindow<T>(form, [&] { return Make(*record); });
}

// A paper-trail window, made empty and then bound to the record.
template <class T> T* MadeThenBound(TSpirometryRecordContainer& record)
{
    // T needs a constructor without arguments here, unlike the report windows, which take the
    // record when they are constructed. The window has no record until the next line, and the
    // caller takes over the pointer.
    auto* window = new T();
    window->SetSerialSpirometryRecord(record);
    return window;
}

void EditDemographics(IMainWindow& form)
{
    if (!FileController().CheckNoTotal())
        return;
    TSpirometryRecordContainer* record = form.Records().GetCurrentRecord();
    // Other open files are brought into line only after the editor ends with mrOk; a cancelled
    // edit leaves them alone.
    if (record && EditHeaderData(*record) == mrOk)
        EnforcePatientDetailsConsistencyInOpenInternetFiles(form);
}

void ShowDataSheet(IMainWindow& form)
{
    // The record is tested here because the factory in OpenDataSheet passes GetCurrentRecord()
    // straight to the new sheet without a test of its own.
    if (!FileController().CheckNoTotal() || !form.Records().GetCurrentRecord())
        return;
    TfMDE* sheet = OpenDataSheet(form);
    // ToggleFullScreen adjusts only the windows open at the time it runs, so a sheet opened while
    // full screen is on has to be enlarged here.
    if (FullScreenChecked(form)) {
        if (QMdiSubWindow* sub = sheet->SubWindow())
            sub->showMaximized();
        sheet->MaximiseUsableArea(true);
    }
}

void StepRecord(IMainWindow& form, int step)
{
    const int count = form.Records().getNumRecords();
    if (count == 0)
        return;
    // A negative index counts as 0. Adding count before the remainder keeps the sum from going
    // negative, as % would keep the minus sign. With 3 records, stepping on from 2 gives (2 + 1 +
    // 3) % 3 = 0, and stepping back from 0 gives (0 - 1 + 3) % 3 = 2, so both ends wrap round.
    const int index = form.Records().getCurrentRecordIndex();
    form.Records().setCurrentRecord(((index < 0 ? 0 : index) + step + count) % count);
}

void ToggleFullScreen(IMainWindow& form, TMainCommand& command)
{
    // The new state is the opposite of the command's checked state, which is set here before the
    // layout changes. The check mark is thus the record of whether full screen is on.
    const bool on = !command.Checked();
    command.SetChecked(on);
    if (on) {
        // A fixed height of 0 sets both the minimum and the maximum height, which is why the other
        // branch has to reset the two separately.
        form.Frame().statusBar()->setFixedHeight(0);
        form.HideCaptionBar();
        // Lets the pending events from hiding the bars be handled before the frame is given the
        // size of the primary screen.
        QCoreApplication::processEvents();
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            form.Frame().setGeometry(0, 0, screen->geometry().width(), screen->geometry().height());
        if (QMdiSubWindow* active = form.Frame().MdiArea().activeSubWindow())
            active->showMaximized();
    } else {
        form.Frame().statusBar()->setMinimumHeight(0);
        // QWIDGETSIZE_MAX is Qt's default maximum, so the status bar's height is no longer limited
        // and the layout can size it again.
        form.Frame().statusBar()->setMaximumHeight(QWIDGETSIZE_MAX);
        form.ShowCaptionBar();
    }
    // Runs in both directions, so each child window gains or gives back its extra area together
    // with the frame.
    for (TVaskMDIChild* child : form.Frame().ChildWindows())
        child->MaximiseUsableArea(on);
}

void ShowAuditData(IMainWindow& form)
{
    IMainCommandRoutines& routines = MainCommandRoutines();
    // An id of -1 means that the active child shows no internet patient. There are three outcomes:
    // a patient that the main window follows opens its details at once; a patient it does not
    // follow is handed to the chooser; with -1 the chooser gets the notifier's current patient
    // instead.
    const int32_t id = form.GetActiveChildInternetPatientId();
    if (id != -1 && form.FollowsInternetPatient()) {
        routines.ShowAuditSchemeDetails(id);
        return;
    }
    int32_t patient = id;
    if (id == -1) {
        // Either the file controller or its notifier may be absent; the chooser then receives -1.
        IPatientChangeNotifier* notifier = HasFileController() ? FileController().PatientNotifier() : nullptr;
        patient = notifier ? notifier->CurrentPatientId() : -1;
    }
    routines.ChooseAuditSchemePatient(patient);
}

} // namespace

void ShowReport(IMainWindow& form)
{
    OpenRecordWindow<TfTarvoReport>(
        form, [](TSpirometryRecordContainer& record) { return new TfTarvoReport(nullptr, &record); });
}

TfMDE* OpenDataSheet(IMainWindow& form)
{
    return OpenChildWindow<TfMDE>(
        form, [&form] { return new TfMDE(nullptr, true, form.Records().GetCurrentRecord()); });
}

void EnforcePatientDetailsConsistencyInOpenInternetFiles(IMainWindow& form)
{
    // Also called outside a command, through the header, so it makes its own tests for a record
    // and a file controller.
    TSpirometryRecordContainer* current = form.Records().GetCurrentRecord();
    if (!current || !HasFileController())
        return;
    const TDemographicReadOnly& demographic = current->Locked().Demographic();
    // The cast gives null both for an absent notifier and for one of another class, and the next
    // test ends the call in either case.
    auto* notifier = dynamic_cast<TPatientChangeNotifier*>(FileController().PatientNotifier());
    if (!notifier || !demographic.InInternetDatabase()
        || notifier->CurrentPatientId() == demographic.InternetPatientID())
        return;
    // The details are read from the record after the edit, so they carry the new values. The
    // record's own InternetRecordID goes along with them to tell the notifier which record they
    // came from.
    TInternetPersonalDetails details;
    details.readFromSpirometryRecord(current->Locked());
    notifier->EnforcePatientDetailsConsistencyInOpenInternetFiles(details, demographic.InternetRecordID());
}

void AddViewCommands(TMainCommands& commands, IMainWindow& form)
{
    // These shared rules capture nothing, so handing them to several commands ties none of them to
    // this function's locals.
    const auto whenCurrent = [](TMainCommand& command, const TCommandConditions& is) {
        command.SetEnabled(is.current);
    };
    const auto advancedCurrent = [](TMainCommand& command, const TCommandConditions& is) {
        command.SetVisible(is.advanced);
        command.SetEnabled(is.current);
    };
    const auto researchCurrent = [](TMainCommand& command, const TCommandConditions& is) {
        command.SetVisible(is.research);
        command.SetEnabled(is.current);
    };
    const auto several = [](TMainCommand& command, const TCommandConditions& is) {
        command.SetEnabled(is.several);
    };

    commands
        .Add(QStringLiteral("actnHeaderData"), QStringLiteral("Patient Demographics"), View,
            QKeySequence(Qt::CTRL | Qt::Key_D))
        .WithIcon(ThemeIcon("x-office-address-book", QStyle::SP_FileDialogDetailedView))
        .OnUpdate([](TMainCommand& command, const TCommandConditions& is) {
            // The call needs somewhere to put the patient's id, but only its yes or no answer is
            // used: demographics cannot be edited from here while an internet patient window is
            // active.
            int32_t patient = -1;
            const bool patientWindow = is.activeChild && IsInternetPatientWindow(is.activeChild, patient);
            command.SetEnabled(!patientWindow && is.current);
        })
        .OnExecute([&form] { EditDemographics(form); });
    commands
        .Add(QStringLiteral("actnNewDataSheet"), QStringLiteral("Data &Sheet"), View,
            QKeySequence(Qt::CTRL | Qt::Key_E))
        .WithIcon(ThemeIcon("x-office-spreadsheet", QStyle::SP_FileDialogListView))
        .OnUpdate(whenCurrent)
        .OnExecute([&form] { ShowDataSheet(form); });
    commands
        .Add(QStringLiteral("actnReport"), QStringLiteral("Tarvo &Report"), View,
            QKeySequence(Qt::CTRL | Qt::Key_R))
        .WithIcon(ThemeIcon("x-office-document", QStyle::SP_FileDialogContentsView))
        .OnUpdate(whenCurrent)
        .OnExecute([&form] { ShowReport(form); });
    commands.Add(QStringLiteral("actnCombinedReport"), QStringLiteral("Tarvo Combined Report"), View)
        .OnUpdate(whenCurrent)
        .OnExecute([&form] {
            OpenRecordWindow<TfTarvoReportCombined>(form, [](TSpirometryRecordContainer& record) {
                return new TfTarvoReportCombined(nullptr, &record);
            });
        });

    commands.Add(QStringLiteral("actnDailyPef"), QStringLiteral("&Daily Graph"), View)
        .OnUpdate(advancedCurrent)
        .OnExecute([&form] {
            OpenRecordWindow<TMaxMinMeanGraph>(form,
                [](TSpirometryRecordContainer& record) { return new TMaxMinMeanGraph(nullptr, &record); });
        });
    commands
        .Add(QStringLiteral("actnInterpretationInfo"), QStringLiteral("&Interpretation Information"), View)
        .OnUpdate(advancedCurrent)
        .OnExecute([&form] {
            OpenRecordWindow<TfMarginalInterpretationDecisions>(form, [](TSpirometryRecordContainer& record) {
                return new TfMarginalInterpretationDecisions(nullptr, &record);
            });
        });
    commands.Add(QStringLiteral("actnSerialPlot"), QStringLiteral("Serial Plot"), View)
        .OnUpdate(whenCurrent)
        .OnExecute([&form] {
            OpenRecordWindow<TfSerialPlot>(
                form, [](TSpirometryRecordContainer& record) { return new TfSerialPlot(nullptr, &record); });
        });
    commands.Add(QStringLiteral("actnViewComments"), QStringLiteral("Exclusions / Comments"), View)
        .OnUpdate(researchCurrent)
        .OnExecute([&form] { OpenRecordWindow<TfViewComments>(form, MadeThenBound<TfViewComments>); });
    commands.Add(QStringLiteral("actnViewOpinions"), QStringLiteral("Opinions"), View)
        .OnUpdate(researchCurrent)
        .OnExecute([&form] { OpenRecordWindow<TfViewOpinions>(form, MadeThenBound<TfViewOpinions>); });
    commands.Add(QStringLiteral("actnAverageWorkplace"), QStringLiteral("Daily Workplace Graph"), View)
        .OnUpdate([](TMainCommand& command, const TCommandConditions& is) {
            command.SetVisible(is.research);
            command.SetEnabled(is.several);
        })
        .OnExecute([&form] {
            // This window is made without a record, so it bypasses OpenRecordWindow and repeats
            // only the controller's check. Its update rule accordingly asks for several records,
            // not for a current one.
            if (FileController().CheckNoTotal())
                OpenChildWindow<TFAverageWorkplace>(form, [] { return new TFAverageWorkplace(); });
        });
    // The handler below keeps this reference in order to flip the check mark, so the command must
    // stay at the same address while further commands are added.
    TMainCommand& maxSpace =
        commands.Add(QStringLiteral("actnMaxSpace"), QStringLiteral("Full Screen"), View);
    maxSpace.Checkable()
        .OnUpdate(
            [](TMainCommand& command, const TCommandConditions& is) { command.SetVisible(is.research); })
        .OnExecute([&form, &maxSpace] { ToggleFullScreen(form, maxSpace); });

    commands
        .Add(QStringLiteral("actnNextRecord"), QStringLiteral("Next Patient"), View,
            QKeySequence(Qt::CTRL | Qt::Key_W))
        .WithIcon(ThemeIcon("go-next", QStyle::SP_ArrowForward))
        .OnUpdate(several)
        .OnExecute([&form] { StepRecord(form, 1); });
    commands
        .Add(QStringLiteral("actnPreviousRecord"), QStringLiteral("Previous Patient"), View,
            QKeySequence(Qt::CTRL | Qt::Key_Q))
        .WithIcon(ThemeIcon("go-previous", QStyle::SP_ArrowBack))
        .OnUpdate(several)
        .OnExecute([&form] { StepRecord(form, -1); });

    commands
        .Add(QStringLiteral("actnViewClinicalAuditData"), QStringLiteral("Tarvo Audit Patient Data"), View,
            QKeySequence(Qt::CTRL | Qt::Key_A))
        .WithIcon(ThemeIcon("x-office-contact", QStyle::SP_FileDialogInfoView))
        .OnUpdate([](TMainCommand& command, const TCommandConditions& is) {
            // ShowAuditData uses MainCommandRoutines() without a test, so the command stays
            // disabled until the routines are in place.
            command.SetEnabled(is.loggedOn && MainCommandRoutinesInPlace());
        })
        .OnExecute([&form] { ShowAuditData(form); });
    // Registers one audit report command per call. The handler copies the member pointer, because
    // the parameter is gone once this call returns, and fetches the routines object only when the
    // command runs.
    const auto auditReport = [&](const char* name, const char* caption, const QKeySequence& key,
                                 void (IMainCommandRoutines::*routine)(IMainWindow&), const char* icon) {
        commands.Add(QString::fromLatin1(name), QString::fromLatin1(caption), View, key)
            .WithIcon(ThemeIcon(icon, QStyle::SP_FileDialogContentsView))
            .OnUpdate([](TMainCommand& command, const TCommandConditions& is) {
                command.SetEnabled(is.loggedOn && MainCommandRoutinesInPlace());
            })
            .OnExecute([&form, routine] { (MainCommandRoutines().*routine)(form); });
    };
    auditReport("actnPatientTolvanReport", "Tarvo Audit Patient Report", QKeySequence(Qt::CTRL | Qt::Key_F),
        &IMainCommandRoutines::OpenAuditPatientReport, "x-office-document-template");
    auditReport("actnUserTolvanReport", "Tarvo Audit Center Report",
        QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F), &IMainCommandRoutines::OpenAuditCenterReport,
        "x-office-presentation");
}
