#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel placeholder("Vorlan");
    placeholder.setWindowTitle("Vorlan");
    placeholder.show();
    return app.exec();
}
