#include "foundation/core/FileSizeSignal.h"
#include "foundation/ui/ReportErrorBox.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    IgnoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tarvo");
    InstallReportErrorBox();

    QMainWindow window;
    window.setWindowTitle("Tarvo");
    window.resize(1024, 768);
    window.show();

    return QApplication::exec();
}
