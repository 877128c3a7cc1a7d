#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tarvo");

    QMainWindow window;
    window.setWindowTitle("Tarvo");
    window.resize(1024, 768);
    window.show();

    return QApplication::exec();
}
