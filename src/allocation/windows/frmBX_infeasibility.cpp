// The explanation of an infeasible allocation: the engine's elastic columns
// (one per constraint, each costing 1000 a unit) tried one at a time and all
// at once, their values worded as changes, and an accepted change applied.
#include "allocation/windows/frmBX.h"
#include "allocation/engine/AllocationInput.h"

#include "allocation/engine/QVresourceAllocation.h"
#include "common/Conversions.h"
#include "common/Globals.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"

#include <QLineEdit>
#include <cmath>

using namespace Allocation;

namespace {
// An elastic value counts only above the solver's noise.
constexpr double Positive = 1e-7;
const QString CrLf = QStringLiteral("\r\n");
const QString Successful = QStringLiteral("Successful");

// The kind of an elastic column: the first keyword found in its name.
QString kindOf(const QString &name) {
    // "mustnot" has to come before "must", since it contains that word: with the two swapped, a
    // must-not column would be read as a must and the wrong box would be unchecked.
    for (const char *k : {"mustnot", "must", "depend", "sumpool", "poolalt", "budget", "group", "ccmax", "ccmin"})
        if (name.contains(QLatin1String(k))) return QString::fromLatin1(k);
    return QString();
}

// The constraint's key: the rest of the name after the first "_" that follows the keyword.
QString keyOf(const QString &name, const QString &kind) {
    const qsizetype at = kind.isEmpty() ? -1 : name.indexOf(kind);
    if (at < 0) return QString();
    // The search starts behind the keyword and stops at the first underscore, so later underscores
    // stay in the key. With kind "must", the name "must_A_1" gives at 0 and us 4, and the key is
    // "A_1".
    const qsizetype us = name.indexOf(QLatin1Char('_'), at + kind.size());
    return us < 0 ? QString() : name.mid(us + 1);
}

QString general(double v) { return Conv::CStr(v, QLocale()); }

// The row of an alternative in the alternatives grid, 0 when none carries it.
int rowOf(FlexGrid &bx, const QString &aid) {
    // The search starts at row 1, which leaves 0 free to mean "not found".
    // RemoveOrModifyConstraint relies on that to leave its tables alone when a key matches no
    // alternative.
    for (int r = 1; r < bx.Rows(); ++r)
        if (bx.TextMatrix(r, 0) == aid) return r;
    return 0;
}

QString oneChangeQuestion(const QString &line) {
    return QStringLiteral("There may be many combinations of changes that can result in a feasible solution. One such change would be "
                          "eliminating or modifiying the following constraint:") +
           CrLf + CrLf + line + CrLf + QStringLiteral("Do you wish to modify or remove this constraint?");
}
} // namespace

void frmBX::cmdViewInfeasibilities_Click() {
    if (!mParentBX) return;
    bool cancel = false;
    InfeasibilityCheckOneAtAtime(cancel);
    // The first pass ends by solving the model again without its trial columns, so ModelStatus
    // here speaks for the real model. The second pass runs when that is still infeasible and the
    // user did not cancel. It is told to skip single changes, as those have been put to the user
    // one by one already.
    if (mParentBX && mParentBX->ModelStatus != Successful && !cancel) InfeasibilityCheckAllAtOnce(true);
}

