#include "mainwindow/frmMain.h"

frmMain::frmMain(QWidget *parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Quorvane"));
}

frmMain::~frmMain() = default;
