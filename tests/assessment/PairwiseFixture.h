// A main window shown for the tests of the pairwise assessment, with the
// offer to show the sensitivity after a recalculation turned off, and the
// readings of the judgment grid that several of them take.
#pragma once
#include "TreeFixture.h"
#include "model/EngineScratch.h"
#include "assessment/PairwiseView.h"
#include "mainwindow/frmMain.h"
#include "assessment/AssessmentCommands.h"

#include <QColor>
#include <vector>

struct PairwiseWindow : TreeFixture {
    PairwiseWindow() {
        showWindow(900, 650);
        m.model().mPromptToShowSensitivity = false;
    }
    // Opens the numerical assessment of key.
    FlexGrid *open(const QString &key = QStringLiteral("N1")) {
        select(key);
        m.assessment()->showMode(QStringLiteral("N"));
        m.assessment()->subAssessmentPairwise();
        return m.judgmentFlex();
    }
    // A judgment written into the grid's cell: its text, a reciprocal (red)
    // where the column's element is the preferred one, else in black.
    void set(int r, int c, const QString &text, bool red) {
        FlexGrid *g = m.judgmentFlex();
        g->setTextMatrix(r, c, text);
        m.pairwiseView()->setReciprocal(g, r, c, red);
    }
    // The colour of a cell's text in the judgment grid; black where none is set.
    QColor fore(int r, int c) {
        const QColor x = m.judgmentFlex()->Cell(flexcpForeColor, r, c).value<QColor>();
        return x.isValid() ? x : QColor(0, 0, 0);
    }
    // The judgment grid's upper cells row by row: "-" where empty, else the
    // text followed by "r" where it is red and, with markBold, "b" where bold.
    QString upperCells(bool markBold = false) {
        FlexGrid *g = m.judgmentFlex();
        QStringList out;
        for (int i = 1; i < g->Rows(); ++i)
            for (int j = i + 1; j < g->Rows(); ++j) {
                const QString t = g->TextMatrix(i, j);
                if (t.isEmpty()) {
                    out << QStringLiteral("-");
                    continue;
                }
                const bool red = fore(i, j) == QColor(255, 0, 0);
                const bool bold = markBold && g->Cell(flexcpFontBold, i, j).toBool();
                out << t + (red ? QStringLiteral("r") : QString()) + (bold ? QStringLiteral("b") : QString());
            }
        return out.join(QLatin1Char(' '));
    }
    // The judgment grid's priorities now, without recording.
    std::vector<float> priorities() {
        int n = m.judgmentFlex()->Rows() - 1, missing = 0;
        float incon = 0;
        std::vector<std::vector<float>> M;
        std::vector<float> w;
        m.assessment()->CalculateWhatsInFlex(n, M, w, incon, missing, 3);
        return w;
    }
};