// Words one elastic column as a change. For a column in use it appends to names, kinds and amounts
// together, so index k describes the same repair in the three lists. For a column not in use it
// returns an empty text and leaves the lists alone, and callers therefore test names.isEmpty() to
// learn whether there is anything to offer.
QString frmBX::fcnRepairText(const QString &name, QStringList &names, QStringList &kinds, QList<double> &amounts) {
    double v = mParentBX->SolutionValue(name);
    // The test is written as a negation so that a value that is not a number is turned away as
    // well.
    if (!(v > Positive)) return QString();
    // Six decimals are kept for both the wording and the repair, so the amount applied is the
    // amount shown: 12.34567891 becomes 12.345679.
    v = std::round(v * 1e6) / 1e6;
    const QString kind = kindOf(name);
    names << name;
    amounts << v;
    kinds << kind;
    const QString key = keyOf(name, kind);
    QString line;
    if (kind == QLatin1String("mustnot")) line = QStringLiteral("Remove Must not for: ") + key;
    else if (kind == QLatin1String("must")) line = QStringLiteral("Remove Must for: ") + key;
    else if (kind == QLatin1String("depend")) {
        // The key splits into first alternative, code and second alternative, and just the first
        // letter of the code counts. "A1_D_B_2" gives a "A1", code "D" and b "B_2": the parts
        // after the code are joined again, so the second AID may hold underscores.
        const QStringList parts = key.split(QLatin1Char('_'));
        const QString a = parts.value(0), code = parts.value(1).left(1), b = parts.mid(2).join(QLatin1Char('_'));
        if (code == QLatin1String("D")) line = QStringLiteral("Remove dependency: ") + a + QStringLiteral(" depends on ") + b;
        else if (code == QLatin1String("M")) line = QStringLiteral("Remove dependency: ") + a + QStringLiteral(" and ") + b + QStringLiteral(" are mutually dependent");
        else if (code == QLatin1String("X")) line = QStringLiteral("Remove dependency: ") + a + QStringLiteral(" and ") + b + QStringLiteral(" are mutually exclusive");
    } else if (kind == QLatin1String("sumpool")) {
        line = QStringLiteral("Increase amount available for Funding Pool ") + QString::number(key.toInt()) + QStringLiteral(" by: ") + general(v);
    } else if (kind == QLatin1String("poolalt")) {
        // The pool number ends at the first underscore and the rest is the AID, so "3_A_1" reads
        // as pool 3 and alternative A_1.
        const qsizetype us = key.indexOf(QLatin1Char('_'));
        line = QStringLiteral("Increase amount available for Alt ") + key.mid(us + 1) + QStringLiteral(" in Funding Pool ") +
               QString::number(key.left(us).toInt()) + QStringLiteral(" by: ") + general(v);
    } else if (kind == QLatin1String("ccmax")) {
        line = QStringLiteral("Increase the maximum for custom constraint ") + general(key.toDouble()) + QStringLiteral(" by : ") + general(v);
    } else if (kind == QLatin1String("ccmin")) {
        line = QStringLiteral("Decrease the minimum for custom constraint ") + general(key.toDouble()) + QStringLiteral(" by : ") + general(v);
    } else if (kind == QLatin1String("group")) {
        line = QStringLiteral("Remove Group ") + key;
    } else if (kind == QLatin1String("budget")) {
        line = QStringLiteral("Increase overall budget by: ") + general(v);
    }
    // A kind without wording still yields a line break, and its entries are already in the three
    // lists by then.
    return line + CrLf;
}

// Tries the elastic columns singly on the plain model, to find constraints whose change alone
// makes it feasible. A Yes applies the change and solves, a No moves on to the next column, and
// Cancel sets bCancel and returns. The three ways out all leave the model set up without trial
// columns and the results redrawn.
void frmBX::InfeasibilityCheckOneAtAtime(bool &bCancel) {
    if (!mParentBX) return;
    QVresourceAllocation &e = *mParentBX;
    e.mFindingInfeasabilities = true;
    e.XAsetupAndSolve();
    // The names and their constraint entries are copied while the flag is on. The model is then
    // set up again with the flag off, so the loop starts from the plain constraints and adds the
    // columns itself.
    const QStringList dummyNames = e.BxDummyVariableNames();
    const QList<ObjOfElements> elements = e.BxDummyVariableConstraints();
    e.mDontSolve = false;
    e.mFindingInfeasabilities = false;
    e.XAsetupAndSolve();
    QStringList names, kinds;
    QList<double> amounts;
    bool accepted = false;
    for (const QString &n : dummyNames) {
        qsizetype k = 0;
        while (k < elements.size() && elements[k].E2.toString() != n) ++k;
        // One column may stand in several constraints, and its entries must lie next to each other
        // in the list. With E2 running a, b, b, c and n = b, k stops at 1, entries 1 and 2 are
        // added, and the loop ends at 3. E1 names the constraint and E3 is the coefficient.
        for (; k < elements.size() && elements[k].E2.toString() == n; ++k)
            e.XAaddBindingDummyVariable(elements[k].E1.toString(), n, elements[k].E3.toDouble());
        e.XAsolve();
        if (e.ModelStatus == Successful) {
            const QString line = fcnRepairText(n, names, kinds, amounts);
            // A solution can be found with the column at zero. The lists are then empty and there
            // is no change to ask about.
            if (!names.isEmpty()) {
                const int answer = Prompt::MsgBox(oneChangeQuestion(line), Prompt::vbYesNoCancel | Prompt::vbDefaultButton2, QString(), this);
                if (answer == Prompt::vbYes) {
                    accepted = true;
                    break;
                }
                if (answer == Prompt::vbCancel) {
                    bCancel = true;
                    e.mFindingInfeasabilities = false;
                    // The trial column is still in the model at this point. Setting the model up
                    // again takes it out before the results are shown.
                    e.XAsetupAndSolve();
                    e.RetrieveResultsAndPutInSpreadsheet();
                    return;
                }
                // The lists must speak for the current column alone: the test above asks whether
                // they are empty, and an accepted change is read from their first entry.
                names.clear();
                kinds.clear();
                amounts.clear();
            }
        }
        // The column goes before the next one is added, otherwise the next trial would measure two
        // changes together.
        e.XAdeleteVariable(n);
    }
    if (accepted) {
        // mDontSolve is held on while the repair writes to the window and the engine, and is off
        // again before mnuFileSolve_Click, which solves with the changed data.
        e.mDontSolve = true;
        RemoveOrModifyConstraint(names.first(), kinds.first(), amounts.first());
        e.mDontSolve = false;
        e.mExplicitSolve = false;
        e.mFindingInfeasabilities = false;
        mnuFileSolve_Click();
    }
    // Reached after a Yes and after the last refusal. The closing solve gives
    // cmdViewInfeasibilities_Click the status it tests.
    e.mFindingInfeasabilities = false;
    e.XAsetupAndSolve();
    e.RetrieveResultsAndPutInSpreadsheet();
}

