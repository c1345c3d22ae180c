// What shapes an allocation: the relevance of each constraint to the current
// solution in words, the summary of the constraints in force, and the
// model written out as its objective and constraints.
#include "allocation/windows/frmBX.h"
#include "allocation/reports/ARbxModelSpecs.h"
#include "allocation/reports/AllocationReportRuns.h"
#include "platform/reports/ReportDocument.h"

#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/windows/frmBXViewModelSpecs.h"
#include "common/Conversions.h"
#include "platform/prompt.h"

#include <QCheckBox>

using namespace Allocation;

namespace {
const QString CrLf = QStringLiteral("\r\n");
const QChar Cr = QChar(13);

// The constraint's number as its description carries it: the text between
// the "#" and the next capital M, blanks included.
QString numberIn(const QString &e1) {
    // "#3 Maximum" gives "3 " with its trailing blank. Without a "#" the result is empty, and
    // without a later capital M it is the rest of the text.
    const qsizetype hash = e1.indexOf(QLatin1Char('#'));
    if (hash < 0) return QString();
    const qsizetype m = e1.indexOf(QLatin1Char('M'), hash + 1);
    return m < 0 ? e1.mid(hash + 1) : e1.mid(hash + 1, m - hash - 1);
}

// Pool and AID of "Funding Pool for Alternative Limit: Pool <pool> for Alternative<AID>".
void poolAndAid(const QString &e1, QString &pool, QString &aid) {
    // The search for the pool begins at "Limit:", because the words "Funding Pool for" ahead of it
    // also contain "Pool ". For "Funding Pool for Alternative Limit: Pool 2 for AlternativeA7"
    // that gives pool "2" and, from the text behind the second "Alternative", aid "A7". A part
    // that is not found leaves its output as the caller set it.
    const qsizetype limit = e1.indexOf(QLatin1String("Limit:"));
    const qsizetype poolAt = e1.indexOf(QLatin1String("Pool "), limit < 0 ? 0 : limit);
    if (poolAt < 0) return;
    const qsizetype start = poolAt + 5;
    const qsizetype forAt = e1.indexOf(QLatin1String(" for"), start);
    pool = forAt < 0 ? e1.mid(start) : e1.mid(start, forAt - start);
    if (forAt < 0) return;
    // Starting at forAt passes over the earlier "Alternative" in the heading words.
    const qsizetype alt = e1.indexOf(QLatin1String("Alternative"), forAt);
    if (alt >= 0) aid = e1.mid(alt + int(QStringLiteral("Alternative").size()));
}
} // namespace

