// The verbal scale of pairwise entry: the words beside the vertical slider.
// Its positions are those of the numerical scale, so an entry through a word
// is the numerical entry of the same position, once there is a judgment cell.
#include "mainwindow/frmMain.h"

#include "platform/prompt.h"

void frmMain::lblvrb_MouseDown(int Index, int Button) {
    if (Index < 1 || Index > 17) return;
    if (mNoJudgmentCell) {
        Prompt::MsgBox(QStringLiteral("Move to a cell in the matrix before making judgment"), Prompt::vbOKOnly, QString(),
                       promptParent());
        return;
    }
    Label1_MouseDown(Index, Button);
}

void frmMain::lblvrb_MouseUp(int Index, int Button) { Label1_MouseUp(Index, Button); }

// gAdvanceAfterEntry stays set after an entry, so a later click here starts the move again.
void frmMain::frameVerbScale_Click() { Label1_MouseUp(0, 1); }
