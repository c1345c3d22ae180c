// The group ratings window's vote grid: the facilitator's typing and the
// participants' keypad keys, which build a rating, a fraction, a number or a
// direct priority and hand it to subSetIndivEntry.
#include "group/frmRatIndiv.h"

#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "group/KeypadVotes.h"
#include "common/ProcessState.h"
#include "model/ModelContext.h"
#include "platform/grid/FlexGrid.h"

#include <QApplication>
#include <cmath>

namespace {

// More than a colour: ssVotes_ValidateEdit compares the cell with it to recognise a decimal that
// is still being keyed.
const QColor LightYellow(255, 255, 153);

// A key that is not a digit also gives 0, so a caller that needs to tell it from the key 0 must
// look at the character itself.
int digitOf(int keyAscii) { return keyAscii >= '0' && keyAscii <= '9' ? keyAscii - '0' : 0; }

} // namespace

// Marks the current participant's cell as being keyed. The colour and bar calls act on the current
// cell, so column 2 must be current first.
void frmRatIndiv::ColorOn() {
    if (ssVotes->Col() != 2) ssVotes->setCol(2);
    ssVotes->setCellBackColor(LightYellow);
    ssVotes->setCellFloodPercent(0);
}

void frmRatIndiv::ColorOff() { ssVotes->setCellBackColor(Qt::white); }

// Ends a keyed decimal. The counters and the colour are reset before subSetIndivEntry, since that
// may move the cursor and ColorOff would then whiten another cell.
void frmRatIndiv::recordDecimal(int r, float v) {
    ModelContext &m = *mModel;
    mDecDigits[std::size_t(r)] = 0;
    ColorOff();
    m.DecInput[std::size_t(r)] = 0;
    subSetIndivEntry(Conv::CStr(v));
}

// DecInput is -1 when the point has been pressed and no digit has followed. A star at that moment
// deletes the entry, and true tells the caller that the key is used up. The recorded flag is
// cleared on any call, whatever the key.
bool frmRatIndiv::starTakesBackDecimal(int r, int &keyAscii) {
    ratIndivGlobals().gbIndivEntryRecorded = false;
    int &dec = mModel->DecInput[std::size_t(r)];
    if (QChar(keyAscii) != QLatin1Char('*') || dec != -1) return false;
    dec = 0;
    ColorOff();
    subSetIndivEntry(QString());
    keyAscii = 0;
    return true;
}