// Turns the engine's two lists of constraints into sentences, choosing the wording by the phrases
// found in E1. The results are appended, so what the caller's lists already hold stays in them.
// Descriptions that match no phrase are left out.
void frmBX::subRelevantConstraintsCollections(QStringList &cBindingParsed, QStringList &cNotBindingParsed) {
    if (!mParentBX) return;
    QVresourceAllocation &e = *mParentBX;
    QList<ObjOfElements> relevant, other;
    e.BindingConstraints(relevant, other);
    const QString money = e.mfmtBXDol, constraint = e.mfmtbxconstraint;
    const double budget = e.mBudgetLimit;
    for (const ObjOfElements &r : relevant) {
        const QString e1 = r.E1.toString(), e2 = r.E2.toString();
        const double e3 = r.E3.toDouble();
        if (e1.contains(QLatin1String("Total Budget"))) {
            // E3 is the room left, not the new limit. With a budget of 1000 and an E3 of 250, the
            // sentence names an increase of 250 and, in brackets, the sum 1250.
            cBindingParsed << QStringLiteral("Total Budget of ") + Conv::Format(budget, money) +
                                  QStringLiteral(" is relevant.  It would remain relevant until increased by ") + Conv::Format(e3, money) +
                                  QStringLiteral(" (up to: ") + Conv::Format(e3 + budget, money) + QStringLiteral(")");
        } else if (e1.contains(QLatin1String("Must for")) || e1.contains(QLatin1String("Must-not"))) {
            cBindingParsed << e1;
        } else if (e1.contains(QLatin1String("Custom Constraint"))) {
            // The wording turns on "Maximum" in the description; anything else is taken as a
            // minimum. The first two characters of E2 are cut off here, while the list of
            // constraints that are not relevant shows E2 whole.
            if (e1.contains(QLatin1String("Maximum")))
                cBindingParsed << QStringLiteral("Maximum for custom constraint #: ") + numberIn(e1) + QStringLiteral(": ") + e2.mid(2) +
                                      QStringLiteral(". It would remain relevant until increased by ") + Conv::Format(e3, constraint);
            else
                cBindingParsed << QStringLiteral("Minimum for custom constraint #: ") + numberIn(e1) + QStringLiteral(": ") + e2.mid(2) +
                                      QStringLiteral(". It would remain relevant until decreased by ") + Conv::Format(e3, constraint);
        } else if (e1.contains(QLatin1String("Group"))) {
            cBindingParsed << e1;
        } else if (e1.contains(QLatin1String("Funding Pool Limit"))) {
            cBindingParsed << e1 + QStringLiteral(" is relevant for an additional ") + Conv::Format(e3, money);
        } else if (e1.contains(QLatin1String("Funding Pool for Alternative Limit"))) {
            QString pool, aid;
            // pool and aid start out empty, so a description that cannot be split still gives a
            // sentence, with blanks in their places.
            poolAndAid(e1, pool, aid);
            cBindingParsed << QStringLiteral("Funding Pool ") + pool + QStringLiteral(" limit to alternative ") + aid +
                                  QStringLiteral(" is relevant for an additional ") + Conv::Format(e3, money);
        } else if (e1.contains(QLatin1String("Dependency"))) {
            cBindingParsed << e1;
        }
    }
    // These entries carry no "until" figure: E3 is not read for them, and the budget is stated
    // just as it stands.
    for (const ObjOfElements &r : other) {
        const QString e1 = r.E1.toString(), e2 = r.E2.toString();
        if (e1.contains(QLatin1String("Total Budget"))) cNotBindingParsed << QStringLiteral("Total Budget of ") + Conv::Format(budget, money);
        else if (e1.contains(QLatin1String("Must for")) || e1.contains(QLatin1String("Must-not"))) cNotBindingParsed << e1;
        else if (e1.contains(QLatin1String("Custom Constraint")))
            cNotBindingParsed << (e1.contains(QLatin1String("Maximum")) ? QStringLiteral("Maximum for custom constraint #: ")
                                                                         : QStringLiteral("Minimum for custom constraint #: ")) +
                                     numberIn(e1) + QStringLiteral(": ") + e2;
        else if (e1.contains(QLatin1String("Group")) || e1.contains(QLatin1String("Dependency")) ||
                 e1.contains(QLatin1String("Funding Pool Limit")))
            cNotBindingParsed << e1;
        // The pool limits of single alternatives that do not matter are not listed.
    }
}

void frmBX::cmdRelevantConstraints_Click() {
    if (!mParentBX) return;
    // The relevancies describe the current solution, so any status other than "Successful" ends
    // the command with a message before a report is built.
    if (mParentBX->ModelStatus != QLatin1String("Successful")) {
        Prompt::MsgBox(QStringLiteral("This command is meaningful only when the model has been solved and is feasible."), Prompt::vbOKOnly,
                       QString(), this);
        return;
    }
    ARbxCombined doc;
    AllocationReports::appendRelevancies(*this, doc);
    ReportEngine::showPreview(doc.pages, QStringLiteral("Quorvane Relevancies in Solution Report"), 0, this);
}

