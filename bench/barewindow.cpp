// The yardstick for bench/startup: an empty Qt window of the editor's size.
#include "shell/layout.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setFixedSize(WindowWidth, WindowHeight);
    window.show();
    return app.exec();
}