// Takes one key of a type 4 vote: a digit picks an intensity by its place, a point or star starts
// a decimal, and other text is matched to an intensity. PersonNum is only checked against N(); the
// entry goes to the current row, so the caller must have made that person's row current.
void frmRatIndiv::ProcessKeyPadPressRatings(int &PersonNum, int &KeyAscii) {
    if (!attached()) return;
    ModelContext &m = *mModel;
    RatIndivGlobals &g = ratIndivGlobals();
    if (PersonNum > N() || formulaType() != QLatin1String("4")) return;
    const int r = currentRow();
    if (r < 1 || r > N() || r >= int(m.DecInput.size())) return;
    const QChar k = QChar(KeyAscii);
    if (starTakesBackDecimal(r, KeyAscii)) return;
    int &dec = m.DecInput[std::size_t(r)];
    int &digits = mDecDigits[std::size_t(r)];
    // Both counters are needed to see a decimal under way: just after the point dec is -1 with no
    // digits, and after .0 dec is 0 with one digit.
    if (digits != 0 || dec != 0) {
        g.gbIndivEntryRecorded = true;
        if (dec == -1) dec = 0;
        bool finished = true;
        if (k != QLatin1Char('*') && KeyAscii != 13) {
            dec = dec * 10 + digitOf(KeyAscii);
            ++digits;
            finished = false;
        }
        // Keys 2 and 5 after the point make dec 25 and digits 2, so v is 25 / 100 = 0.25. Enter
        // straight after the point gives 0 / 1 = 0.
        const float v = float(dec) / float(std::pow(10.0, digits));
        KeyAscii = 0;
        if (ssVotes->IsEditing())
            ssVotes->setEditText(g.gbShowIndivRatings ? Conv::Format(v, QStringLiteral("#.") + QString(digits, QLatin1Char('0')))
                                                      : QString());
        // A star or Enter ends the decimal; otherwise the sixth digit does, which also keeps dec
        // below one million.
        if (!finished && digits < 6) return;
        recordDecimal(r, v);
        return;
    }
    if (mbStartNewEntry) {
        if (ssVotes->IsEditing()) ssVotes->setEditText(QString());
        ssVotes->setCellFloodPercent(0);
        mbStartNewEntry = false;
        const int n = digitOf(KeyAscii);
        // Intensities count from 1: with 5 of them, key 2 picks the second, while key 7 goes on to
        // the text match below.
        if (n > 0 && n <= m.mcClusterLLcritIntensities.Count()) {
            subSetIndivEntry(m.mcClusterLLcritIntensities.Item(n).IID);
            KeyAscii = 0;
            return;
        }
        if (k == QLatin1Char('.') || k == QLatin1Char('*')) {
            g.gbIndivEntryRecorded = true;
            if (!ssVotes->IsEditing()) ssVotes->EditCell();
            ColorOn();
            if (k == QLatin1Char('*') && ssVotes->IsEditing()) ssVotes->setEditText(QStringLiteral("."));
            // Marks the point as pressed, so the next digit is read as a decimal place and not as
            // the number of an intensity.
            dec = -1;
            KeyAscii = 0;
            return;
        }
        // Zero picks no intensity, so it is recorded at once as a direct priority of 0.
        if (k == QLatin1Char('0')) {
            if (g.gbShowIndivRatings && ssVotes->IsEditing()) ssVotes->setEditText(QStringLiteral("0"));
            subSetIndivEntry(QStringLiteral("0"));
            KeyAscii = 0;
            return;
        }
    }
    // The editor does not hold the new key yet, so it is added for the match. KeyAscii is left as
    // it is here, unlike in the branches above.
    const QString t = (ssVotes->IsEditing() ? ssVotes->EditText() : QString()) + k;
    const int i = m.matchTextToIntensity(t);
    if (i >= 1 && i <= m.mcClusterLLcritIntensities.Count()) subSetIndivEntry(m.mcClusterLLcritIntensities.Item(i).IID);
}

