/*
 * Registers the Help commands, which open the help, the About box and sections of the product web
 * site, and a second category reached by key combinations. None has an update handler, so their
 * state is not changed here.
 */
#include "app/HelpCommands.h"

#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "app/TarvoApplication.h"
#include "foundation/core/Exceptions.h"
#include "foundation/ui/AboutBox.h"
#include "foundation/ui/CachedForm.h"
#include "foundation/ui/WebAddress.h"
#include "reports/ProductWebSite.h"
#include "session/ProgramOptions.h"
#include "windows/base/VaskMDIFrame.h"

namespace {

const QString Help = QStringLiteral("Help");
const QString Hidden = QStringLiteral("Hidden");

void ShowAboutBox()
{
    // The lease lasts for this function, so the title is set each time before the box is shown.
    TFormLease<TAboutBox> box;
    box->setWindowTitle(QStringLiteral("About Tarvo Quillance"));
    box->ShowModal();
}

} // namespace

void AddHelpCommands(TMainCommands& commands, IMainWindow& form)
{
    commands.Add(QStringLiteral("actnHelp"), QStringLiteral("&Contents"), Help, QKeySequence(Qt::Key_F1))
        .WithIcon(ThemeIcon("help-contents", QStyle::SP_DialogHelpButton))
        .OnExecute([&form] { form.Frame().HelpClick(); });
    // Passed as a plain function because the About box needs nothing from the main window.
    commands.Add(QStringLiteral("actnHelpAbout"), QStringLiteral("&About"), Help).OnExecute(ShowAboutBox);
    commands.Add(QStringLiteral("actnWebsiteHome"), QStringLiteral("Tarvo Website - &Home"), Help)
        .OnExecute([] { OpenWebAddress(ProductWebSite()); });
    commands
        .Add(QStringLiteral("actnWebsiteTarvo"), QStringLiteral("Tarvo Website - &Tarvo program section"),
            Help)
        .OnExecute([] { OpenWebAddress(ProductWebSiteProgramSection()); });
    commands
        .Add(QStringLiteral("actnWebsiteOA"), QStringLiteral("Tarvo Website - Occupational asthma section"),
            Help)
        .OnExecute([] { OpenWebAddress(ProductWebSiteOccupationalAsthmaSection()); });

    // The switch is returned by reference, so assigning its negation flips it in place: one press
    // turns it over, a second restores it.
    commands
        .Add(QStringLiteral("Action1"), QStringLiteral("actnuiepr"), Hidden,
            QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E))
        .OnExecute([] { EPRUserInterfaceSwitch() = !EPRUserInterfaceSwitch(); });
    // The error goes through the application's last-resort handler, as one
    // escaping any event handler would, and the program runs on.
    commands
        .Add(QStringLiteral("actnCreateExceptionToTestEurekaLog"),
            QStringLiteral("Create Exception To Test EurekaLog"), Hidden,
            QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_L))
        .OnExecute([] {
            // The return type is spelled out because a body that only throws would otherwise be
            // deduced as void, while the guard is given a callable that answers bool.
            DeliverGuarded([]() -> bool { throw Exception(QString::fromLatin1(TestExceptionText)); });
        });
}
