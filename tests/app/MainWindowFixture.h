/*
 * Stands up the main form for command tests, shown and active, over a file controller built for
 * each test, with pop-ups and record-model messages collected as data instead of shown. A test
 * opens planned records in the controller, adds child windows to the form and then drives commands
 * by name or by key. Those helpers run the form's update pass first, so a command is judged by the
 * records and windows present at that moment. Tear-down closes the records while the form and the
 * message handlers still exist.
 */
#pragma once

#include "app/MainCommands.h"
#include "app/MainForm.h"
#include "foundation/ui/ModalResult.h"
#include "record/Interpretation.h"
#include "record/ModelMessages.h"
#include "record/SpirometryRecord.h"
#include "server/LoginState.h"
#include "server/PersonalDetailsFiles.h"
#include "server/PersonalDetailsXml.h"
#include "session/FileController.h"
#include "session/PatientChangeNotifier.h"
#include "session/ProgramOptions.h"
#include "session/SessionDialogs.h"
#include "tests/app/AppFixture.h"
#include "tests/session/OpenRecordsFixture.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/windows/base/RecordWindowFixture.h"
#include "windows/base/CurrentRecordKeepsInterpretationMDI.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include <memory>
#include <type_traits>
#include <vector>

// The visible entries of a menu, separators collapsed as the menu shows them.
inline QStringList VisibleEntries(const QMenu* menu)
{
    QStringList entries;
    for (const QAction* action : menu->actions()) {
        // Hidden entries are passed over before separators are judged, so "Open, separator,
        // hidden, separator, Exit" gives Open, -, Exit.
        if (!action->isVisible())
            continue;
        if (!action->isSeparator())
            entries << action->text().section(u'\t', 0, 0);
        else if (!entries.isEmpty() && entries.last() != QStringLiteral("-"))
            entries << QStringLiteral("-");
    }
    // A separator is added before it is known whether an entry follows, so one left at the end is
    // taken off here.
    while (!entries.isEmpty() && entries.last() == QStringLiteral("-"))
        entries.removeLast();
    return entries;
}

// A record window with settings of its own that counts its recalculations
// and writes down whether the settings it was given are the calendar-day ones.
class TCountingKeepsWindow : public TfCurrentSerialSpirometryRecordKeepsInterpretationMDI
{
public:
    int Changes = 0;
    std::vector<bool> GivenSolar;
    void ProcessRecordChange() override
    {
        ++Changes;
        TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::ProcessRecordChange();
    }
    void setInterpretation(const TInterpretationReadOnly& Interpretation) override
    {
        // Asked of the window's own record before the base class takes the settings; the answers
        // stay in call order, one for each call.
        GivenSolar.push_back(RecordL().Demographic().IsSolarInterpretation(Interpretation));
        TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::setInterpretation(Interpretation);
    }
};

// The main window shown over an open-records registry in a temporary home,
// with the record model's messages written down and no patient notifier.
class MainWindowCommands : public AppTest
{
protected:
    MainWindowCommands()
    {
        form.RegisterWithFileController();
        form.resize(1000, 700);
    }
    ~MainWindowCommands() override
    {
        CurrentLoginInfo().reset();
        // Members are destroyed only after this body, so the records close while the form and the
        // scoped handlers are still there.
        controller.CloseAllNoCloseQuery();
    }
    void SetUp() override
    {
        form.show();
        form.activateWindow();
        // A failure here keeps the test body from running; Qt shortcuts need the active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    TSpirometryRecordContainer& Open(const QString& family, const QString& folder = QStringLiteral("/r"))
    {
        TRecordSpec plan;
        plan.file = folder + u'/' + family + QStringLiteral(".kxf");
        plan.familyName = family;
        return OpenPlannedRecord(controller, plan);
    }

    // A record given for a window type outside TfCurrentSerialSpirometryRecordMDI is silently
    // ignored, since that branch is not compiled for it.
    template <class T> T* AddWindow(TSpirometryRecordContainer* record = nullptr)
    {
        auto* window = new T;
        form.AddChild(window);
        if constexpr (std::is_base_of_v<TfCurrentSerialSpirometryRecordMDI, T>)
            if (record)
                window->SetSerialSpirometryRecord(*record);
        Activate(window);
        return window;
    }

    // An empty patient details file where the options name it, which passes
    // the checks of the server commands.
    void CreatePersonalDetailsFile()
    {
        const QString name = ProgramOptions().InternetPersonalDetailsFilename();
        // QFile does not create missing folders, so the path is made first. A failed assertion
        // leaves only this helper, not the calling test.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(name).path()));
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        SavePersonalDetailsXml(file, *NewPersonalDetailsXml());
    }

    void Activate(TVaskMDIChild* child) { form.MdiArea().setActiveSubWindow(child->SubWindow()); }

    TMainCommand& Command(const char* name) { return form.Commands()[QString::fromLatin1(name)]; }
    // Runs the command as a menu entry would: after the update pass.
    void Run(const char* name)
    {
        form.RunUpdatePass();
        Command(name).Execute();
    }
    bool Enabled(const char* name)
    {
        form.RunUpdatePass();
        return Command(name).Enabled();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        form.RunUpdatePass();
        QTest::keyClick(&form, key, modifiers);
    }

    // Counts by exact meta object, so a derived window with Q_OBJECT is left out, while one
    // without it, such as TCountingKeepsWindow, counts as its parent class.
    template <class T> int Count() const
    {
        int count = 0;
        for (TVaskMDIChild* child : form.ChildWindows())
            count += child->metaObject() == &T::staticMetaObject;
        return count;
    }

    QStringList modelMessages;
    TScopedModelMessageHandler modelAnswers{[this](const QString& text, TModelMessageButtons) {
        modelMessages << text;
        return TModelMessageAnswer::OK;
    }};
    TScopedPatientChangeNotifierFactory noNotifier{[] { return std::shared_ptr<IPatientChangeNotifier>(); }};
    // The pop-up messages of the commands.
    std::shared_ptr<TRecordingUserMessages> popups = std::make_shared<TRecordingUserMessages>();
    // Captures the fixture rather than the pointer, so popups is read anew at each call.
    TScopedSessionDialogs dialogs{TSessionDialogs{.PopupMessages = [this] { return popups; }}};
    TFileController controller;
    TScopedFileController inPlace{controller};
    // Declared last, so it is built after the controller and the handlers and destroyed before
    // them.
    TMainForm form;
};