// Builds a number (types 1, 2 and 5) or a fraction (type 3) in the grid cell itself, one key at a
// time, and passes the text on when it is finished. digits being 0 means that the next key is the
// first of an entry.
void frmRatIndiv::ProcessKeyPadPressNonRatings(int &PersonNum, int &KeyAscii) {
    if (!attached()) return;
    RatIndivGlobals &g = ratIndivGlobals();
    const QString type = formulaType();
    const int r = currentRow();
    if (PersonNum > N() || r < 1 || r > N() || r >= int(mDecDigits.size())) return;
    int &digits = mDecDigits[std::size_t(r)];
    QChar k = QChar(KeyAscii);
    const QString cell = ssVotes->TextMatrix(r, 2);
    bool finished = false;
    if (type == QLatin1String("5") || type == QLatin1String("1") || type == QLatin1String("2")) {
        g.gbIndivEntryRecorded = false;
        // As the first key, a star deletes an entry that is there, or starts a negative number in
        // an empty cell: star then 5 gives -5.
        if (k == QLatin1Char('*') && digits == 0) {
            if (!cell.isEmpty()) {
                ColorOff();
                subSetIndivEntry(QString());
                return;
            }
            ColorOn();
            k = QLatin1Char('-');
        }
        g.gbIndivEntryRecorded = true;
        ssVotes->setCol(2);
        if (k == QLatin1Char('*')) {
            // Within a number the first star is the decimal point and the next one ends it: 12*5*
            // gives 12.5. Without keypad decimals the first star ends it, so 12* gives 12.
            if (g.gbKeypadDecimals && !ssVotes->TextMatrix(r, 2).contains(QLatin1Char('.')))
                ssVotes->setTextMatrix(r, 2, ssVotes->TextMatrix(r, 2) + QLatin1Char('.'));
            else finished = true;
        } else {
            if (digits != 0) {
                ssVotes->setTextMatrix(r, 2, ssVotes->TextMatrix(r, 2) + k);
            } else {
                // The first key replaces what the cell showed before; later keys are added to it.
                ColorOn();
                ssVotes->setTextMatrix(r, 2, QString(k));
            }
            ++digits;
        }
    } else if (type == QLatin1String("3")) {
        g.gbIndivEntryRecorded = false;
        if (k == QLatin1Char('*') && digits == 0 && !cell.isEmpty()) {
            ColorOff();
            subSetIndivEntry(QString());
            KeyAscii = 0;
            return;
        }
        g.gbIndivEntryRecorded = true;
        ssVotes->setCol(2);
        const QString text = ssVotes->TextMatrix(r, 2);
        // The star that would be a second point ends the fraction: *25* gives .25.
        if (text.contains(QLatin1Char('.')) && k == QLatin1Char('*') && digits != 0) {
            finished = true;
        } else {
            if (k == QLatin1Char('*')) k = QLatin1Char('.');
            if (digits != 0) {
                ssVotes->setTextMatrix(r, 2, text + k);
            } else {
                ColorOn();
                // A fraction goes no higher than 1, so a leading 1 is complete at once. Another
                // leading digit gets the point put before it: 2 then 5 gives .25.
                if (k == QLatin1Char('1')) {
                    ssVotes->setTextMatrix(r, 2, QStringLiteral("1"));
                    finished = true;
                } else if (k == QLatin1Char('0') || (k >= QLatin1Char('2') && k <= QLatin1Char('9'))) {
                    ssVotes->setTextMatrix(r, 2, QStringLiteral(".") + k);
                } else {
                    ssVotes->setTextMatrix(r, 2, QString(k));
                }
            }
            ++digits;
        }
    } else {
        return;
    }
    KeyAscii = 0;
    // The model keeps at most 15 characters of a datum: a longer keypad entry ends there.
    if (ssVotes->TextMatrix(r, 2).size() >= 15) finished = true;
    if (finished) {
        // Reset before the entry is handed over, because subSetIndivEntry may move to another row.
        digits = 0;
        ColorOff();
        subSetIndivEntry(ssVotes->TextMatrix(r, 2).left(15));
    }
}

// Only the facilitator may type in the grid, and only for formula types 1 to 5. A type that is not
// a number converts to 0 and is refused too.
void frmRatIndiv::ssVotes_BeforeEdit(int, int col, bool &cancel) {
    if (!attached() || !mModel->mFacilitator) {
        cancel = true;
        return;
    }
    if (col != 2) ssVotes->setCol(2);
    const int type = formulaType().toInt();
    if (type < 1 || type > 5) cancel = true;
}

void frmRatIndiv::ssVotes_KeyDown(int &keyCode, int) {
    if (!attached() || !mModel->mFacilitator) {
        keyCode = 0;
        return;
    }
    if (keyCode == Qt::Key_Delete || keyCode == 46) {
        // Deletion takes the same path as an entry, so the mean, the bars and the data grid
        // follow. The key is then cleared to keep the grid from acting on it.
        subSetIndivEntry(QString());
        keyCode = 0;
    }
}