// Collects the constraints in force in T, one section after another. A ticked Ignore box leaves
// its section out, so the summary shows what the solve takes into account. The sections add their
// own headings and breaks, which lets an empty T at the end mean that there is nothing to report.
void frmBX::cmdModelSummary_Click() {
    if (!mParentBX) return;
    QVresourceAllocation &e = *mParentBX;
    const int n = e.numAlts();
    // AID is indexed from 1 while the lists of minimums and maximums start at 0, hence the calls
    // with i + 1. An index past the end gives an empty name instead of reading outside the array.
    auto aid = [&](int i) { return size_t(i) < e.AID.size() ? e.AID[size_t(i)] : QString(); };
    QString T;
    if (!ckIgnoreMusts->isChecked()) {
        const QStringList mins = e.ModelAltMins();
        // Having an entry is what counts here, not its size: a non-empty minimum lists the
        // alternative as a must, as a non-empty maximum does for the must-nots below.
        for (int i = 0; i < mins.size(); ++i)
            if (!mins[i].isEmpty()) T += QStringLiteral("   ") + aid(i + 1) + Cr;
        if (!T.isEmpty()) T = QStringLiteral("Musts: ") + CrLf + T + CrLf;
    }
    if (!ckIgnoreMustNots->isChecked()) {
        QString M;
        const QStringList maxs = e.ModelAltMaxs();
        for (int i = 0; i < maxs.size(); ++i)
            if (!maxs[i].isEmpty()) M += QStringLiteral("   ") + aid(i + 1) + Cr;
        if (!M.isEmpty()) T += QStringLiteral("Must Nots:") + CrLf + M + CrLf;
    }
    if (!ckIgnoreConstraints->isChecked()) {
        const QList<QList<QVariant>> rows = e.ModelConstraints();
        if (!rows.isEmpty()) T += QStringLiteral("Custom Constraints:") + CrLf;
        for (const QList<QVariant> &r : rows) {
            // A row holds the name at 0, the minimum at n + 1 and the maximum at n + 2, so with 4
            // alternatives the limits are at 5 and 6. value() gives an empty entry for a short
            // row, which the tests below then skip. A constraint with both limits takes two lines.
            const QString name = r.value(0).toString(), min = r.value(n + 1).toString(), max = r.value(n + 2).toString();
            if (!min.isEmpty()) T += QStringLiteral("    ") + name + QStringLiteral(" >= ") + min + Cr;
            if (!max.isEmpty()) T += QStringLiteral("    ") + name + QStringLiteral(" <= ") + max + Cr;
        }
    }
    if (!ckIgnoreDependencies->isChecked()) {
        const QVresourceAllocation::Lines d = e.DisplayModel_Dependencies();
        // The text is read from E3 of the first entry alone. An empty list has to be tested first,
        // as first() may not be called on one.
        const QString D = d.isEmpty() ? QString() : d.first().E3.toString();
        // Unlike the other sections, this one also puts a line break in front of the text
        // collected so far.
        if (!D.isEmpty()) T = CrLf + T + CrLf + D;
    }
    if (!ckIgnoreGroups->isChecked() && e.numGroups > 0) {
        const QVresourceAllocation::Lines g = e.DisplayModel_Groups();
        T += CrLf + (g.isEmpty() ? QString() : g.first().E3.toString()) + CrLf;
    }
    if (!ckIgnoreFundingPools->isChecked() && e.numPools > 0) {
        const QStringList names = e.ModelFundingPoolNames();
        const QList<double> limits = e.ModelFundingPoolLimits();
        if (!names.isEmpty()) {
            T += CrLf + QStringLiteral("Funding Pools:") + CrLf;
            // value(i) gives 0 when there are fewer limits than names, so the loop may run over
            // the names without a check of its own.
            for (int i = 0; i < names.size(); ++i)
                T += names[i] + QStringLiteral(" Limit:  ") + Conv::Format(limits.value(i), e.mfmtBXDol) + Cr;
        }
    }
    // T is still empty when the sections were ignored or had nothing to add, and a message then
    // takes the place of an empty window.
    if (T.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("No additional constraints."), Prompt::vbOKOnly, QString(), this);
        return;
    }
    frmBXViewModelSpecs summary(this);
    summary.setWindowTitle(QStringLiteral("Allotrix Constraint Summary"));
    summary.setCaption(T);
    Prompt::ExecDialog(summary, QStringLiteral("frmBXViewModelSpecs"));
}

void frmBX::cmdViewModelFormulation_Click() {
    if (!mParentBX) return;
    ARbxModelSpecs r;
    // The report gets its engine and window before Setup runs, and its specifications before
    // append takes it into the document whose pages are previewed.
    r.mParentBX = mParentBX;
    r.mParentBXfrm = this;
    r.Setup();
    r.mSpecs = mParentBX->DisplayModel();
    ARbxCombined doc;
    doc.append(r);
    ReportEngine::showPreview(doc.pages, QStringLiteral("Quorvane Model Specifications Report"), 0, this);
}
