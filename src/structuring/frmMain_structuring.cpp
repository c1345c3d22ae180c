// The main window's members of the structuring panes: thin forwarders to the
// panes' own routines (structuring/StructuringPanes.h).
#include "mainwindow/frmMain.h"
#include "structuring/StructuringPanes.h"

void frmMain::subDrawClusterView(bool organize) {
    if (StructuringPanes::of(*this)) strBas::subDrawClusterView(*this, organize);
}

void frmMain::subFillAllProsCons() {
    if (StructuringPanes::of(*this)) strBas::subFillAllProsCons(*this);
}

void frmMain::subDrawProConPane(int altNum) {
    if (StructuringPanes::of(*this)) strBas::subDrawProConPane(*this, altNum);
}
