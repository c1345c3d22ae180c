// What the open commands of the File menu share between their files.
#pragma once
#include <QString>

class frmMain;

// True (after telling the user) when another session or program holds the
// model file open: it is then not opened in w. w's own connection to that
// file is let go first.
bool fcnRefusedAsOpenElsewhere(frmMain &w, const QString &path);
