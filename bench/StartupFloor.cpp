// The floor for the start-up figures: the least a Qt Widgets program does to
// show one empty window of the main window's client size (771 x 446). Its
// first paint is found by the same probe as the program's.
//
// With the argument "text" the window also shows one line of text, which
// makes the floor load the fonts as every window with a caption must; the
// figures report that as a second reference, beside the empty window.

#include "FirstPaintProbe.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    TFirstPaintProbe probe("Floor");
    application.installEventFilter(&probe);
    QWidget window;
    window.setObjectName(QStringLiteral("Floor"));
    window.setWindowTitle(QStringLiteral("Floor"));
    window.setFixedSize(771, 446);
    if (argc > 1 && std::strcmp(argv[1], "text") == 0)
        (new QLabel(QStringLiteral("Floor"), &window))->move(16, 16);
    window.show();
    return application.exec();
}
