// The allocation's own tables in the model database: the budget limit,
// dependencies, funding pools and groups. A table is made by the first save
// that needs it (from the schema's description); a model without it loads as
// if it were empty.
//
// The save entry writes every changed part in one transaction on a
// connection of its own: a failure takes every write back, clears no change
// flag and says why, so the model file stays as it was. All values travel as
// bound parameters.
#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/engine/AllocationInput.h"

#include "common/Conversions.h"
#include "common/Globals.h"
#include "model/ModelFields.h"
#include "model/ops/AllocationWrites.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/prompt.h"

#include <QHash>
#include <cmath>

using namespace Allocation;

namespace {

bool tableExists(db::Connection &cn, const char *name) { return cn.TableExists(QString::fromLatin1(name), false); }

// Null becomes a null string, so an isEmpty test treats a Null column and an empty text alike.
QString text(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

// The alternative's number: its AID without the leading letter.
qint64 altNumber(const QString &aid) { return aid.mid(1).toLongLong(); }

} // namespace

// ---- the save entry --------------------------------------------------------------

bool QVresourceAllocation::SaveDependenciesConstraintsMustsGroupsPoolsRisks() {
    // The displays are read back into the arrays first, before any change flag is looked at, so
    // the test below and the saves work on what the arrays then hold.
    mLastSaveError.clear();
    DisplaysToArrays();
    struct Step {
        bool *flag;
        void (QVresourceAllocation::*save)(db::Connection &);
    };
    // Each entry pairs a change flag with the method that writes that part, and the table's order
    // is the order of writing. A new part needs an entry here to be saved, to count as a change
    // and to have its flag cleared.
    const Step steps[] = {{&mMustsMustNotChanged, &QVresourceAllocation::SaveMustsMustNotsPartials},
                          {&mDependencyChanged, &QVresourceAllocation::SaveDependencies},
                          {&mConstraintsChanged, &QVresourceAllocation::saveConstraints},
                          {&mFundingPoolsChanged, &QVresourceAllocation::SaveFundingPools},
                          {&mGroupsChanged, &QVresourceAllocation::SaveGroups},
                          {&mBudgetLimitsChanged, &QVresourceAllocation::SaveBudgetLimits},
                          {&mRisksChanged, &QVresourceAllocation::SaveRisks}};
    bool any = false;
    for (const Step &s : steps) any = any || *s.flag;
    // With no flag set no connection is opened here, but costs and alternative names are still
    // saved, as they have no flag in this table.
    if (!any) {
        SaveCosts();
        SaveAltNames();
        return true;
    }

    ModelContext *m = model();
    db::Connection *modelCn = m ? ModelFields::connection(*m) : nullptr;
    std::unique_ptr<db::Connection> cn;
    try {
        // The save's own connection is opened only when the model's connection is open and
        // writable. A later non-null cn therefore also means that m is not null, which the call of
        // saveTables relies on.
        if (modelCn && modelCn->isOpen() && !modelCn->readOnly()) cn = ownConnection();
    } catch (const QvError &e) {
        mLastSaveError = e.message();
    }
    // A message kept from a failed opening is shown as it is; otherwise the text tells a read-only
    // model from no open model.
    if (!cn || cn->readOnly()) {
        if (mLastSaveError.isEmpty())
            mLastSaveError = modelCn && modelCn->isOpen() ? QStringLiteral("The model is open read-only: the allocation cannot be saved.")
                                                          : QStringLiteral("No model is open: the allocation cannot be saved.");
        message(mLastSaveError);
        return false;
    }
    try {
        // Only flagged parts are written, all on the same connection. A QvError from any of them
        // leaves the callback, and the handler below returns before a flag is cleared.
        AllocationWrites::saveTables(*m, *cn, [&] {
            for (const Step &s : steps)
                if (*s.flag) (this->*s.save)(*cn);
        });
    } catch (const QvError &e) {
        mLastSaveError = QStringLiteral("The allocation could not be saved; the model file is as it was.\n") + e.message();
        message(mLastSaveError);
        return false;
    }
    // The flags are cleared only once saveTables has returned, so after a failure the same parts
    // are still marked and the next save tries them again. Costs and names follow outside that
    // transaction.
    for (const Step &s : steps) *s.flag = false;
    SaveCosts();
    SaveAltNames();
    return true;
}

// ---- budget limit ---------------------------------------------------------------------

void QVresourceAllocation::SaveBudgetLimits(db::Connection &cn) {
    // Kept as money is: to four decimals.
    AllocationWrites::replaceBudgetLimit(cn, std::round(mBudgetLimit * 10000.0) / 10000.0);
}

void QVresourceAllocation::LoadBudgetLimit() {
    // Zero stands for no limit stored. It stays when the table is missing, the value is Null or
    // the text is no number, because ok is then false.
    mBudgetLimit = 0;
    try {
        std::unique_ptr<db::Connection> cn = ownConnection();
        if (!cn || !tableExists(*cn, "BXBudgetLimits")) return;
        const QVariant v = cn->Scalar(QStringLiteral("SELECT \"Limit\" FROM BXBudgetLimits"));
        bool ok = false;
        const double d = v.isNull() ? 0 : v.toDouble(&ok);
        if (ok) mBudgetLimit = d;
    } catch (const QvError &) {
        // A budget table that cannot be read loads as none, as a missing one does.
    }
}

// ---- dependencies -------------------------------------------------------------------------

void QVresourceAllocation::LoadDependencies() {
    // The grid is sized and emptied before the table is looked for, so a model without the table
    // ends up with no dependencies rather than those of an earlier load.
    Dependencies.redim(mNumAlts, mNumAlts);
    std::unique_ptr<db::Connection> cn = ownConnection();
    if (cn && tableExists(*cn, "Dependencies")) {
        QStringList names;
        cn->forEachRow(QStringLiteral("SELECT \"row\", BXcolumn, dependency FROM Dependencies"), {}, names, [&](QVariant *v) {
            // The table stores bare numbers while AID holds them with a leading letter, so a
            // stored 3 is looked up as A3. An alternative that is not in this allocation gives
            // index 0, and SaveDependencies passes over cells with an index below 1.
            const int r = IndexOfAlt(AID, QStringLiteral("A") + text(v[0]));
            const int c = IndexOfAlt(AID, QStringLiteral("A") + text(v[1]));
            Dependencies.set(r, c, text(v[2]));
        });
    }
    mDependencyChanged = false;
}

void QVresourceAllocation::SaveDependencies(db::Connection &cn) {
    // Rows naming an alternative outside this allocation stay, as they were.
    QSet<qint64> inAllocation;
    // AID is used from index 1, and the size test keeps the loop inside it if it is shorter than
    // mNumAlts.
    for (int i = 1; i <= mNumAlts && size_t(i) < AID.size(); ++i) inAllocation.insert(altNumber(AID[size_t(i)]));
    AllocationWrites::Rows rows, kept;
    QStringList names;
    if (tableExists(cn, "Dependencies"))
        cn.forEachRow(QStringLiteral("SELECT \"row\", BXcolumn, dependency FROM Dependencies"), {}, names, [&](QVariant *v) {
            // One foreign end is enough to keep a row: with A1 and A2 here, a stored pair 1 and 9
            // is carried over unchanged, while the pair 1 and 2 is left to come from the grid.
            if (!inAllocation.contains(v[0].toLongLong()) || !inAllocation.contains(v[1].toLongLong())) kept << QVariantList{v[0], v[1], v[2]};
        });
    const int n = ub(AID);
    // Only M, D and X are stored, in upper case whatever the case in the grid, so "d" is written
    // as D. Other texts and cells outside the alternatives are dropped.
    Dependencies.forEachCell([&](int i, int j, const QString &text) {
        const QString code = text.toUpper();
        if (i < 1 || j < 1 || i > n || j > n) return;
        if (code != QLatin1String("M") && code != QLatin1String("D") && code != QLatin1String("X")) return;
        rows << QVariantList{altNumber(AID[size_t(i)]), altNumber(AID[size_t(j)]), code};
    });
    // The kept rows have to go in with the new ones, as this one call supplies the table's
    // contents.
    AllocationWrites::replaceDependencies(cn, rows + kept);
}

// ---- funding pools ------------------------------------------------------------------------

void QVresourceAllocation::LoadFundingPools() {
    // Row 0 of Pools holds the pool names, rows 1 to mNumAlts the alternatives' limits, and the
    // row after them the totals. Column 0 holds each alternative's AID, so pools start at column
    // 1.
    Pools.redim(mNumAlts + 1, 0);
    std::unique_ptr<db::Connection> cn = ownConnection();
    if (!cn || !tableExists(*cn, "FundingPools")) return;
    struct Stored {
        QString pool, aid, limit;
    };
    QList<Stored> rows;
    QStringList names;
    cn->forEachRow(QStringLiteral("SELECT Poolname, AID, \"Limit\" FROM FundingPools ORDER BY SOrder"), {}, names,
                   [&](QVariant *v) { rows << Stored{text(v[0]), text(v[1]), text(v[2])}; });
    QStringList poolNames, totals;
    // A row whose AID is the word POOL declares a pool and carries its total; the others are
    // limits of alternatives. Pools get their columns in SOrder, and those beyond 30000 are
    // ignored.
    for (const Stored &r : rows) {
        if (r.aid != QLatin1String("POOL")) continue;
        if (poolNames.size() >= 30000) break;
        poolNames << r.pool.trimmed();
        totals << r.limit;
    }
    numPools = qint32(poolNames.size());
    // The number of pools is known only now, so the array is sized a second time before anything
    // is put into it.
    Pools.redim(mNumAlts + 1, numPools);
    if (numPools == 0) {
        mFundingPoolsChanged = false;
        return;
    }
    for (int p = 1; p <= numPools; ++p) {
        Pools(0, p) = poolNames[p - 1];
        Pools(mNumAlts + 1, p) = totals[p - 1];
    }
    // Limits by (alternative, pool): one stored row gives the limit, none or
    // several give none.
    QHash<QString, QPair<int, QString>> limits;
    for (const Stored &r : rows) {
        // The zero character keeps the two parts of the key apart. Without it AID A1 with pool 2x
        // and AID A12 with pool x would give the same key. The count in the first field is what
        // lets a doubled row be recognised below.
        auto &e = limits[r.aid + QChar(0) + r.pool];
        ++e.first;
        e.second = r.limit;
    }
    for (int a = 1; a <= mNumAlts; ++a) {
        Pools(a, 0) = AID[size_t(a)];
        for (int p = 1; p <= numPools; ++p) {
            auto it = limits.constFind(AID[size_t(a)] + QChar(0) + poolNames[p - 1]);
            // A limit stored twice has a count of 2 and leaves the cell empty, since nothing tells
            // which of the two holds.
            if (it != limits.constEnd() && it->first == 1) Pools(a, p) = it->second;
        }
    }
    mFundingPoolsChanged = false;
}

void QVresourceAllocation::SaveFundingPools(db::Connection &cn) {
    const int P = Pools.ub2();
    // The last row holds the totals, so the loop over alternatives further down stops before it.
    const int totalsRow = Pools.ub1();
    QList<QVariantList> carried;
    if (tableExists(cn, "FundingPools")) {
        QSet<QString> inAllocation;
        for (int i = 1; i <= mNumAlts && size_t(i) < AID.size(); ++i) inAllocation.insert(AID[size_t(i)]);
        QStringList names;
        // Limits of alternatives outside this allocation are read back per listed pool, so that
        // saving does not lose them. Rows of a pool that is no longer listed are not read and go
        // with it.
        for (int j = 1; j <= P; ++j)
            cn.forEachRow(QStringLiteral("SELECT Poolname, AID, \"Limit\" FROM FundingPools WHERE Poolname = ? AND AID <> 'POOL' ORDER BY SOrder"),
                          {Pools(0, j)}, names, [&](QVariant *v) {
                              if (!inAllocation.contains(text(v[1]).trimmed()))
                                  carried << QVariantList{text(v[0]).trimmed(), text(v[1]).trimmed(), text(v[2]).trimmed()};
                          });
    }
    AllocationWrites::Rows rows;
    // One running number covers all three kinds of rows: pools first, then limits, then carried
    // rows. LoadFundingPools sorts by it, which brings the pools back in the same columns. With
    // two pools and both limits set for A1, the pools get 1 and 2 and the limits 3 and 4.
    int order = 0;
    // A pool without a total is stored with the empty text, not Null.
    auto textOf = [](const QString &s) { return s.isNull() ? QStringLiteral("") : s; };
    for (int j = 1; j <= P; ++j) rows << QVariantList{++order, textOf(Pools(0, j)), QStringLiteral("POOL"), textOf(Pools.at(totalsRow, j))};
    for (int a = 1; a < totalsRow; ++a)
        for (int j = 1; j <= P; ++j)
            if (!Pools(a, j).isEmpty()) rows << QVariantList{++order, Pools(0, j), Pools(a, 0), Pools(a, j)};
    // Carried rows come last and get fresh numbers, so none of them shares a number with a row
    // written above.
    for (const QVariantList &row : carried) rows << QVariantList{++order, row[0], row[1], row[2]};
    AllocationWrites::replaceFundingPools(cn, rows);
}

// ---- groups ---------------------------------------------------------------------------------

void QVresourceAllocation::LoadGroups() {
    std::unique_ptr<db::Connection> cn = ownConnection();
    if (!cn || !tableExists(*cn, "Groups")) return;
    struct Group {
        QString gid, name;
        qint16 type;
    };
    QList<Group> groups;
    QList<QPair<QString, QString>> members;
    QStringList names;
    cn->forEachRow(QStringLiteral("SELECT GID, Groupname, \"Type\" FROM Groups ORDER BY SOrder"), {}, names, [&](QVariant *v) {
        // A type that is Null or no number is read as 0.
        groups << Group{text(v[0]).trimmed(), text(v[1]).trimmed(), qint16(v[2].toInt())};
    });
    // A groups table without its members table loads groups without members.
    if (tableExists(*cn, "GroupMembers"))
        cn->forEachRow(QStringLiteral("SELECT GID, AID FROM GroupMembers ORDER BY SOrder"), {}, names,
                       [&](QVariant *v) { members << qMakePair(text(v[0]).trimmed(), text(v[1]).trimmed()); });
    // The counts are set before GroupArraysReset is called, and the loops below run up to them.
    // The arrays count from 1, the lists just read from 0.
    numGroups = qint32(groups.size());
    numGroupMembers = qint32(members.size());
    if (numGroups == 0) return;
    GroupArraysReset();
    for (int g = 1; g <= numGroups; ++g) {
        GroupIDs[size_t(g)] = groups[g - 1].gid;
        GroupNames[size_t(g)] = groups[g - 1].name;
        GroupTypes[size_t(g)] = groups[g - 1].type;
    }
    for (int k = 1; k <= numGroupMembers; ++k) {
        GroupMembers(k, 1) = members[k - 1].first;
        GroupMembers(k, 2) = members[k - 1].second;
    }
}

void QVresourceAllocation::SaveGroups(db::Connection &cn) {
    AllocationWrites::Rows groups, members;
    // GroupIDs decides how many groups are written. If the name or type array is shorter, the
    // missing name is stored empty and the missing type as 0.
    for (int i = 1; i <= ub(GroupIDs); ++i)
        groups << QVariantList{i, GroupIDs[size_t(i)], size_t(i) < GroupNames.size() ? GroupNames[size_t(i)] : QString(),
                               size_t(i) < GroupTypes.size() ? int(GroupTypes[size_t(i)]) : 0};
    // A member listed twice in one group is one membership.
    QSet<QString> seen;
    for (int k = 1; k <= GroupMembers.ub1(); ++k) {
        // Case does not tell members apart: g1 with a3 and G1 with A3 are one membership, and the
        // first spelling met is the one stored. The zero character keeps group and member from
        // running together.
        const QString key = GroupMembers(k, 1).toCaseFolded() + QChar(0) + GroupMembers(k, 2).toCaseFolded();
        if (seen.contains(key)) continue;
        seen.insert(key);
        // The order number is the array's own index, so a skipped duplicate leaves a gap: if entry
        // 3 repeats entry 1, the stored numbers are 1, 2 and 4. The order itself is unaffected.
        members << QVariantList{k, GroupMembers(k, 1), GroupMembers(k, 2)};
    }
    AllocationWrites::replaceGroups(cn, groups, members);
}

// ---- musts, must-nots and partials -------------------------------------------------------

void QVresourceAllocation::LoadMustsMustNotsPartials() {
    std::unique_ptr<db::Connection> cn = ownConnection();
    if (!cn || !tableExists(*cn, "MustsMustNots")) return;
    // An older table lacks the partial marks: it gains the column, unless the
    // model is open read-only, where the marks read as empty.
    const bool hasPartial = cn->ColumnExists(QStringLiteral("MustsMustNots"), QStringLiteral("Partial"));
    if (!hasPartial && !cn->readOnly())
        AllocationWrites::addPartialColumn(*cn);
    // True when the column was there or has just been added. Otherwise the query selects NULL in
    // its place, so the rows still have four values and v[3] can be read.
    const bool partial = hasPartial || !cn->readOnly();
    // Marks are keyed by the alternative's number. If the table has two rows for one number, the
    // one read last replaces the other.
    QHash<qint64, QStringList> marks;
    QStringList names;
    cn->forEachRow(QStringLiteral("SELECT \"row\", Must, MustNot, %1 FROM MustsMustNots").arg(partial ? QStringLiteral("\"Partial\"") : QStringLiteral("NULL")),
                   {}, names, [&](QVariant *v) { marks.insert(v[0].toLongLong(), {text(v[1]), text(v[2]), text(v[3])}); });
    for (int i = 1; i <= mNumAlts; ++i) {
        auto it = marks.constFind(altNumber(AID[size_t(i)]));
        // An alternative without a stored row keeps whatever its three entries hold; nothing is
        // cleared here.
        if (it == marks.constEnd()) continue;
        AltMins[size_t(i)] = (*it)[0];
        AltMaxs[size_t(i)] = (*it)[1];
        Partials[size_t(i)] = (*it)[2];
    }
}

void QVresourceAllocation::SaveMustsMustNotsPartials(db::Connection &cn) {
    QList<QVariantList> kept;
    if (tableExists(cn, "MustsMustNots")) {
        QSet<QString> inAllocation;
        // The numbers are compared as text here, AID without its letter against the trimmed stored
        // value.
        for (int i = 1; i <= ub(AID); ++i) inAllocation.insert(AID[size_t(i)].mid(1));
        const bool partial = cn.ColumnExists(QStringLiteral("MustsMustNots"), QStringLiteral("Partial"));
        QStringList names;
        cn.forEachRow(QStringLiteral("SELECT \"row\", Must, MustNot, %1 FROM MustsMustNots").arg(partial ? QStringLiteral("\"Partial\"") : QStringLiteral("NULL")),
                      {}, names, [&](QVariant *v) {
                          // Rows of this allocation's alternatives are skipped, as they are
                          // written anew from the arrays. The others are kept, with blank texts
                          // turned into Null.
                          if (inAllocation.contains(text(v[0]).trimmed())) return;
                          QVariantList row;
                          for (int k = 0; k < 4; ++k) row << (text(v[k]).trimmed().isEmpty() ? QVariant() : QVariant(text(v[k]).trimmed()));
                          kept << row;
                      });
    }
    AllocationWrites::Rows rows;
    for (int i = 1; i <= ub(AID); ++i) {
        // Each conditional yields a temporary string, which the const reference keeps alive to the
        // end of the pass. A missing array entry thus reads as empty.
        const QString &mn = size_t(i) < AltMins.size() ? AltMins[size_t(i)] : QString();
        const QString &mx = size_t(i) < AltMaxs.size() ? AltMaxs[size_t(i)] : QString();
        const QString &pa = size_t(i) < Partials.size() ? Partials[size_t(i)] : QString();
        // An alternative with no mark at all gets no row.
        if (mn.isEmpty() && mx.isEmpty() && pa.isEmpty()) continue;
        // A must is stored as 1, a must-not as 0 and a partial as 1; any other text gives Null.
        // For A7 with "1" in AltMins and the rest empty, the row is 7, 1, Null, Null.
        rows << QVariantList{altNumber(AID[size_t(i)]), mn == QLatin1String("1") ? QVariant(1) : QVariant(),
                             mx == QLatin1String("0") ? QVariant(0) : QVariant(), pa == QLatin1String("1") ? QVariant(1) : QVariant()};
    }
    AllocationWrites::replaceMustsMustNots(cn, rows + kept);
}

// ---- risks -------------------------------------------------------------------------------------

void QVresourceAllocation::LoadRisks() {
    RisksReset();
    bool positive = false;
    std::unique_ptr<db::Connection> cn = ownConnection();
    if (cn && tableExists(*cn, "BXrisks")) {
        QStringList names;
        cn->forEachRow(QStringLiteral("SELECT AID, Risk FROM BXrisks"), {}, names, [&](QVariant *v) {
            // Index 0 means that the alternative is not in this allocation. Its risk is not
            // loaded, and SaveRisks fetches it from the table again.
            const int i = IndexOfAlt(AID, text(v[0]).trimmed());
            if (i == 0) return;
            Risks[size_t(i)] = v[1].isNull() ? QString() : Conv::CStr(v[1].toDouble());
            // The text is read back in the C locale, so the test does not depend on the user's
            // decimal sign.
            if (Globals::fcnToDouble(Risks[size_t(i)], QLocale::c()) > 0) positive = true;
        });
    }
    // Risks count only if at least one is above zero. Then the gaps are filled with 0: a stored
    // 0.2 for A1 and nothing for A2 give "0.2" and "0". If all are zero or absent, the risks are
    // cleared instead.
    if (positive) {
        for (int i = 1; i <= mNumAlts; ++i)
            if (Risks[size_t(i)].isEmpty()) Risks[size_t(i)] = QStringLiteral("0");
    } else {
        RisksClear();
    }
    mRisksChanged = false;
}

void QVresourceAllocation::SaveRisks(db::Connection &cn) {
    QList<QVariantList> kept;
    if (tableExists(cn, "BXrisks")) {
        QStringList names;
        cn.forEachRow(QStringLiteral("SELECT AID, Risk FROM BXrisks"), {}, names, [&](QVariant *v) {
            // The lookup is the one LoadRisks uses, so exactly the rows it passed over are kept.
            // The risk is taken as stored, which leaves a Null as Null.
            if (IndexOfAlt(AID, text(v[0]).trimmed()) > 0) return;
            kept << QVariantList{text(v[0]).trimmed(), v[1]};
        });
        bool positive = false;
        if (ub(Risks) >= 1)
            for (int i = 1; i <= ub(AID) && i <= ub(Risks); ++i)
                positive = positive || (!Risks[size_t(i)].isEmpty() && Allocation::number(Risks[size_t(i)]) > 0);
        // With no foreign rows to keep and no risk above zero there is nothing worth storing, so
        // the call passes no rows and true as its last argument. The test applies only when the
        // table exists.
        if (kept.isEmpty() && !positive) {
            AllocationWrites::replaceRisks(cn, {}, true);
            return;
        }
    }
    AllocationWrites::Rows rows;
    // Risks are stored as numbers: a text that is none counts as 0, as it does in the model.
    for (int i = 1; i <= ub(Risks) && i <= ub(AID); ++i)
        if (!Risks[size_t(i)].isEmpty()) rows << QVariantList{AID[size_t(i)], Allocation::number(Risks[size_t(i)])};
    AllocationWrites::replaceRisks(cn, rows + kept, false);
}

// ---- custom constraints -----------------------------------------------------------------------

void QVresourceAllocation::LoadConstraints() {
    // Coefficients carried from an earlier load are dropped first, even if this model turns out to
    // have no constraints table.
    mCarriedCoefficients.clear();
    std::unique_ptr<db::Connection> cn = ownConnection();
    if (!cn || !tableExists(*cn, "BXconstraints")) return;
    QStringList names, constraintNames;
    cn->forEachRow(QStringLiteral("SELECT BXConstraint FROM BXconstraints GROUP BY BXConstraint ORDER BY BXConstraint"), {}, names,
                   [&](QVariant *v) { constraintNames << text(v[0]); });
    if (constraintNames.isEmpty()) return;
    // Each row is one constraint: its name in column 0, the coefficients in columns 1 to mNumAlts,
    // then the minimum and the maximum. The origins also count from 1, hence the extra element.
    Constraints.redim(int(constraintNames.size()), mNumAlts + 2);
    mConstraintOrigins.assign(size_t(constraintNames.size()) + 1, QString());
    mNumConstraints = 0;
    for (const QString &name : constraintNames) {
        const int k = ++mNumConstraints;
        bool first = true;
        cn->forEachRow(QStringLiteral("SELECT BXConstraint, AID, value FROM BXconstraints WHERE BXConstraint = ? ORDER BY SOrder"),
                       {name.trimmed()}, names, [&](QVariant *v) {
                           if (first) {
                               Constraints(k, 0) = text(v[0]).trimmed();
                               // The name as loaded is remembered apart from the one in the grid
                               // and is the key of the carried coefficients. Renaming the
                               // constraint in the grid therefore does not cut it off from them.
                               mConstraintOrigins[size_t(k)] = Constraints(k, 0);
                               first = false;
                           }
                           // A null value reads as no entry.
                           const QString value = v[2].isNull() ? QString() : Conv::CStr(v[2].toDouble());
                           // MIN and MAX in any case are the bounds, and the rest are looked up as
                           // alternatives. An AID not found here is carried with its value as
                           // stored, so that saveConstraints can write it back.
                           const QString aid = text(v[1]).trimmed();
                           if (aid.toUpper() == QLatin1String("MAX")) Constraints(k, mNumAlts + 2) = value;
                           else if (aid.toUpper() == QLatin1String("MIN")) Constraints(k, mNumAlts + 1) = value;
                           else if (const int i = IndexOfAlt(AID, aid); i > 0) Constraints(k, i) = value;
                           else mCarriedCoefficients[Constraints(k, 0)] << qMakePair(aid, v[2]);
                       });
    }
    mConstraintsChanged = false;
}

void QVresourceAllocation::saveConstraints(db::Connection &cn) {
    AllocationWrites::Rows rows;
    const int n = ub(AID);
    int order = 0;
    for (int i = 1; i <= mNumConstraints && i <= Constraints.ub1(); ++i) {
        const QString name = Constraints(i, 0);
        QSet<QString> written;
        // With four alternatives, columns 1 to 4 are coefficients, 5 is Min and 6 is Max. This
        // fits what LoadConstraints filled only while ub(AID) equals mNumAlts, so the two must
        // stay in step.
        for (int j = 1; j <= n + 2; ++j) {
            const QString cell = Constraints.at(i, j);
            if (cell.isEmpty()) continue;
            const QString aid = j <= n ? AID[size_t(j)] : j == n + 1 ? QStringLiteral("Min") : QStringLiteral("Max");
            // Remembered without regard to case, so that a carried coefficient is not added beside
            // one already written for the same alternative.
            written.insert(aid.toCaseFolded());
            rows << QVariantList{++order, name, aid, Allocation::number(cell)};
        }
        // Coefficients of alternatives outside this allocation stay with
        // their constraint, under its name as it is now.
        const QString origin = size_t(i) < mConstraintOrigins.size() ? mConstraintOrigins[size_t(i)] : QString();
        // A constraint without a loaded name has nothing to carry over.
        if (origin.isEmpty()) continue;
        for (const auto &c : mCarriedCoefficients.value(origin))
            if (!written.contains(c.first.toCaseFolded())) rows << QVariantList{++order, name, c.first, c.second};
    }
    // All constraints go in together, numbered in one run across them, which keeps each
    // constraint's entries in order for the sorted read in LoadConstraints.
    AllocationWrites::replaceConstraints(cn, rows);
}
