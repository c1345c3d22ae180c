// Keypad votes and the technographer's keypad on the group windows: the
// keypad status panels, votes switched on and off, every participant's key
// routed to the active participant of the current wave who holds that
// keypad, and the facilitator's command pages (ten commands a page, a page
// chosen with "*" and a number) stored in the settings.
#pragma once
#include "group/KeypadOptions.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

class frmMain;

namespace KeypadCode {

// Rewrites status panels 4 to 7 of a group window from its receiver and the
// main window's state: port, wave, keypads or receiver on or off, the page.
void subShowKeypadStatus(KeypadWindow &window, const MainKeypadState &main);
// Votes taken (respond) or ignored. Taking them starts the receiver when it
// is not receiving; a receiver that does not answer is reported "Receiver
// not found." and votes stay off. The panels are rewritten in every case.
void subSetRespondToKeypads(KeypadWindow &window, MainKeypadState &main, bool respond);

// The active participant (1..n) of wave who holds keypad: 0 when nobody
// does, -1 when two or more participants of the wave hold it (their votes
// cannot be told apart, so none is taken).
int fcnVoteParticipant(const std::array<std::vector<int>, 2> &waveKP, int n, int wave, int keypad);
// A participant's key from the receiver: to the group window the keypads
// serve, the voter found among the first participants given (count, in the
// order of the window's load).
void subKeypadVote(frmMain &m, int participants, qint16 keypad, const QString &key);
// How a vote reaches the group pairwise window (set by that window's code):
// the participant's position and the key.
using PairwiseVoteRoute = std::function<void(frmMain &m, int person, const QString &key)>;
void setPairwiseVoteRoute(PairwiseVoteRoute route);
// The group pairwise window's view for the keypad routines, when it is open.
using PairwiseWindowLookup = std::function<KeypadWindow *(frmMain &m)>;
void setPairwiseWindowLookup(PairwiseWindowLookup lookup);
// The group window that the keypads serve now (gKeypadWindowKind), or none.
KeypadWindow *servedWindow(frmMain &m);

// ---- the facilitator's command pages ----
// Pages 0..10 by entries 0..10: entry 0 the page's title, 1..10 the command
// captions of keys 1..10. Empty: not filled since it was last emptied.
using FacilitatorTable = std::vector<std::vector<QString>>;
FacilitatorTable &facilitatorCommands();
bool &facilitatorPageKey();   // "*" was pressed: the next key chooses the page
FacilitatorTable emptyFacilitatorTable();
// The default pages of a window kind (1 ratings, 2 pairwise) put into table.
void subSetDefaultCommands(FacilitatorTable &table, qint16 kind);
// The stored form: " page| entry|text\" for every non-empty entry of pages 1..10.
QString fcnFacilitatorCommandsText(const FacilitatorTable &table);
// Reads the stored form into table; only the cells it names change.
void subParseFacilitatorCommands(const QString &text, FacilitatorTable &table);
// The settings section of a kind ("Ratings", "Pairwise"; empty for another kind).
QString facilitatorSection(qint16 kind);
// Fills table for the current kind from the settings, else the defaults.
void subLoadFacilitatorCommands(FacilitatorTable &table);
void subSaveFacilitatorCommands(const FacilitatorTable &table);

// A key of the technographer's keypad on a group window: "*" and a number
// choose the page, any other key runs the command of the page ("0" is key 10).
void subTechnographerKey(frmMain &m, KeypadWindow &window, const QString &key);
// Runs one command caption on the group window the keypads serve.
void subRunFacilitatorCommand(frmMain &m, const QString &caption);

} // namespace KeypadCode
