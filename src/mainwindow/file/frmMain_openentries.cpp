// What is open on the screen and not yet in the model when the model is
// saved (Save, Save As, a command that saves itself, the host) or kept for
// recovery as the program is told to end: each is taken as the close takes
// it, with the answer the close takes by default, so that no save marks the
// model saved while a window still holds work it left out.
#include "mainwindow/frmMain.h"

#include "allocation/AllocationOpening.h"
#include "assessment/AssessmentCommands.h"
#include "assessment/UtilityCurveView.h"
#include "common/Guards.h"
#include "documents/DocumentCommands.h"
#include "group/GroupCommands.h"
#include "group/frmPairIndiv.h"
#include "group/frmRatIndiv.h"

void frmMain::takeOpenEntryBeforeSave() {
    // What a taking saves on its own (a recorded formula saves) finds nothing
    // more to take.
    static bool taking = false;
    if (taking) return;
    FlagGuard<bool> once(taking, true);
    // The texts of the document and note windows, which stay open.
    Guards::Quietly("takeOpenEntryBeforeSave: editors", [&] { mDocuments->storeOpenEditors(); });
    // The group windows' entries of the pair or cell shown.
    if (mfrmPairIndivLoaded && mFrmPairIndiv) mFrmPairIndiv->takeVotesBeforeSave();
    if (mfrmRatIndivLoaded && mFrmRatIndiv && mNotSavedIndiv) mFrmRatIndiv->SaveData(mWRT, mAID);
    // The participants table's cell being typed, in its window (a window of
    // its own, which the grids' taking below does not reach) or on its tab.
    if (mGroup) Guards::Quietly("takeOpenEntryBeforeSave: participants", [&] { mGroup->takeOpenParticipantsEntry(); });
    // The allocation window's tables.
    Guards::Quietly("takeOpenEntryBeforeSave: allocation", [&] { Allocation::takeOpenTables(*this); });
    // The utility curve being edited on its tab.
    if (mUtilityCurve) Guards::Quietly("takeOpenEntryBeforeSave: utility curve", [&] { mUtilityCurve->takeOpenEdit(); });
    // A grid's cell being typed, and the judgment grid's judgments not yet recorded.
    assessment()->takeOpenEntryBeforeSave();
}
