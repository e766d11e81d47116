#include "shell/launch.h"

#include <QApplication>
#include <QWidget>

namespace ondrel {

int launch(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.show();
    return QApplication::exec();
}

} // namespace ondrel
