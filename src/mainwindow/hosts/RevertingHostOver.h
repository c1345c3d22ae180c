// Reverting over a main window: its model and the host over the window's own
// parts (mainwindow/file/Reverting.h).
#pragma once

#include <QtGlobal>

class QString;
class frmMain;

namespace RevertingOver {
int fcnChooseRevertPoint(frmMain &window, const QString &modelFile, int selected = -1);
bool fcnFileRevert(frmMain &window);
void mnuEditRevert_Click(frmMain &window);
void mnuDataEditRevert_Click(frmMain &window);
void subRevertToLastSave(frmMain &window);
void revertPointTaken(frmMain &window);
void subDoFileRevert(frmMain &window, qint16 &revertTo);
}
