/*
 * Turns keypad presses into actions on the group window that gKeypadWindowKind names. A
 * participant's key enters at subKeypadVote, which matches keypad and wave to a position, then
 * works the ratings grid itself or calls the route registered for the pairwise window. The
 * technographer's key enters at subTechnographerKey, which chooses a page or finds a caption in
 * the command table and has the served window run it. The table, the page-key flag and the two
 * registered functions are process-wide. A table filled for one window kind stays in use until
 * someone empties it or loads it again.
 */
#include "group/KeypadVotes.h"

#include "common/Globals.h"
#include "common/Guards.h"
#include "common/Registry.h"
#include "common/clsMousePointer.h"
#include "group/frmFacilitator.h"
#include "group/frmRatIndiv.h"
#include "shell/WindowParts.h"
#include "model/ModelChanges.h"
#include "model/ModelFields.h"
#include "common/StartupSettings.h"
#include "platform/grid/FlexGrid.h"
#include "platform/keypads/KeypadReceiver.h"
#include "platform/prompt.h"

#include <QApplication>

namespace KeypadCode {

namespace {

// A blank stands where a minus sign would, so 3 gives " 3" and -1 gives "-1". The stored command
// pages carry this blank too.
QString signedNumber(int n) { return (n >= 0 ? QStringLiteral(" ") : QString()) + QString::number(n); }

// Built on first use, so it can be set at any time during start-up. It is empty until then, and
// callers test it before calling.
PairwiseVoteRoute &pairwiseRoute() {
    static PairwiseVoteRoute r;
    return r;
}
PairwiseWindowLookup &pairwiseLookup() {
    static PairwiseWindowLookup l;
    return l;
}

} // namespace

// The receiver's state counts only once a reply system is found; without one, panels 4 and 6 are
// blanked and panel 7 keeps its text. With the receiver off, the ratings window's page panel is
// blanked while the pairwise window keeps its own.
void subShowKeypadStatus(KeypadWindow &window, const MainKeypadState &main) {
    Keypads::KeypadReceiver &rx = window.receiver();
    window.setStatusPanel(5, QStringLiteral("COM") + QString::number(rx.CommPort()));
    if (!rx.ReplySystemFound()) {
        window.setStatusPanel(6, QString());
        window.setStatusPanel(4, QString());
        return;
    }
    if (rx.KeypadState() == 1) {
        window.setStatusPanel(6, QStringLiteral("Wave ") + signedNumber(main.waveNumber));
        window.setStatusPanel(4, main.respondToKeypads ? QStringLiteral("Keypads <On>") : QStringLiteral("Receiver <On>"));
        window.setStatusPanel(7, QStringLiteral("Page ") + signedNumber(window.facilitatorPage()));
        return;
    }
    window.setStatusPanel(4, QStringLiteral("Receiver <Off>"));
    if (!window.isPairwise()) window.setStatusPanel(7, QString());
}

void subSetRespondToKeypads(KeypadWindow &window, MainKeypadState &main, bool respond) {
    Keypads::KeypadReceiver &rx = window.receiver();
    if (respond) {
        // The receiver is started before it is asked whether a reply system was found. If none
        // was, it is stopped again, so a failed start leaves both the receiver and the votes off.
        if (rx.KeypadState() != 1) rx.setKeypadState(1);
        if (!rx.ReplySystemFound()) {
            rx.setKeypadState(0);
            main.respondToKeypads = false;
            QString text = QStringLiteral("Receiver not found.");
            if (!rx.lastError().isEmpty()) text += QStringLiteral("\n\n") + rx.lastError();
            Prompt::MsgBox(text, Prompt::vbOKOnly);
            subShowKeypadStatus(window, main);
            return;
        }
        main.respondToKeypads = true;
    } else {
        // Only the votes stop here. The receiver keeps its state, so panel 4 changes to "Receiver
        // <On>" if it is running.
        main.respondToKeypads = false;
    }
    subShowKeypadStatus(window, main);
}

// waveKP[0] holds waves and waveKP[1] keypads, both counted from 1, which leaves 0 free to mean
// nobody. With waves 1, 1, 2 and keypads 5, 7, 5, keypad 5 gives position 1 in wave 1 and position
// 3 in wave 2. If position 2 also held keypad 5, wave 1 would give -1. The loop stops at the
// shorter list even when n is larger.
int fcnVoteParticipant(const std::array<std::vector<int>, 2> &waveKP, int n, int wave, int keypad) {
    int found = 0;
    for (int i = 1; i <= n && i < int(waveKP[0].size()) && i < int(waveKP[1].size()); ++i) {
        if (waveKP[1][std::size_t(i)] != keypad || waveKP[0][std::size_t(i)] != wave) continue;
        if (found) return -1;
        found = i;
    }
    return found;
}

void setPairwiseVoteRoute(PairwiseVoteRoute route) { pairwiseRoute() = std::move(route); }
void setPairwiseWindowLookup(PairwiseWindowLookup lookup) { pairwiseLookup() = std::move(lookup); }

// The window is looked up on each call because it may close between two keys; a ratings window
// that is not loaded counts as none.
KeypadWindow *servedWindow(frmMain &m) {
    const qint16 kind = globals().gKeypadWindowKind;
    if (kind == kwRatings) return WindowParts::mFrmRatIndiv(m) && WindowParts::mFrmRatIndiv(m)->loaded() ? WindowParts::mFrmRatIndiv(m).data() : nullptr;
    if (kind == kwPairwise && pairwiseLookup()) return pairwiseLookup()(m);
    return nullptr;
}

// A vote passes three tests before it touches a window: the kind is served, votes are being taken,
// and exactly one participant matches. A keypad held twice is logged, while an unknown keypad is
// dropped silently.
void subKeypadVote(frmMain &m, int participants, qint16 keypad, const QString &key) {
    ModelContext &model = *modelOf(&m);
    KeypadGlobals &g = globals();
    // The window served enters the vote, and its entry notes the change: a
    // vote ignored (a keypad two participants hold, a repeat) changes nothing.
    if ((g.gKeypadWindowKind != kwRatings && g.gKeypadWindowKind != kwPairwise) || !ModelFields::respondToKeyPads(model)) return;
    const int i = fcnVoteParticipant(ModelFields::activePwaveKP(model), participants, ModelFields::waveNumber(model), keypad);
    if (i < 0) {
        Globals::subWriteLog(QStringLiteral("Keypads: keypad %1 is held by more than one participant of wave %2; its vote is ignored")
                                 .arg(keypad)
                                 .arg(ModelFields::waveNumber(model)));
        return;
    }
    if (i == 0) return;
    if (g.gKeypadWindowKind == kwPairwise) {
        // Without a registered route the pairwise vote is dropped.
        if (pairwiseRoute()) pairwiseRoute()(m, i, key);
        return;
    }
    frmRatIndiv *w = WindowParts::mFrmRatIndiv(m);
    if (!w || !w->loaded()) return;
    {
        // The vote goes into the current cell, so the voter's row and column 2 are chosen first.
        // The inner braces limit the row-change flag to this move; the entry below runs under the
        // vote flag instead.
        FlagGuard<bool> rowChange(g.gbKeypadRowChange, true);
        w->ssVotes->setRow(i);
        w->ssVotes->setCol(2);
    }
    FlagGuard<bool> vote(g.gbKeypadVoteInProgress, true);
    const QString type = w->formulaType();
    int person = i;
    // This is the character code of the key's first character, not its digit: "7" gives 55, and an
    // empty key gives 0.
    int code = key.isEmpty() ? 0 : key.at(0).unicode();
    // Type "4" needs the cell opened for editing before the key is processed. Afterwards the
    // column goes to 1 and back to 2, so the cell is left and entered again under the row-change
    // flag. Types "1", "2", "3" and "5" take the key without these steps, and another type takes
    // no vote although the row has already moved.
    if (type == QLatin1String("4")) {
        w->ssVotes->EditCell();
        w->ProcessKeyPadPressRatings(person, code);
        FlagGuard<bool> rowChange(g.gbKeypadRowChange, true);
        w->ssVotes->setCol(1);
        w->ssVotes->setCol(2);
    } else if (type == QLatin1String("5") || type == QLatin1String("1") || type == QLatin1String("2") ||
               type == QLatin1String("3")) {
        w->ProcessKeyPadPressNonRatings(person, code);
    }
}

// ---- the facilitator's command pages ----

FacilitatorTable &facilitatorCommands() {
    static FacilitatorTable t;
    return t;
}

bool &facilitatorPageKey() {
    static bool b = false;
    return b;
}

// Eleven rows of eleven let pages and keys 1 to 10 serve directly as indexes. Other functions test
// only the outer size, so a table of 11 rows must have full rows as well.
FacilitatorTable emptyFacilitatorTable() { return FacilitatorTable(11, std::vector<QString>(11)); }

// Pages 1 to 10 are cleared first, so nothing of another kind's pages survives. A kind other than
// ratings or pairwise ends with ten blank pages.
void subSetDefaultCommands(FacilitatorTable &table, qint16 kind) {
    if (table.size() != 11) table = emptyFacilitatorTable();
    for (int p = 1; p <= 10; ++p)
        for (int e = 0; e <= 10; ++e) table[std::size_t(p)][std::size_t(e)].clear();
    auto page = [&](int p, const char *title, std::initializer_list<const char *> keys) {
        table[std::size_t(p)][0] = QString::fromLatin1(title);
        int e = 1;
        // Captions fill entries from 1 upwards, so a page can list at most ten. Empty strings hold
        // places: the seven on the third ratings page keep the menu command on entry 10, the "0"
        // key.
        for (const char *k : keys) table[std::size_t(p)][std::size_t(e++)] = QString::fromLatin1(k);
    };
    if (kind == kwRatings) {
        page(1, "General", {"Keypad Toggle On/Off", "Left", "Right", "Anonymous toggle", "Toggle Window Hide/Show",
                            "Previous Item", "Poll Tab On/Off", "Close", "Next Item", "Show/Hide Facilitator Menus"});
        page(2, "General2", {"Keypad Toggle On/Off", "Left", "Right", "Close", "Window Individual", "Previous Item",
                             "Next Wave", "Anonymous toggle", "Next Item", "Show/Hide Facilitator Menus"});
        page(3, "General 3", {"Previous Wave", "Next Wave", "", "", "", "", "", "", "", "Show/Hide Facilitator Menus"});
    } else if (kind == kwPairwise) {
        page(1, "General", {"Keypad Toggle On/Off", "Poll Tab On/Off", "Most Variance", "Anonymous toggle",
                            "Show/Hide judgments", "Previous Judgment", "Calculate", "Close", "Next Judgment",
                            "Show/Hide Facilitator Menus"});
        page(2, "General 2", {"Keypad Toggle On/Off", "Loner", "All Agree on Direction", "Least Variance", "More Variance",
                              "Previous Judgment", "Most Variance", "Less Variance", "Next Judgment",
                              "Show/Hide Facilitator Menus"});
        page(3, "General 3", {"Poll Tab On/Off", "Show/Hide judgments", "Show/Hide Graphical Scale",
                              "PollBoxOptions_Yes/NoOnly", "PollBoxOptions_Direction", "PollBoxOptions_Judgments",
                              "InfoDocs On/Off", "", "", "Show/Hide Facilitator Menus"});
    }
}

// Entry 4 of page 1 becomes " 1| 4|Anonymous toggle\". Captions must be free of both separators to
// be read back whole.
QString fcnFacilitatorCommandsText(const FacilitatorTable &table) {
    QString out;
    for (int p = 1; p <= 10 && p < int(table.size()); ++p)
        for (int e = 0; e <= 10 && e < int(table[std::size_t(p)].size()); ++e) {
            const QString &t = table[std::size_t(p)][std::size_t(e)];
            if (t.isEmpty()) continue;
            out += signedNumber(p) + QLatin1Char('|') + signedNumber(e) + QLatin1Char('|') + t + QLatin1Char('\\');
        }
    return out;
}

void subParseFacilitatorCommands(const QString &text, FacilitatorTable &table) {
    if (table.size() != 11) table = emptyFacilitatorTable();
    for (const QString &piece : text.split(QLatin1Char('\\'))) {
        // A piece may have fewer than three parts, as the empty one after the last backslash does;
        // value() then returns an empty string instead of reading past the list.
        const QStringList parts = piece.split(QLatin1Char('|'));
        const int p = int(Globals::fcnToDouble(parts.value(0)));
        const int e = int(Globals::fcnToDouble(parts.value(1)));
        // Pages and entries outside the table are not kept.
        if (p < 0 || p > 10 || e < 0 || e > 10) continue;
        table[std::size_t(p)][std::size_t(e)] = parts.value(2);
    }
}

QString facilitatorSection(qint16 kind) {
    if (kind == kwRatings) return QStringLiteral("Ratings");
    if (kind == kwPairwise) return QStringLiteral("Pairwise");
    return QString();
}

// Stored text is laid over the table, not put in place of it: cells it does not name keep what
// they had. Start from an emptied table to get just the stored pages. The defaults apply when the
// setting is blank or the kind has no section.
void subLoadFacilitatorCommands(FacilitatorTable &table) {
    const qint16 kind = globals().gKeypadWindowKind;
    if (table.size() != 11) table = emptyFacilitatorTable();
    const QString section = facilitatorSection(kind);
    const QString text = section.isEmpty()
                             ? QString()
                             : Registry::fcnGetSetting(section, QStringLiteral("FacilitatorCommands"), QString()).trimmed();
    if (text.isEmpty()) {
        subSetDefaultCommands(table, kind);
        return;
    }
    subParseFacilitatorCommands(text, table);
}

void subSaveFacilitatorCommands(const FacilitatorTable &table) {
    const QString section = facilitatorSection(globals().gKeypadWindowKind);
    if (section.isEmpty()) return;
    Registry::subSaveSetting(section, QStringLiteral("FacilitatorCommands"), fcnFacilitatorCommandsText(table));
}

// The page flag links two calls. The keys "*", "2", "0" set the flag, choose page 2, and run its
// entry 10.
void subTechnographerKey(frmMain &m, KeypadWindow &window, const QString &key) {
    if (key == QLatin1String("*")) {
        facilitatorPageKey() = true;
        window.setStatusPanel(7, QStringLiteral("*"));
        return;
    }
    int value = int(Globals::fcnToDouble(key));
    if (facilitatorPageKey()) {
        // A key that is not a positive number leaves the page unchanged but still ends the page
        // choice.
        if (value > 0) {
            window.facilitatorPage() = qint16(value);
            window.setStatusPanel(7, QStringLiteral("Page ") + key);
        }
        facilitatorPageKey() = false;
        return;
    }
    // "0" becomes 10 after the page choice has been handled, so "*" followed by "0" does not
    // select page 10.
    if (key == QLatin1String("0")) value = 10;
    if (window.facilitatorPage() == 0) window.facilitatorPage() = 1;
    const int page = window.facilitatorPage();
    FacilitatorTable &table = facilitatorCommands();
    if (table.size() != 11) subLoadFacilitatorCommands(table);
    // The page is stored without an upper limit, so the range is tested here; outside it the
    // caption is empty and is still passed on.
    const QString caption = page >= 0 && page <= 10 && value >= 0 && value <= 10
                                ? table[std::size_t(page)][std::size_t(value)]
                                : QString();
    if (window.isPairwise()) subRunFacilitatorCommand(m, caption);
    else Guards::Quietly("KeypadCode::subTechnographerKey", [&] { subRunFacilitatorCommand(m, caption); });
}

void subRunFacilitatorCommand(frmMain &m, const QString &caption) {
    const qint16 kind = globals().gKeypadWindowKind;
    KeypadWindow *w = servedWindow(m);
    if ((kind != kwRatings && kind != kwPairwise) || !w) return;
    // The menu command is handled here for both kinds, before the window's own commands. It closes
    // the dialog only if that is the active window; otherwise it shows the pages.
    if (caption == QLatin1String("Show/Hide Facilitator Menus")) {
        if (frmFacilitator::current() && frmFacilitator::current()->isActiveWindow()) {
            frmFacilitator::current()->reject();
        } else {
            frmFacilitator::showPages(m);
            // The window may have gone while the pages were shown, so it is looked up again before
            // its receiver is switched on.
            if (KeypadWindow *again = servedWindow(m)) again->receiver().setKeypadState(1);
        }
    } else if (!w->runFacilitatorCommand(caption)) {
        Prompt::MsgBox(kind == kwPairwise ? QStringLiteral("Facilitator command: ") + caption + QStringLiteral(" not found")
                                          : QStringLiteral("Can't process "),
                       Prompt::vbOKOnly);
    }
}

} // namespace KeypadCode