// Solves with the elastic columns together and offers the set in use as one combined change. After
// a No, the first column of the set is deleted and the model solved again, which forces a
// different combination: if {a, b} is refused, a is dropped and the next answer might be {b, c}.
// The rounds end on Yes, on Cancel, when no column is in use, or when the model no longer solves.
void frmBX::InfeasibilityCheckAllAtOnce(bool bIgnoreSingleConstraints) {
    if (!mParentBX) return;
    QVresourceAllocation &e = *mParentBX;
    e.mFindingInfeasabilities = true;
    e.XAsetupAndSolve();
    bool done = false;
    for (;;) {
        QStringList names, kinds;
        QList<double> amounts;
        QString text;
        for (const QString &n : e.BxDummyVariableNames()) text += fcnRepairText(n, names, kinds, amounts);
        if (names.isEmpty()) break;
        // With bIgnoreSingleConstraints set, a lone change is not shown and counts as a No, so its
        // column is dropped and the search goes on.
        int answer = Prompt::vbNo;
        if (!bIgnoreSingleConstraints || names.size() >= 2)
            answer = Prompt::MsgBox(QStringLiteral("There may be many combinations of changes that can result in a feasible solution. One such "
                                                   "change would be eliminating or modifiying the following constraints:") +
                                        CrLf + CrLf + text + CrLf + QStringLiteral("Do you wish to modify or remove these constraints?"),
                                    Prompt::vbYesNoCancel | Prompt::vbDefaultButton2, QString(), this);
        if (answer == Prompt::vbYes) {
            e.mDontSolve = true;
            for (qsizetype k = 0; k < names.size(); ++k) RemoveOrModifyConstraint(names[k], kinds[k], amounts[k]);
            e.mDontSolve = false;
            e.mFindingInfeasabilities = false;
            mnuFileSolve_Click();
            done = true;
            break;
        }
        if (answer == Prompt::vbCancel) {
            done = true;
            break;
        }
        e.XAdeleteVariable(names.first());
        e.XAsolve();
        if (e.ModelStatus != Successful) break;
    }
    // done is set by Yes and by Cancel, so this message appears when the combinations ran out, not
    // when the user ended the search.
    if (!done)
        Prompt::MsgBox(QStringLiteral("There are no remaining changes that will result in feasibility.  You may wish to invoke this command again."),
                       Prompt::vbOKOnly, QString(), this);
    e.mFindingInfeasabilities = false;
    e.mExplicitSolve = false;
    e.XAsetupAndSolve();
    e.RetrieveResultsAndPutInSpreadsheet();
}

