// The allocation model written out as lines of text, section by section, for
// the report that lists the model's constraints and for the constraint summary.
#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/engine/AllocationInput.h"

#include "common/Conversions.h"
#include "common/Globals.h"

using namespace Allocation;

namespace {
// Builds each section of the model as a list of lines, E1 naming the section and E2 holding one
// row of text. Alongside, the section's whole text with its header is gathered and stored in E3 of
// the section's first line. DisplayModel prepares the arrays according to the window's ignore
// boxes, calls the section builders in a fixed order, and joins their texts into E3 of the very
// first line. A builder with nothing to show returns an empty list, so callers must test for that
// before they touch the first line.
const QString CRLF = QStringLiteral("\r\n");
const QString CR = QStringLiteral("\r");

// Reads an empty text outside the vector, so arrays of different lengths can be walked with one
// index.
QString at(const std::vector<QString> &v, int i) { return i >= 0 && size_t(i) < v.size() ? v[size_t(i)] : QString(); }

// E3 stays unset here; the builders fill it for the first line of a section once the whole text is
// known.
ObjOfElements line(const QString &section, const QString &text) {
    ObjOfElements e;
    e.E1 = section;
    e.E2 = text;
    return e;
}

// Coefficient texts followed directly by their AIDs, joined by "+".
QString terms(const std::vector<QString> &ids, int n, const std::function<QString(int)> &coefficient) {
    // Emptiness decides, not the value: coefficients "0.6", "" and "2" for A1 to A3 give
    // "0.6A1+2A3", while a "0" would still be written.
    QStringList t;
    for (int i = 1; i <= n; ++i) {
        const QString c = coefficient(i);
        if (!c.isEmpty()) t << c + at(ids, i);
    }
    return t.join(QLatin1Char('+'));
}
} // namespace

// Writes the objective, the budget, the marks and the custom constraints, adding each row both to
// the list and to the running text T. All vectors count from 1, and the number of alternatives
// comes from AltIDs.
QVresourceAllocation::Lines QVresourceAllocation::DisplayModel_Basic(const std::vector<QString> &AltIDs, const std::vector<QString> &Mins,
                                                                     const std::vector<QString> &Maxs, const std::vector<QString> &partials,
                                                                     const std::vector<QString> &benefits, const std::vector<QString> &costs,
                                                                     const TextMatrix &constraints, double BudgetLimit) {
    Lines out;
    const int n = ub(AltIDs);
    // The benefits as held, as the solver gets them ("0.6A1"); the window's
    // grid shows them by its own pattern (".6").
    const QString objective = terms(AltIDs, n, [&](int i) { return at(benefits, i); });
    QString T = QStringLiteral("Benefits:") + objective;
    out << line(QStringLiteral("Maximize Benefits"), objective);
    const QString budget = terms(AltIDs, n, [&](int i) { return at(costs, i); }) + QStringLiteral("<= ") + Conv::Format(BudgetLimit, mfmtBXDol);
    T += CRLF + CRLF + QStringLiteral("Budget Constraint: ") + budget + CRLF;
    out << line(QStringLiteral("Budget Constraint"), budget);
    // Any text that is not empty counts as a mark, whatever it says. The header goes into T before
    // the first marked alternative, so a section without marks leaves no trace.
    auto marks = [&](const std::vector<QString> &v, const QString &header, const QString &prefix, const QString &label) {
        bool first = true;
        for (int i = 1; i <= n; ++i) {
            if (at(v, i).isEmpty()) continue;
            if (first) T += CRLF + header + CRLF;
            first = false;
            T += prefix + at(AltIDs, i) + CRLF;
            out << line(label, at(AltIDs, i));
        }
    };
    marks(partials, QStringLiteral("Partial Funding:"), QStringLiteral("Partial Funding for: "), QStringLiteral("Partial Funding"));
    // A vector holding just slot 0 has upper bound 0 and switches its section off; DisplayModel
    // passes maxs that way when must-nots are ignored.
    if (ub(Mins) >= 1) marks(Mins, QStringLiteral("MUSTS:"), QStringLiteral("Must Fund: "), QStringLiteral("Musts"));
    if (ub(Maxs) >= 1) marks(Maxs, QStringLiteral("MUST NOTS"), QStringLiteral("MustNOT Fund: "), QStringLiteral("Must-nots"));
    for (int r = 1; r <= constraints.ub1(); ++r) {
        if (r == 1) T += CRLF + QStringLiteral("Custom Constraints:") + CRLF;
        // A constraint row holds its name in column 0, the coefficients in 1 to n, the lower bound
        // in n + 1 and the upper bound in n + 2. With three alternatives the bounds sit in columns
        // 4 and 5, and an empty one is left out.
        QString text = constraints(r, 0) + QStringLiteral(": ") + terms(AltIDs, n, [&](int j) { return constraints.at(r, j); });
        if (!constraints.at(r, n + 1).isEmpty()) text += QStringLiteral(" >= ") + constraints(r, n + 1);
        if (!constraints.at(r, n + 2).isEmpty()) text += QStringLiteral(" <= ") + constraints(r, n + 2);
        T += text + CRLF;
        out << line(QStringLiteral("Custom Constraints"), text);
    }
    // The list has a first line here because the objective and the budget are added
    // unconditionally.
    out.first().E3 = T;
    return out;
}

