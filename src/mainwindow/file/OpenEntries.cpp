// What is open on the screen and not yet in the model when the model is
// saved or kept for recovery (mainwindow/file/OpenEntries.h).
#include "mainwindow/file/OpenEntries.h"

#include "assessment/AssessmentCommands.h"
#include "assessment/UtilityCurveView.h"
#include "common/Guards.h"
#include "documents/DocumentCommands.h"
#include "group/GroupCommands.h"
#include "group/frmPairIndiv.h"
#include "group/frmRatIndiv.h"
#include "model/ModelFields.h"

void OpenEntries::takeOpenEntryBeforeSave() {
    // What a taking saves on its own (a recorded formula saves) finds nothing
    // more to take.
    static bool taking = false;
    if (taking) return;
    FlagGuard<bool> once(taking, true);
    // The texts of the document and note windows, which stay open.
    Guards::Quietly("takeOpenEntryBeforeSave: editors", [&] { w.mDocuments().storeOpenEditors(); });
    // The group windows' entries of the pair or cell shown.
    if (w.mfrmPairIndivLoaded() && w.mFrmPairIndiv()) w.mFrmPairIndiv()->takeVotesBeforeSave();
    if (w.mfrmRatIndivLoaded() && w.mFrmRatIndiv() && ModelFields::notSavedIndiv(m)) w.mFrmRatIndiv()->SaveData(ModelFields::groupWRT(m), ModelFields::groupAID(m));
    // The participants table's cell being typed, in its window (a window of
    // its own, which the grids' taking below does not reach) or on its tab.
    if (GroupCommands *group = w.mGroup())
        Guards::Quietly("takeOpenEntryBeforeSave: participants", [&] { group->takeOpenParticipantsEntry(); });
    // The allocation window's tables.
    Guards::Quietly("takeOpenEntryBeforeSave: allocation", [&] { w.takeOpenTables(); });
    // The utility curve being edited on its tab.
    if (UtilityCurveView *curve = w.mUtilityCurve())
        Guards::Quietly("takeOpenEntryBeforeSave: utility curve", [&] { curve->takeOpenEdit(); });
    // A grid's cell being typed, and the judgment grid's judgments not yet recorded.
    w.assessment()->takeOpenEntryBeforeSave();
}