// Applies one repair to the data behind the window, finding its target from the column's name and
// kind. Where a lookup or range test fails, it returns with nothing changed and no change mark
// set. Callers switch mDontSolve on around it and solve afterwards.
void frmBX::RemoveOrModifyConstraint(const QString &Constraint, const QString &cType, double ValueChange) {
    if (!mParentBX) return;
    QVresourceAllocation &e = *mParentBX;
    FlexGrid &bx = *mFlxBX;
    FlexGrid &g = *mFlxBx2;
    const int n = e.numAlts();
    const QString key = keyOf(Constraint, cType);
    auto number = [](const QString &t) { return Allocation::number(t); };
    // Each repair marks the table of the window's own working copy it changed,
    // written at the close (no model save marks).
    if (cType == QLatin1String("must") || cType == QLatin1String("mustnot")) {
        const int row = rowOf(bx, key);
        if (row == 0) return;
        bx.setCell(flexcpChecked, row, cType == QLatin1String("must") ? 7 : 8, flexUnchecked);
        e.mMustsMustNotChanged = true;
    } else if (cType == QLatin1String("ccmax") || cType == QLatin1String("ccmin")) {
        // A key that is no number converts to 0, which the range test below refuses along with
        // columns past the grid. The minimum stands in row n + 1 and the maximum in row n + 2.
        const int col = int(key.toDouble());
        const int row = cType == QLatin1String("ccmax") ? n + 2 : n + 1;
        if (col < 1 || col >= g.Cols() || row >= g.Rows()) return;
        const double now = number(g.TextMatrix(row, col));
        // The amount always loosens the limit: with a change of 2, a maximum of 5 becomes 7 and a
        // minimum of 5 becomes 3.
        g.setTextMatrix(row, col, general(cType == QLatin1String("ccmax") ? now + ValueChange : now - ValueChange));
        e.mConstraintsChanged = true;
    } else if (cType == QLatin1String("depend")) {
        const QStringList parts = key.split(QLatin1Char('_'));
        // The key is cut the same way as in fcnRepairText. The order of a and b matters, since the
        // dependency is looked up and blanked at that one cell.
        const int a = rowOf(bx, parts.value(0)), b = rowOf(bx, parts.mid(2).join(QLatin1Char('_')));
        if (a == 0 || b == 0 || !e.Dependencies.holds(a, b)) return;
        e.Dependencies.set(a, b, QString());
        e.mDependencyChanged = true;
    } else if (cType == QLatin1String("sumpool")) {
        const int j = key.toInt();
        if (!e.Pools.holds(n + 1, j)) return;
        // Row n + 1 of Pools holds a pool's overall limit, while the poolalt branch works on an
        // alternative's own row. With 4 alternatives, raising pool 2 changes Pools(5, 2).
        e.Pools(n + 1, j) = general(number(e.Pools(n + 1, j)) + ValueChange);
        e.mFundingPoolsChanged = true;
    } else if (cType == QLatin1String("poolalt")) {
        const qsizetype us = key.indexOf(QLatin1Char('_'));
        const int j = key.left(us).toInt();
        const int row = rowOf(bx, key.mid(us + 1));
        if (row == 0 || !e.Pools.holds(row, j)) return;
        e.Pools(row, j) = general(number(e.Pools(row, j)) + ValueChange);
        e.mFundingPoolsChanged = true;
    } else if (cType == QLatin1String("budget")) {
        e.mBudgetLimit += ValueChange;
        // The box must follow the new limit, because mnuFileSolve_Click reads the budget back from
        // it and would otherwise bring the old one in again. fcnBudgetText gives a text that reads
        // back as the same number.
        txtBudgetLimit->setText(fcnBudgetText(e.mBudgetLimit));
        e.mBudgetLimitsChanged = true;
    } else if (cType == QLatin1String("group")) {
        struct Group {
            QString id, name;
            qint16 type;
        };
        // The groups and members to keep are copied out before the arrays are reset, then written
        // back without gaps. Removing G2 from G1, G2, G3 sets numGroups to 2 and moves G3 from
        // place 3 to 2, and member rows with G2 in column 1 drop out. The arrays count from 1 and
        // the lists from 0, hence the i - 1.
        QList<Group> groups;
        QList<QPair<QString, QString>> members;
        for (int i = 1; i <= e.numGroups; ++i)
            if (e.GroupIDs[size_t(i)] != key) groups << Group{e.GroupIDs[size_t(i)], e.GroupNames[size_t(i)], e.GroupTypes[size_t(i)]};
        for (int i = 1; i <= e.numGroupMembers; ++i)
            if (e.GroupMembers.at(i, 1) != key) members << qMakePair(e.GroupMembers.at(i, 1), e.GroupMembers.at(i, 2));
        e.numGroups = qint32(groups.size());
        e.numGroupMembers = qint32(members.size());
        e.GroupArraysReset();
        for (int i = 1; i <= e.numGroups; ++i) {
            e.GroupIDs[size_t(i)] = groups[i - 1].id;
            e.GroupNames[size_t(i)] = groups[i - 1].name;
            e.GroupTypes[size_t(i)] = groups[i - 1].type;
        }
        for (int i = 1; i <= e.numGroupMembers; ++i) {
            e.GroupMembers(i, 1) = members[i - 1].first;
            e.GroupMembers(i, 2) = members[i - 1].second;
        }
        e.mGroupsChanged = true;
    }
}