// Lists the dependencies by row, then by column. For "D" the row's alternative is the one that
// depends on the column's, so the indices may not be swapped.
QVresourceAllocation::Lines QVresourceAllocation::DisplayModel_Dependencies() {
    Lines out;
    if (!Dependencies.dimensioned()) return out;
    const int m = Dependencies.ub1();
    QString T;
    Dependencies.forEachCell([&](int i, int j, const QString &code) {
            if (i < 1 || j < 1 || i > m || j > m) return;
            QString text;
            if (code == QLatin1String("D")) text = at(AID, i) + QStringLiteral(" DEPENDS ON ") + at(AID, j);
            else if (code == QLatin1String("X")) text = at(AID, i) + QStringLiteral(" and ") + at(AID, j) + QStringLiteral(" are mutually EXCLUSIVE");
            else if (code == QLatin1String("M")) text = at(AID, i) + QStringLiteral(" and ") + at(AID, j) + QStringLiteral(" are mutually DEPENDENT");
            else return;
            // Reached just for a known code, so the header is written once and not at all when no
            // cell yields a line.
            if (out.isEmpty()) T = QStringLiteral("Dependencies:");
            T += CR + text;
            out << line(QStringLiteral("Dependencies"), text);
    });
    if (!out.isEmpty()) {
        T += CRLF;
        out.first().E3 = T;
    }
    return out;
}

// One line for each group, such as "G1:At most 1 of the following: A1 A2 ". An unknown type leaves
// out the phrase but still lists the members.
QVresourceAllocation::Lines QVresourceAllocation::DisplayModel_Groups() {
    Lines out;
    const int g = ub(GroupNames);
    if (g == 0) return out;
    QString T = QStringLiteral("Groups:");
    for (int a = 1; a <= g; ++a) {
        const qint16 type = size_t(a) < GroupTypes.size() ? GroupTypes[size_t(a)] : 0;
        const QString typeText = type == 1   ? QStringLiteral("At most 1 of the following: ")
                                 : type == 2 ? QStringLiteral("Exactly 1 of the following: ")
                                 : type == 3 ? QStringLiteral("At least 1 of the following: ")
                                             : QString();
        QString members;
        const QString gid = at(GroupIDs, a);
        // Members are found by the group's ID in column 1, not by its name; a group with an empty
        // ID gets none, so that blank rows do not match it.
        for (int k = 1; k <= GroupMembers.ub1(); ++k)
            if (!gid.isEmpty() && GroupMembers(k, 1) == gid) members += GroupMembers(k, 2) + QLatin1Char(' ');
        const QString text = GroupNames[size_t(a)] + QLatin1Char(':') + typeText + members;
        T += CRLF + QStringLiteral("   ") + text;
        out << line(QStringLiteral("Groups"), text);
    }
    T += CRLF;
    out.first().E3 = T;
    return out;
}

