// Keeping a model file in shape: obsolete rows, compaction, revert.
#include "mainwindow/frmMain.h"

void frmMain::subRemoveObsoleteRecords() {}
bool frmMain::subCompactDatabase(const QString &fileToCompact) { (void)fileToCompact; return false; }
void frmMain::subDoFileRevert(qint16 &revertTo) { (void)revertTo; }
