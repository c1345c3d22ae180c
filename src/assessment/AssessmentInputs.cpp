/*
 * Turns each user event of the pairwise and ratings views into a call of the same name on the
 * assessment's commands, made at once and with the arguments unchanged. Two private adapters
 * implement the views' input interfaces, and the two functions at the end are the way to obtain
 * them. An adapter holds just the getter and calls it anew for each event, so building one does
 * not touch the commands. Whatever has to last from one event to the next is therefore kept
 * outside the adapters.
 */
#include "assessment/AssessmentInputs.h"

#include "assessment/AssessmentCommands.h"
#include "assessment/PairwiseView.h"
#include "assessment/RatingsView.h"

#include <utility>

namespace {

// The pairwise view's input goes to the assessment's commands of the pairwise tabs.
class PairwiseInputOver final : public PairwiseInput {
public:
    // Stores the getter without calling it. An empty function would be accepted here and throw
    // std::bad_function_call at the first event.
    explicit PairwiseInputOver(std::function<AssessmentCommands &()> commands) : c(std::move(commands)) {}
    void Label1_MouseDown(int Index, int Button) override { c().Label1_MouseDown(Index, Button); }
    void Label1_MouseUp(int Index, int Button) override { c().Label1_MouseUp(Index, Button); }
    void frameVerbScale_Click() override { c().frameVerbScale_Click(); }
    void lblvrb_MouseDown(int Index, int Button) override { c().lblvrb_MouseDown(Index, Button); }
    void lblvrb_MouseUp(int Index, int Button) override { c().lblvrb_MouseUp(Index, Button); }
    void Slider_Scroll(int Index) override { c().Slider_Scroll(Index); }
    void Slider_MouseDown(int Index, int Button) override { c().Slider_MouseDown(Index, Button); }
    // Press, move and release arrive as three separate calls, each fetching the commands again, so
    // the progress of a drag cannot be kept here.
    void bar_MouseDown(int Index, int Button, double X) override { c().bar_MouseDown(Index, Button, X); }
    void bar_MouseMove(int Index, int Button, double X) override { c().bar_MouseMove(Index, Button, X); }
    void bar_MouseUp(int Index, int Button, double X) override { c().bar_MouseUp(Index, Button, X); }
    void lblGraph_MouseMove(double X) override { c().lblGraph_MouseMove(X); }
    void lblGraph_MouseUp() override { c().lblGraph_MouseUp(); }
    void Flex_EnterCell(int Index) override { c().Flex_EnterCell(Index); }
    // Cancel is handed on by reference, so what the command writes to it reaches the view's own
    // variable.
    void Flex_ValidateEdit(int Index, int Row, int Col, bool &Cancel) override { c().Flex_ValidateEdit(Index, Row, Col, Cancel); }
    void Flex_AfterEdit(int Index, int Row, int Col) override { c().Flex_AfterEdit(Index, Row, Col); }
    // KeyCode is a reference here, as KeyAscii is in Flex_KeyPressEdit: a command that takes it by
    // reference can change the key the view goes on with.
    void Flex_KeyDown(int Index, int &KeyCode, int Shift) override { c().Flex_KeyDown(Index, KeyCode, Shift); }
    void Flex_KeyUp(int Index) override { c().Flex_KeyUp(Index); }
    void Flex_KeyPressEdit(int Index, int Row, int Col, int &KeyAscii) override { c().Flex_KeyPressEdit(Index, Row, Col, KeyAscii); }
    void Flex_MouseMove(int Index, int Button, int Shift, double X, double Y) override { c().Flex_MouseMove(Index, Button, Shift, X, Y); }
    void Flex_MouseDown(int Index, int Button, int Shift, double X, double Y) override { c().Flex_MouseDown(Index, Button, Shift, X, Y); }
    void Flex_MouseUp(int Index, int Button, int Shift, double X, double Y) override { c().Flex_MouseUp(Index, Button, Shift, X, Y); }

private:
    // Anything the getter captured by reference must outlive this object.
    std::function<AssessmentCommands &()> c;
};

// The ratings view's input goes to the assessment's commands of the ratings tab.
class RatingsInputOver final : public RatingsInput {
public:
    explicit RatingsInputOver(std::function<AssessmentCommands &()> commands) : c(std::move(commands)) {}
    void flxRatings_EnterCell() override { c().flxRatings_EnterCell(); }
    void flxRatings_ValidateEdit(int Row, int Col, bool &Cancel) override { c().flxRatings_ValidateEdit(Row, Col, Cancel); }
    void flxRatings_AfterEdit(int Row, int Col) override { c().flxRatings_AfterEdit(Row, Col); }
    // Unlike Flex_KeyDown, the key comes by value, so a change made by the command does not get
    // back to the view.
    void flxRatings_KeyDown(int KeyCode) override { c().flxRatings_KeyDown(KeyCode); }
    void flxRatings_KeyUp(int KeyCode) override { c().flxRatings_KeyUp(KeyCode); }
    void flxRatings_MouseMove(int Button, double x) override { c().flxRatings_MouseMove(Button, x); }
    void flxRatings_MouseUp() override { c().flxRatings_MouseUp(); }
    void lstIntensities_Click() override { c().lstIntensities_Click(); }
    void cmdIntensititesSort_Click() override { c().cmdIntensititesSort_Click(); }
    void cmdRatingsAssess_Click() override { c().cmdRatingsAssess_Click(); }
    void cmdRatingsTabExit_Click() override { c().cmdRatingsTabExit_Click(); }

private:
    std::function<AssessmentCommands &()> c;
};

} // namespace

// The caller owns the result. Code that destroys it needs the full definition of PairwiseInput,
// which the header only forward-declares.
std::unique_ptr<PairwiseInput> pairwiseInputOver(std::function<AssessmentCommands &()> commands) {
    return std::make_unique<PairwiseInputOver>(std::move(commands));
}

// Independent of the pairwise adapter: each holds its own copy of the getter, so both reach the
// same commands only if the getters passed in return the same object.
std::unique_ptr<RatingsInput> ratingsInputOver(std::function<AssessmentCommands &()> commands) {
    return std::make_unique<RatingsInputOver>(std::move(commands));
}