void frmRatIndiv::ssVotes_KeyPressEdit(int row, int, int &keyAscii) {
    if (!attached() || !mModel->mFacilitator) {
        keyAscii = 0;
        return;
    }
    // The other types are typed freely in the editor and taken as a whole in ssVotes_ValidateEdit.
    if (formulaType() != QLatin1String("4") || row > N()) return;
    // The keypad rules for a ratings entry, the flood bar left as it is.
    ModelContext &m = *mModel;
    const int r = currentRow();
    if (r < 1 || r >= int(m.DecInput.size())) return;
    const QChar k = QChar(keyAscii);
    if (starTakesBackDecimal(r, keyAscii)) return;
    int &dec = m.DecInput[std::size_t(r)];
    int &digits = mDecDigits[std::size_t(r)];
    // Keypad rules apply once a decimal is under way or when the first key has a meaning of its
    // own; any other key is taken as part of an intensity's name.
    if (digits != 0 || dec != 0 || (mbStartNewEntry && (k == QLatin1Char('.') || k == QLatin1Char('*') ||
                                                        k == QLatin1Char('0') ||
                                                        (digitOf(keyAscii) > 0 && digitOf(keyAscii) <= m.mcClusterLLcritIntensities.Count())))) {
        // ProcessKeyPadPressRatings empties the bar for a new entry. It is put back if the cursor
        // is still on this row and the model holds no entry for it.
        const double flood = ssVotes->CellFloodPercent();
        int person = r;
        ProcessKeyPadPressRatings(person, keyAscii);
        if (ssVotes->Row() == r && m.IndivData[std::size_t(r)].isEmpty()) ssVotes->setCellFloodPercent(flood);
        return;
    }
    // Once a name is begun, a digit in it is read as text and no longer picks an intensity by its
    // place.
    mbStartNewEntry = false;
    const QString t = ssVotes->EditText() + k;
    const int i = m.matchTextToIntensity(t);
    if (i >= 1 && i <= m.mcClusterLLcritIntensities.Count()) subSetIndivEntry(m.mcClusterLLcritIntensities.Item(i).IID);
}

// Runs as the editor closes: a type 4 entry must already have been recorded by its keys, while the
// other types are taken here from the editor's text.
void frmRatIndiv::ssVotes_ValidateEdit(int row, int, bool &cancel) {
    if (!attached()) return;
    ModelContext &m = *mModel;
    RatIndivGlobals &g = ratIndivGlobals();
    const int n = N();
    if (ssVotes->Row() > n) ssVotes->setRow(n);
    const QString type = formulaType();
    const int r = currentRow();
    if (type == QLatin1String("4")) {
        // Leaving the cell in the middle of a decimal counts as finishing it: .2 is recorded as
        // 0.2. A row change made for the keypads is left out.
        if (r >= 1 && r < int(mDecDigits.size()) && ssVotes->CellBackColor() == LightYellow && mDecDigits[std::size_t(r)] > 0 &&
            !KeypadCode::globals().gbKeypadRowChange) {
            const int digits = mDecDigits[std::size_t(r)];
            const float v = float(m.DecInput[std::size_t(r)]) / float(std::pow(10.0, digits));
            ssVotes->setEditText(g.gbShowIndivRatings ? Conv::Format(v, QStringLiteral("#.") + QString(digits, QLatin1Char('0')))
                                                      : QString());
            recordDecimal(r, v);
        }
        if (row > n) {
            cancel = true;
            ssVotes->setRow(1);
        } else if (!g.gbIndivEntryRecorded) {
            // Text that led to no recorded rating is refused.
            cancel = true;
            // The refused text is dropped before the cursor moves: a move
            // with the editor still open would commit it, which refuses it
            // and comes back here, without end.
            QTimer::singleShot(0, this, [this] {
                if (ssVotes->IsEditing()) ssVotes->FinishEditing(false);
                ssVotes->setCol(1);
                ssVotes->setCol(2);
                mbStartNewEntry = true;
            });
        }
    } else if (type == QLatin1String("5") || type == QLatin1String("1") || type == QLatin1String("2")) {
        const QString text = ssVotes->EditText();
        ssVotes->setTextMatrix(r, 2, text);
        subSetIndivEntry(text);
    } else if (type == QLatin1String("3")) {
        const QString text = ssVotes->EditText();
        // Both ends are allowed: 0 and 1 are taken, while 1.2 is refused.
        const float v = Globals::fcnToSingle(text);
        if (v >= 0 && v <= 1) {
            ssVotes->setTextMatrix(r, 2, text);
            subSetIndivEntry(text);
        } else {
            cancel = true;
        }
    }
    // With ratings hidden the editor must be left empty, or its text would appear in the cell when
    // it closes.
    if (!g.gbShowIndivRatings && ssVotes->IsEditing()) ssVotes->setEditText(QString());
}
