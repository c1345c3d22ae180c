// The current cluster's judgments through the clipboard and as a list of
// texts, one per pair in row order ((1,2), (1,3), ..., (n-1,n)): "3.0" when
// the first element of the pair is preferred 3 times, "-2.5" when the second
// is, "" when the pair is not judged. The window's own copy and paste
// commands do the grid work; the paste is taken without its question.
#include "automation/Session.h"
#include "automation/SessionHost.h"

#include "automation/SessionSupport.h"
#include "common/Conversions.h"
#include "common/Guards.h"
#include "shell/WindowParts.h"
#include "assessment/AssessmentCommands.h"
#include "model/ModelFields.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tree/TreeControl.h"

#include <QClipboard>
#include <QGuiApplication>
#include <cmath>
#include "hierarchy/ModelNodes.h"

namespace {

const QChar kCR(13);
const QChar kTab(9);

// The leading decimal number of a text (a period as the point, blanks and
// line feeds before it passed over); 0 when the text does not begin with one.
double leadingNumber(const QString &text) {
    int i = 0;
    const int n = int(text.size());
    while (i < n && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\n') || text.at(i) == QLatin1Char('\t')))
        ++i;
    int j = i;
    if (j < n && (text.at(j) == QLatin1Char('-') || text.at(j) == QLatin1Char('+'))) ++j;
    bool digits = false, point = false;
    while (j < n) {
        const QChar c = text.at(j);
        if (c.unicode() >= '0' && c.unicode() <= '9') digits = true;
        else if (c == QLatin1Char('.') && !point) point = true;
        else break;
        ++j;
    }
    if (!digits) return 0.0;
    // An exponent belongs to the number when digits follow it.
    if (j < n && (text.at(j) == QLatin1Char('e') || text.at(j) == QLatin1Char('E'))) {
        int k = j + 1;
        if (k < n && (text.at(k) == QLatin1Char('-') || text.at(k) == QLatin1Char('+'))) ++k;
        if (k < n && text.at(k).isDigit()) {
            while (k < n && text.at(k).isDigit()) ++k;
            j = k;
        }
    }
    const double v = QStringView(text).mid(i, j - i).toDouble();
    return std::isfinite(v) ? v : 0.0;
}

// One cell of a copied grid as the pair's text.
QString pairText(const QString &cell) {
    double v = leadingNumber(cell);
    if (v == 0) return QString();
    if (std::fabs(v) < 1) v = -1 / v;
    return Conv::Format(v, QStringLiteral("#.0#"));
}

// The cells of the pairs found in a text, in the order they are taken.
QStringList cellsOf(const QString &text, int n) {
    QString t = text;
    const QStringList lines = t.split(kCR);
    const QStringList first = lines.value(0).split(kTab);
    QStringList cells;
    if (lines.value(0).contains(QLatin1String("Compare the relative"))) {
        for (int v = 1; v <= n - 1; ++v) {
            const QStringList fields = lines.value(v + 2).split(kTab);
            for (int k = v + 1; k <= n; ++k)
                if (k < fields.size()) cells << fields.at(k);
        }
    } else if (first.size() == n) {
        for (int u = 1; u <= lines.size(); ++u) {
            const QStringList fields = lines.at(u - 1).split(kTab);
            for (int k = 1; k <= fields.size() && k <= n; ++k)
                if (u < k) cells << fields.at(k - 1);
        }
    } else if (first.size() == n - 1) {
        for (int v = 1; v <= lines.size(); ++v) {
            const QStringList fields = lines.at(v - 1).split(kTab);
            for (int c = 1; c <= fields.size() && c <= n - 1; ++c)
                if (c >= v) cells << fields.at(c - 1);
        }
    } else {
        const int m = n * (n - 1) / 2;
        QStringList values;
        if (lines.size() == 2) values = first;
        else if (lines.size() == m + 1) values = lines;
        if (values.size() == m || values.size() == m + 1) cells = values.mid(0, m);
    }
    return cells;
}

// The grid shows the current cluster only when it is set up and of its size.
bool gridNeedsSetup(frmMain *m, const TreeNode &cur) {
    const int rows = WindowParts::judgmentFlex(*m)->Rows();
    return rows <= 3 || rows != cur.Children() + 1;
}

} // namespace

void Session::AssessCopyJudgmentsToClipboard() {
    if (fcnNoModel()) return;
    const TreeNode cur = currentNode();
    ModelFields::nodeInFlex(*model()).clear();
    if (gridNeedsSetup(FormMain(), cur)) WindowParts::subSetupJudgmentFlex(*FormMain(), cur);
    window().mnuAssmentEditCopyToClipboard();
    bool showSensitivity = false;
    WindowParts::setSliderValue(*FormMain(), &showSensitivity);
}

void Session::AssessCopyJudgmentsToCollection(QStringList &cJudgments) {
    if (fcnNoModel()) return;
    const TreeNode cur = currentNode();
    {
        // The caption names the cluster's kind of comparison, which the list's
        // reader looks for; the type is read as the pairwise view reads it.
        FlagGuard<bool> keep(ModelFields::stateWasChangedByUser(*model()), ModelFields::stateWasChangedByUser(*model()));
        if (mHost->assessment().type().isEmpty()) WindowParts::subReadAndCheckSelectedCompareType(*FormMain());
    }
    window().subSetPairwiseCompareCaptions();
    if (gridNeedsSetup(FormMain(), cur)) WindowParts::subSetupJudgmentFlex(*FormMain(), cur);
    window().mnuAssmentEditCopyToClipboard();
    const QString text = QGuiApplication::clipboard()->text();
    const int n = WindowParts::judgmentFlex(*FormMain())->Cols() - 1;
    for (const QString &cell : cellsOf(text, n)) cJudgments << pairText(cell);
}

void Session::AssessPasteJudgmentsFromClipboard() {
    if (fcnNoModel()) return;
    SessionSupport::requireInstanceWrite(model(), "AssessPasteJudgmentsFromClipboard", ModelFields::pid(*model()));
    const TreeNode cur = currentNode();
    Nodes::setClusterNIDs(*model(), cur, mHost->assessment().comparison());
    if (gridNeedsSetup(FormMain(), cur)) WindowParts::subSetupJudgmentFlex(*FormMain(), cur);
    bool noPrompt = true;
    window().mnuAssessmentEditPasteJudgmentsFromClipboard(noPrompt);
}

QString Session::AssessPasteJudgmentsFromCollection(const QStringList &cJudgments) {
    if (fcnNoModel()) return QString();
    SessionSupport::requireInstanceWrite(model(), "AssessPasteJudgmentsFromCollection", ModelFields::pid(*model()));
    const TreeNode cur = currentNode();
    const int n = cur.Children();
    const int m = n * (n - 1) / 2;
    if (cJudgments.size() != m)
        return QStringLiteral("The current node has %1 children and requires %2 judgment(s)").arg(n).arg(m);
    if (QClipboard *cb = QGuiApplication::clipboard()) {
        cb->clear();
        cb->setText(cJudgments.join(kTab));
    }
    if (gridNeedsSetup(FormMain(), cur)) WindowParts::subSetupJudgmentFlex(*FormMain(), cur);
    bool noPrompt = true;
    window().mnuAssessmentEditPasteJudgmentsFromClipboard(noPrompt);
    return QString();
}
