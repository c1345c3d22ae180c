// The assessment's followers of the model's changes: the judgment grid of the
// pairwise tabs follows the judgments, and the ratings tab its objective's
// formula and intensities, each drawn once after the command that changed
// them. The grids' own edits (the recording of judgments, the ratings' cells,
// and the mode commands, which show the grid themselves) pass by: their
// changes carry the commands as their origin. The priorities shown in the
// tree and beside it are the tree's follower's to draw (hierarchy/TreeFollower.h).
#include "assessment/AssessmentCommands.h"
#include "assessment/AssessmentHost.h"
#include "common/Guards.h"
#include "hierarchy/TreeNodes.h"
#include "platform/tree/TreeControl.h"
#include "model/ChangeFollower.h"
#include "model/ModelFields.h"
#include "platform/tabs/TabStrip.h"

void AssessmentCommands::followChanges() {
    auto wants = [](const ModelChange &c) { return c.kind == ModelChange::Judgments; };
    auto redraw = [this](const ChangeFollower::Pending &p) {
        // A shown grid is built again from the judgments stored for its
        // cluster when they changed by another hand.
        const int tab = w.Tab1() ? w.Tab1()->CurrTab() : 0;
        if (tab < 1 || tab > 3 || ModelFields::nodeInFlex(m).isEmpty()) return;
        // An open group pairwise window holds the grid: it reads its pair
        // again itself and writes the group's mean there.
        if (w.mfrmPairIndivLoaded()) return;
        if (!p.names(ModelChange::Judgments, ModelFields::nodeInFlex(m))) return;
        mnuAssessmentPairwise_Click();
        // The grid shows the judgments as they are now, so its bars and its
        // inconsistency are theirs, calculated for the grid alone as a typed
        // judgment's are: a judgment written by another hand (the host's
        // post) recalculates nothing that the model keeps.
        Guards::Quietly("assessment follower: the grid's figures", [&] {
            FlagGuard<bool> pending(ModelFields::calcNeeded(m), true);
            CalculateAndSetBars();
        });
    };
    mFollower = std::make_unique<ChangeFollower>(ModelFields::changes(m), wants, redraw);
    mFollower->setEditor(this);

    auto ratings = [this](const ChangeFollower::Pending &p) {
        if (!w.Tab1() || w.Tab1()->CurrTab() != 10) return;
        const QString shown = TreeSupport::keyOf(TreeSupport::selectedNode(m));
        if (p.names(ModelChange::Formulas, shown)) setupRatingsFlex();
    };
    mRatingsFollower = std::make_unique<ChangeFollower>(
        ModelFields::changes(m), [](const ModelChange &c) { return c.kind == ModelChange::Formulas; }, ratings);
    mRatingsFollower->setEditor(this);
}
