// The host program: starts the component and opens one session on the model
// named on the command line.
#include "mainwindow/frmMain.h"

#include <QApplication>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    frmMain w;
    w.resize(1000, 700);
    w.show();
    return app.exec();
}
