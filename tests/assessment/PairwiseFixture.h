// A main window shown for the tests of the pairwise assessment that work the
// window itself (its tabs, toolbar, keys and panes), with the offer to show
// the sensitivity after a recalculation turned off, and the readings of the
// judgment grid that several of them take (PairwiseModel.h has the same over
// a model alone).
#pragma once
#include "PairwiseModel.h"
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
    void set(int r, int c, const QString &text, bool red) { QvTest::Pairwise::set(m.pairwiseView(), m.judgmentFlex(), r, c, text, red); }
    QColor fore(int r, int c) { return QvTest::Pairwise::fore(m.judgmentFlex(), r, c); }
    QString upperCells(bool markBold = false) { return QvTest::Pairwise::upperCells(m.judgmentFlex(), markBold); }
    std::vector<float> priorities() { return QvTest::Pairwise::priorities(*m.assessment(), m.judgmentFlex()); }
};
