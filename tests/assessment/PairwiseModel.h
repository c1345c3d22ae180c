// The pairwise assessment over a model alone: the model with its tree, the
// assessment's commands over its null host, and the real pairwise view (the
// judgment grids of the three tabs, their captions and scales) made into
// pages of a window of the fixture's own (shown), one page shown per tab as the
// window's tab pages show them; the tabs and the tools the commands set are
// the fixture's too. The readings of the judgment grid that several tests
// take are below, for this fixture and the window's (PairwiseFixture.h).
#pragma once
#include "ModelFixture.h"
#include "ModelTree.h"
#include "NullHosts.h"
#include "NullHostsAreas.h"
#include "NullHostsHierarchy.h"
#include "assessment/AssessmentCommands.h"
#include "assessment/AssessmentHost.h"
#include "assessment/AssessmentInputs.h"
#include "assessment/PairwiseView.h"
#include "documents/DocumentCommands.h"
#include "group/GroupCommands.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"

#include <QColor>
#include <QBoxLayout>
#include <QStackedWidget>
#include <QStringList>
#include <QtTest>
#include <memory>
#include <vector>

namespace QvTest::Pairwise {

// The colour of a cell's text; black where none is set.
inline QColor fore(FlexGrid *g, int r, int c) {
    const QColor x = g->Cell(flexcpForeColor, r, c).value<QColor>();
    return x.isValid() ? x : QColor(0, 0, 0);
}

// A judgment written into the grid's cell: its text, a reciprocal (red)
// where the column's element is the preferred one, else in black.
inline void set(PairwiseView *v, FlexGrid *g, int r, int c, const QString &text, bool red) {
    g->setTextMatrix(r, c, text);
    v->setReciprocal(g, r, c, red);
}

// The grid's upper cells row by row: "-" where empty, else the text followed
// by "r" where it is red and, with markBold, "b" where bold.
inline QString upperCells(FlexGrid *g, bool markBold) {
    QStringList out;
    for (int i = 1; i < g->Rows(); ++i)
        for (int j = i + 1; j < g->Rows(); ++j) {
            const QString t = g->TextMatrix(i, j);
            if (t.isEmpty()) {
                out << QStringLiteral("-");
                continue;
            }
            const bool red = fore(g, i, j) == QColor(255, 0, 0);
            const bool bold = markBold && g->Cell(flexcpFontBold, i, j).toBool();
            out << t + (red ? QStringLiteral("r") : QString()) + (bold ? QStringLiteral("b") : QString());
        }
    return out.join(QLatin1Char(' '));
}

// The grid's priorities now, without recording.
inline std::vector<float> priorities(AssessmentCommands &c, FlexGrid *g) {
    int n = g->Rows() - 1, missing = 0;
    float incon = 0;
    std::vector<std::vector<float>> M;
    std::vector<float> w;
    c.CalculateWhatsInFlex(n, M, w, incon, missing, 3);
    return w;
}

} // namespace QvTest::Pairwise

struct PairwiseModel : ModelTree {
    QStackedWidget window;   // the tab pages: 1 to 3 the pairwise view's, 0 the rest
    TabStrip tabs;
    ToolbarControl tools{&window};
    QvTest::AssessmentParts parts;
    std::unique_ptr<AssessmentCommands> commands;
    // The tree's captions and priorities, which follow the model as the window's.
    std::unique_ptr<HierarchyCommands> hierarchy = QvTest::hierarchyCommands(model);
    // The participants' copies of the facilitator's changes, as the window's.
    std::unique_ptr<GroupCommands> group =
        QvTest::groupCommands(model, [this]() -> AssessmentCommands & { return *commands; });
    // The documents beside a pair, which a grid's cell left closes, as the window's.
    std::unique_ptr<DocumentCommands> documents = QvTest::documentCommands(
        model, nullptr, [this](const QString &objectID, int tab) { commands->subShowPairwiseTabs(objectID, tab); });
    PairwiseView *view = nullptr;   // owned by the window

    PairwiseModel() {
        model.mPromptToShowSensitivity = false;
        for (const char *c : {"&Model View", "&Numerical", "&Verbal", "&Graphical", "&Priorities", "&Synthesis", "-&Values",
                              "-&Formulas", "&Data Grid", "-&Utility Curve", "-&Ratings", "-P&articipants"})
            tabs.AddTab(QString::fromUtf8(c));
        QWidget *pages[4] = {nullptr, nullptr, nullptr, nullptr};
        window.addWidget(new QWidget);
        for (int t = 1; t <= 3; ++t) {
            // Laid out edge to edge, as the window's tab pages are.
            window.addWidget(pages[t] = new QWidget);
            auto *layout = new QVBoxLayout(pages[t]);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(0);
        }
        QObject::connect(&tabs, &TabStrip::CurrTabChanged, &window,
                         [this](int tab) { window.setCurrentIndex(tab >= 1 && tab <= 3 ? tab : 0); });
        window.resize(900, 546);   // the tab page of the window shown at 900 x 650
        parts.window = &window;
        parts.Tab1 = &tabs;
        parts.tlbMain = &tools;
        parts.hierarchy = hierarchy.get();
        parts.group = group.get();
        commands = std::make_unique<AssessmentCommands>(model, QvTest::nullAssessmentHost(model, {}, &parts));
        view = new PairwiseView(model, &window, pairwiseInputOver([this]() -> AssessmentCommands & { return *commands; }));
        view->subCreateControls(pages);
        parts.pairwise = view;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(900, 546);   // a first show may fit the window to the screen
    }
    ~PairwiseModel() {
        // The commands go before the view their host hands out.
        commands.reset();
        documents.reset();
        group.reset();
        hierarchy.reset();
    }

    AssessmentCommands *assessment() { return commands.get(); }
    AssessmentHost &host() { return commands->w; }   // the window's state the commands keep
    QVariant held(const char *name) { return QvTest::held(host(), name); }   // the same, of no getter
    // A tool of the window's toolbar, added when missing.
    Tool tool(const char *key, ToolKind kind = ToolKind::Button) {
        const QString k = QString::fromLatin1(key);
        if (!tools.ToolExists(k)) tools.AddTool(k, k, kind);
        return tools.Tools(k);
    }
    int state(const char *key) { return tools.Tools(QString::fromLatin1(key)).State(); }
    PairwiseView *pairwiseView() { return view; }
    FlexGrid *judgmentFlex() { return commands->w.judgmentFlex(); }

    // Every tab shown (its caption unmarked), as the window shows them all.
    void showAllTabs() {
        for (int t = 0; t < tabs.Tabs(); ++t)
            if (const QString c = tabs.TabCaption(t); c.startsWith(QLatin1Char('-'))) tabs.setTabCaption(t, c.mid(1));
    }
    // Every node of the tree expanded, as the window shows a model.
    void showExpanded() { tree.expandAll(); }
    // Opens the numerical assessment of key.
    FlexGrid *open(const QString &key = QStringLiteral("N1")) {
        select(key);
        commands->showMode(QStringLiteral("N"));
        commands->subAssessmentPairwise();
        return judgmentFlex();
    }
    void set(int r, int c, const QString &text, bool red) { QvTest::Pairwise::set(view, judgmentFlex(), r, c, text, red); }
    QColor fore(int r, int c) { return QvTest::Pairwise::fore(judgmentFlex(), r, c); }
    QString upperCells(bool markBold = false) { return QvTest::Pairwise::upperCells(judgmentFlex(), markBold); }
    std::vector<float> priorities() { return QvTest::Pairwise::priorities(*commands, judgmentFlex()); }
};