// Every row the solver gets for the pools (SpecifyModel_FundingPools), in
// its terms: a draw column is named by the alternative's AID, "_" and the
// pool's name. Each pool's draws stay within its total; each draw within
// the alternative's limit in that pool times its funded share; and, once
// any pool is in use, every alternative's cost is paid from its draws, so
// one that draws on no pool cannot be funded.
QVresourceAllocation::Lines QVresourceAllocation::DisplayModel_FundingPools(const TextMatrix &pools) {
    Lines out;
    // Row 0 holds the pool names and column 0 the AIDs; the last row, t, holds the pool totals, so
    // alternatives occupy rows 1 to t - 1.
    const int P = pools.ub2(), t = pools.ub1();
    auto aidOf = [&](int a) { return pools(a, 0).isEmpty() ? at(AID, a) : pools(a, 0); };
    auto drawName = [&](int a, int p) { return aidOf(a) + QLatin1Char('_') + pools(0, p); };
    // A pool without a total is not in use and is left out everywhere, even if alternatives have
    // limits in it.
    auto inUse = [&](int p) { return !pools(t, p).isEmpty(); };
    QStringList texts;
    for (int p = 1; p <= P; ++p) {
        if (!inUse(p)) continue;
        QStringList draws;
        for (int j = 1; j <= t - 1; ++j)
            if (!pools(j, p).isEmpty()) draws << drawName(j, p);
        texts << pools(0, p) + QStringLiteral(": ") + draws.join(QLatin1Char('+')) + QStringLiteral(" <= ") +
                     Conv::Format(Allocation::number(pools(t, p)), mfmtBXDol);
        for (int j = 1; j <= t - 1; ++j)
            if (!pools(j, p).isEmpty())
                texts << QStringLiteral("Draw of %1 from %2: %3 <= %4%1").arg(aidOf(j), pools(0, p), drawName(j, p), pools(j, p));
    }
    // With no pool in use the cost rows below must not appear, since they would declare every
    // alternative with a cost unfundable.
    if (texts.isEmpty()) return out;
    for (int a = 1; a <= t - 1; ++a) {
        const QString cost = at(Costs, a).isEmpty() ? QStringLiteral("0") : at(Costs, a);
        QStringList draws;
        for (int p = 1; p <= P; ++p)
            if (inUse(p) && !pools(a, p).isEmpty()) draws << drawName(a, p);
        if (draws.isEmpty() && Allocation::number(cost) == 0) continue;   // 0 = 0: the row holds nothing
        QString text = QStringLiteral("Cost of %1 from pools: %2%1 = ").arg(aidOf(a), cost);
        text += draws.isEmpty() ? QStringLiteral("0 (%1 draws on no pool, so it cannot be funded)").arg(aidOf(a))
                                : draws.join(QLatin1Char('+'));
        texts << text;
    }
    const QString T = QStringLiteral("Funding Pools:") + CR + texts.join(CR);
    for (const QString &text : texts) out << line(QStringLiteral("Funding Pools"), text);
    out.first().E3 = T;
    return out;
}

// Puts together the whole model from the engine's current arrays. An ignored part is passed on
// empty or its builder is not called, so the builders themselves know nothing of the boxes.
QVresourceAllocation::Lines QVresourceAllocation::DisplayModel() {
    const int n = ub(AID);
    std::vector<QString> benefits(size_t(n) + 1), mins(size_t(n) + 1), maxs(1), partials(size_t(n) + 1);
    const bool risks = ub(Risks) != 0 && !checked(Box::IgnoreRisks);
    for (int i = 1; i <= n; ++i) {
        if (risks) {
            const QString b = at(Benefits, i), r = at(Risks, i);
            // The benefit is reduced by the risk: 10 at a risk of 0.25 gives "7.5". Fifteen
            // significant digits keep binary rounding noise out of the text. If either text is
            // empty, the alternative has no term in the objective.
            if (!b.isEmpty() && !r.isEmpty()) benefits[size_t(i)] = QString::number((1 - Allocation::number(r)) * Allocation::number(b), 'g', 15);
        } else {
            benefits[size_t(i)] = at(Benefits, i);
        }
        partials[size_t(i)] = at(Partials, i);
    }
    // Starts with no constraint rows, just row 0, so an ignored set prints nothing.
    TextMatrix constraints(0, Constraints.ub2());
    if (!checked(Box::IgnoreConstraints)) constraints = Constraints;
    if (!checked(Box::IgnoreMusts))
        for (int i = 1; i <= n && i <= ub(AltMins); ++i) mins[size_t(i)] = AltMins[size_t(i)];
    if (!checked(Box::IgnoreMustNots)) {
        maxs.assign(size_t(n) + 1, QString());
        for (int i = 1; i <= n; ++i) maxs[size_t(i)] = at(AltMaxs, i);
    }
    Lines out = DisplayModel_Basic(AID, mins, maxs, partials, benefits, Costs, constraints, mBudgetLimit);
    QString T = out.isEmpty() ? QString() : out.first().E3.toString();
    // Adds a section's lines and its text together, so the joined text stays in the order of the
    // list.
    auto append = [&](const Lines &more, const QString &before) {
        if (more.isEmpty()) return;
        T += before + more.first().E3.toString();
        out << more;
    };
    if (!checked(Box::IgnoreDependencies)) append(DisplayModel_Dependencies(), QString());
    if (!checked(Box::IgnoreGroups) && ub(GroupNames) > 0) append(DisplayModel_Groups(), QString());
    // The pools' text brings no line break of its own at the start, so one is put before it to set
    // it off from the section above.
    if (!checked(Box::IgnoreFundingPools) && Pools.ub2() > 0) append(DisplayModel_FundingPools(Pools), CRLF);
    // Stored last, because T grows with each appended section.
    if (!out.isEmpty()) out.first().E3 = T;
    return out;
}
