/*
 * Sends the choice and the opening of a workbook file to the functions registered in one shared
 * set, and falls back to an empty choice and the desktop.
 */
#include "session/WorkbookShowing.h"

#include <QDesktopServices>
#include <QUrl>
#include <QtDebug>

#include <utility>

namespace {

TWorkbookShowing& Showing()
{
    static TWorkbookShowing showing;
    return showing;
}

} // namespace

QString ChooseWorkbookFile()
{
    if (Showing().ChooseWorkbookFile)
        return Showing().ChooseWorkbookFile();
    qWarning() << "A workbook was ready to show, but there is no save dialog; it is not kept";
    return {};
}

void OpenWorkbookFile(const QString& file)
{
    if (Showing().OpenWorkbookFile)
        Showing().OpenWorkbookFile(file);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

TWorkbookShowing RegisterWorkbookShowing(TWorkbookShowing showing)
{
    // Both services are replaced together, so registering a set with only one puts the other back
    // to its default.
    return std::exchange(Showing(), std::move(showing));
}
