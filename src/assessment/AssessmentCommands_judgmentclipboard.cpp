// Judgments and priorities through the clipboard as plain text: the judgment
// grid with the compare caption above it, the priorities grid, and the paste
// of judgments into the grid in the copy's own layout, as rows of judgments or
// as a flat list. Lines end with a carriage return alone, fields with a tab.
// The paste changes only the grid: the judgments reach the participant's
// records when the grid is recorded, as typed ones do.
#include "assessment/PairwiseView.h"
#include "common/ProcessState.h"
#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "engine/EngineSupport.h"
#include "assessment/AssessmentCommands.h"
#include "assessment/AssessmentHost.h"
#include "model/ModelFields.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <algorithm>
#include <cmath>

namespace {
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);
const QChar kCR(13);
const QChar kTab(9);


void putOnClipboard(const QString &text) {
    if (QClipboard *cb = QGuiApplication::clipboard()) {
        cb->clear();
        cb->setText(text);
    }
}

// The field as a judgment into cell (r, c), made current first: a number of 1
// or more prefers the row element, a negative one the column element by its
// magnitude, one strictly between -1 and 1 stands for minus its reciprocal;
// 0, nothing and text are a missing judgment.
void writeField(PairwiseView &view, FlexGrid *g, int r, int c, const QString &field) {
    {
        FlagGuard<bool> suppress(gProcess().gSuppressEnterCell, true);
        g->setRow(r);
        g->setCol(c);
    }
    // The copy writes the grid's numbers with a point; a text from elsewhere
    // may be in the user's own way.
    float v = Globals::fcnGridSingle(field);
    QString text;
    if (v != 0.0f) {
        if (std::fabs(v) < 1.0f) v = -1.0f / v;
        text = Conv::Format(double(v), QStringLiteral("#.0#"));
    }
    bool reciprocal = false;
    if (const float shown = Globals::fcnToSingle(text, QLocale::c()); shown < 0.0f) {   // the text just formatted
        // A red cell reads as a typed one does: 2.0, not 2.
        text = Conv::Format(double(std::fabs(shown)), QStringLiteral("#.0#"));
        reciprocal = true;
    }
    g->setText(text);
    view.setCurrentReciprocal(g, reciprocal);
    g->setForeColorSel(reciprocal ? kRed : kBlack);
}
} // namespace

void AssessmentCommands::mnuAssmentEditCopyToClipboard() {
    FlexGrid *g = w.judgmentFlex();
    if (g->Rows() < 1 || g->Cols() < 1) return;
    const bool redraw = g->Redraw();
    g->setRedraw(false);
    const QString caption = w.mvElWRT() ? w.mvElWRT()->text() : QString();
    const int row = g->Row(), col = g->Col();
    FlagGuard<bool> byProgram(Engine::calcState().gFlexChangedByProgram, true);
    const int n = g->Rows() - 1;
    // A red cell goes out as the row element's share of the pair: 1 over its number.
    std::vector<std::pair<int, int>> red;
    const JudgmentMatrix shown = w.pairwiseView()->judgments(g, std::min(n, g->Cols() - 1));
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n && j < g->Cols(); ++j) {
            const double v = shown.shown(i, j);
            if (v > 0 && shown.reciprocal(i, j)) {
                red.emplace_back(i, j);
                g->setTextMatrix(i, j, Conv::CStr(1.0 / v, QLocale()));
            }
        }
    putOnClipboard(caption + kCR + kCR + g->ClipRange(0, 0, g->Rows() - 1, g->Cols() - 1));
    for (const auto &[i, j] : red) {
        const double v = Globals::fcnToDouble(g->TextMatrix(i, j));
        g->setTextMatrix(i, j, Conv::Format(1.0 / v, QStringLiteral("#.0####")));
    }
    if (row >= 0 && col >= 0) {
        FlagGuard<bool> suppress(gProcess().gSuppressEnterCell, true);
        g->setRow(row);
        g->setCol(col);
    }
    g->setRedraw(redraw);
}

void AssessmentCommands::QvcAssessmentCopyJudmgentsToClipboard() { mnuAssmentEditCopyToClipboard(); }

void AssessmentCommands::mnuCalculatedEditCopyToClipboard() {
    FlexGrid *g = w.flxPriorities();
    if (!g || g->Rows() < 1 || g->Cols() < 1) return;
    const bool redraw = g->Redraw();
    g->setRedraw(false);
    putOnClipboard(g->ClipRange(0, 0, g->Rows() - 1, g->Cols() - 1));
    g->setRedraw(redraw);
}

void AssessmentCommands::mnuAssessmentEditPasteJudgmentsFromClipboard(bool &noPrompt) {
    FlexGrid *g = w.judgmentFlex();
    // Without a cluster in the grid there is nothing to replace.
    if (g->Rows() < 3 || g->Cols() < 3) return;
    if (!noPrompt && Prompt::MsgBox(QStringLiteral("Replace judgments with judgments from clipboard?"), Prompt::vbYesNo,
                                    QString(), w.widget()) != Prompt::vbYes)
        return;
    QString text;
    if (const QClipboard *cb = QGuiApplication::clipboard()) text = cb->text();
    // Lines that end the platform's way read as lines too.
    text.replace(QStringLiteral("\r\n"), QString(kCR));
    text.replace(QLatin1Char('\n'), kCR);
    const QStringList lines = text.split(kCR);
    const int n = g->Cols() - 1;
    {
        FlagGuard<bool> byProgram(Engine::calcState().gFlexChangedByProgram, true);
        const QStringList first = lines.value(0).split(kTab);
        if (lines.value(0).contains(QLatin1String("Compare the relative"))) {
            // Field 1 of each row is the element's name; a missing line or field clears its cell.
            for (int e = 1; e <= n - 1; ++e) {
                const QStringList fields = lines.value(e + 2).split(kTab);
                for (int c = e + 1; c <= n; ++c) writeField(*w.pairwiseView(), g, e, c, fields.value(c));
            }
        } else if (first.size() == n - 1) {
            for (int d = 1; d <= lines.size() && d <= n - 1; ++d) {
                const QStringList fields = lines.at(d - 1).split(kTab);
                for (int h = d; h <= fields.size() && h <= n - 1; ++h) writeField(*w.pairwiseView(), g, d, h + 1, fields.at(h - 1));
            }
        } else {
            const int p = n * (n - 1) / 2;
            QStringList fields;
            if (lines.size() == 2) fields = first;
            // One judgment per line, with or without a separator after the last.
            else if (lines.size() == p + 1 || (lines.size() == p && p > 1)) fields = lines;
            else fields = text.split(kTab);
            if (fields.size() == p || fields.size() == p + 1) {
                int k = 0;
                for (int r = 1; r <= n - 1; ++r)
                    for (int c = r + 1; c <= n; ++c) writeField(*w.pairwiseView(), g, r, c, fields.at(k++));
            }
        }
        ModelFields::calcNeeded(m) = true;
    }
    {
        // The paste is no entry of the undo list.
        FlagGuard<bool> suppress(gProcess().gSuppressEnterCell, true);
        setSliderValue(nullptr);
    }
    ModelFields::judgmentsInClusterChanged(m) = true;   // the grid holds judgments not recorded yet: its own mark
}
