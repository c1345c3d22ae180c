// The model's global and active alternatives on a model with its tree and
// the list beside it: adding with the duplicate question, renaming from the
// list and through the automation entry, names too long for the model's
// column, taking alternatives out of the active set, and the priorities an
// extraction gives. The list's keys, mouse and menu, the window's tools and
// a save and read-back on the sample are tst_hierarchywindow.
#include "NullHostsHierarchy.h"
#include "engine/EngineState.h"
#include "model/EngineScratch.h"
#include "mainwindow/AltsList.h"
#include "platform/twips.h"

#include "common/LongInputBox.h"
#include "model/ModelContext.h"
#include "hierarchy/HierarchyCommands.h"
#include "hierarchy/ModelNodes.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

namespace tests_alternatives {

namespace {

// Goal with two covering objectives C1 (judged pairwise) and C2 (a data
// formula); the first of the alternatives Alpha (A1), Beta (A2) and Gamma (A3)
// as many as asked.
void model(HierarchyModel &f, int alternatives = 0) {
    f.node(QString(), "N1", "Goal", 1, true);
    f.node("N1", "N2", "C1", 0.5, true);
    f.node("N1", "N3", "C2", 0.5, true);
    f.formula("N3", "1");
    f.flxAlts();   // the list beside the tree
    f.model.mFacilitator = true;
    f.model.mNextAltID = 1;
    const char *const names[] = {"Alpha", "Beta", "Gamma"};
    for (int i = 0; i < alternatives; ++i) f.alt(QStringLiteral("A%1").arg(i + 1), QString::fromLatin1(names[i]));
}

// The long input box answers text (or is cancelled) and records its help topic.
void longAnswer(QvTest::Prompts &p, const QString &text, int *help = nullptr) {
    p->expectDialog(QStringLiteral("frmLongInputBox"), true, [text, help](QDialog &d) {
        if (help) *help = frmLongInputBox::HelpContextID();
        static_cast<frmLongInputBox &>(d).Text1->setText(text);
    });
}
void longCancel(QvTest::Prompts &p) { p->expectDialog(QStringLiteral("frmLongInputBox"), false); }

QStringList listed(HierarchyModel &f) {
    QStringList out;
    for (int r = 0; r < f.flxAlts().Rows(); ++r) out << f.flxAlts().TextMatrix(r, 0);
    return out;
}

} // namespace

class tst_Alternatives : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addNumbersAndAsksAboutDuplicates() {
        HierarchyModel f;
        model(f);
        QString name = "Alpha", aid;
        f.model.changes().setUnsavedByHand(false);
        f.commands().subAddAltGlobalAndMakeActive(name, aid, false, true);
        QCOMPARE(aid, QString("A1"));
        QVERIFY(f.model.mEditsNotInWorkingCopy);
        name = "Beta";
        f.commands().subAddAltGlobalDontMakeActive(name, aid, false, false);
        QCOMPARE(aid, QString("A2"));
        QCOMPARE(QvTest::activeAlternatives(f.model), QStringList{"A1"});
        QCOMPARE(listed(f), QStringList{"Alpha"});

        // Case and outer blanks do not make a name new: Yes adds it anyway.
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbYes, "A global alternative named  alpha  is already defined. Proceed anyway?");
            name = " alpha ";
            f.commands().subAddAltGlobalAndMakeActive(name, aid, false, false);
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(aid, QString("A3"));
            QCOMPARE(f.model.mcAltsGlobal.Item("A3").AltName, QString(" alpha "));   // kept as entered
            QCOMPARE(listed(f), (QStringList{"Alpha", "alpha"}));
        }
        // No asks again; another duplicate asks again; an empty answer adds nothing.
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbNo, "named Beta is already");
            p->expectInput("BETA", "Alternative name");
            p->expectMessage(Prompt::vbNo, "named BETA is already");
            p->expectInput(QString(), "Alternative name");
            name = "Beta";
            aid = "unchanged";
            f.commands().subAddAltGlobalAndMakeActive(name, aid, false, false);
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(aid, QString("unchanged"));
            QVERIFY(name.isEmpty());
            QCOMPARE(f.model.mcAltsGlobal.Count(), 3);
            QCOMPARE(f.model.mNextAltID, 4);
        }
        // A quiet add never asks; the counter never gives a number twice.
        name = "Beta";
        f.commands().subAddAltGlobalAndMakeActive(name, aid, true, false);
        QCOMPARE(aid, QString("A4"));
        f.model.store().mcAltsGlobal.Remove("A4");
        f.model.store().mcAltsActive.Remove(f.model.store().mcAltsActive.Count());
        name = "Gamma";
        f.commands().subAddAltGlobalAndMakeActive(name, aid, true, false);
        QCOMPARE(aid, QString("A5"));
        // A key already in use is an error; nothing is added, the counter stays.
        f.alt("A6", "Taken");
        name = "Delta";
        QVERIFY_THROWS_EXCEPTION(QvError, f.commands().subAddAltGlobalAndMakeActive(name, aid, true, false));
        QCOMPARE(f.model.mNextAltID, 6);
        QCOMPARE(f.model.mcAltsActive.Count(), 4);   // A1, A3, A5 and A6
    }

    void namesLongerThanTheColumnAreRefused() {
        HierarchyModel f;
        model(f);
        QCOMPARE(f.model.mAltNameFieldSize, qint16(255));
        const QString tooLong(256, QLatin1Char('n'));
        QString name = tooLong, aid;
        QVERIFY_THROWS_EXCEPTION(QvError, f.commands().subAddAltGlobalAndMakeActive(name, aid, true, false));
        QCOMPARE(f.model.mcAltsGlobal.Count(), 0);
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, "at most 255 characters; this one has 256");
            p->expectInput("Short", "Alternative name");
            name = tooLong;
            f.commands().subAddAltGlobalAndMakeActive(name, aid, false, false);
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(f.model.mcAltsGlobal.Item(aid).AltName, QString("Short"));
        }
        {
            QvTest::Prompts p;
            longAnswer(p, tooLong);
            p->expectMessage(Prompt::vbOK, "at most 255 characters");
            longAnswer(p, "Shorter");
            f.flxAlts().setRow(0);
            f.commands().mnuEditAltName_Click(QString());
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(f.model.mcAltsGlobal.Item(aid).AltName, QString("Shorter"));
        }
        QVERIFY_THROWS_EXCEPTION(QvError, f.commands().QVCSetAlternativeText(aid, tooLong));
        QCOMPARE(f.model.mcAltsGlobal.Item(aid).AltName, QString("Shorter"));
    }

    void renameFromTheList() {
        HierarchyModel f;
        model(f, 2);
        f.altsList().subSetAltFlxText();
        f.flxAlts().setRow(1);
        // The exact name test: another case is no duplicate.
        {
            QvTest::Prompts p;
            int help = 0;
            longAnswer(p, "ALPHA", &help);
            f.commands().mnuEditAltName_Click(QString());
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(help, 891);
            QCOMPARE(f.model.mcAltsGlobal.Item("A2").AltName, QString("ALPHA"));
            QCOMPARE(f.flxAlts().TextMatrix(1, 0), QString("ALPHA"));
        }
        // An exact duplicate asks; No asks for the name again.
        {
            QvTest::Prompts p;
            longAnswer(p, "Alpha");
            p->expectMessage(Prompt::vbNo, "A global alternative named Alpha is already defined. Rename anyway?");
            longAnswer(p, " Gamma ");
            f.commands().mnuEditAltName_Click(QString());
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(f.model.mcAltsGlobal.Item("A2").AltName, QString(" Gamma "));
            QCOMPARE(f.flxAlts().TextMatrix(1, 0), QString("Gamma"));
        }
        // The same name asks nothing and, as a cancel, leaves the model saved.
        {
            QvTest::Prompts p;
            longAnswer(p, " Gamma ");
            longCancel(p);
            f.commands().mnuEditAltName_Click(QString());
            f.model.changes().setUnsavedByHand(false);
            f.commands().mnuEditAltName_Click(QString());
            QV_VERIFY_PROMPTS(p);
            QVERIFY(!f.model.mEditsNotInWorkingCopy);
        }
        // Without a current row.
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "Select an alternative first.");
        f.flxAlts().setRows(0);
        QCOMPARE(f.flxAlts().Row(), -1);
        f.commands().mnuEditAltName_Click(QString());
        QV_VERIFY_PROMPTS(p);
    }

    // A name over several lines is shown whole: its row is as tall as its lines.
    void namesOverSeveralLinesAreShownWhole() {
        HierarchyModel f;
        model(f);
        f.alt("A1", "Downtown\ntower");
        f.alt("A2", "Suburb");
        f.altsList().subSetAltFlxText();
        FlexGrid &g = f.flxAlts();
        QCOMPARE(g.TextMatrix(0, 0), QString("Downtown\ntower"));
        const int lines = int(std::lround(Twips::fromPixelsY(2 * g.fontMetrics().height())));
        QVERIFY2(g.RowHeight(0) >= lines, qPrintable(QString("%1 < %2").arg(g.RowHeight(0)).arg(lines)));
        QVERIFY(g.RowHeight(1) < lines);
    }

    void automationRename() {
        HierarchyModel f;
        model(f, 1);
        f.altsList().subSetAltFlxText();
        f.model.changes().setUnsavedByHand(false);
        QVERIFY_THROWS_EXCEPTION(QvError, f.commands().QVCSetAlternativeText("A9", "x"));
        QVERIFY(!f.model.mEditsNotInWorkingCopy);   // a rename refused changes nothing
        f.commands().QVCSetAlternativeText("A1", "  Alpha  ");   // no trimming, no question
        QVERIFY(f.model.mEditsNotInWorkingCopy);
        QCOMPARE(f.model.mcAltsGlobal.Item("A1").AltName, QString("  Alpha  "));
        QCOMPARE(f.flxAlts().TextMatrix(0, 0), QString("Alpha"));
    }

    void removalRecalculatesThePairwiseObjectives() {
        HierarchyModel f;
        model(f, 3);
        f.model.store().mcAltsActive.Add("A3");   // twice
        for (const char *wrt : {"N2", "N3"})
            for (const char *a : {"A1", "A2", "A3"}) f.prty(a, wrt, 1.0 / 3);
        f.model.store().mcJudgments.Add(QvTest::judgmentRecord("N2", "A1", "A2", 3), "N2A1A2");
        f.commands().subActiveAlternativeDelete("A3");
        QCOMPARE(QvTest::activeAlternatives(f.model), (QStringList{"A1", "A2"}));
        QCOMPARE(f.model.mcAltsGlobal.Count(), 3);   // still a global alternative
        QVERIFY(qAbs(f.model.mcAltsPrty.Item("A1N2").Lpriority - 0.75) < 1e-6);
        QVERIFY(qAbs(f.model.mcAltsPrty.Item("A1N3").Lpriority - 1.0 / 3) < 1e-9);   // a data formula is left alone
        f.commands().subActiveAlternativeDelete("A9");   // not active: nothing removed
        QCOMPARE(f.model.mcAltsActive.Count(), 2);
    }

    void childrenAreAlternatives() {
        HierarchyModel f;
        model(f);
        f.node("N3", "N4", "C21", 1, true);
        f.node("N4", "N5", "C211", 1, true);
        QVERIFY(f.commands().AnyChildrenAreAlternatives(f.tn("N1")));    // no alternatives: C1 is a leaf child
        QVERIFY(!f.commands().AnyChildrenAreAlternatives(f.tn("N3")));   // every child has children
        QVERIFY(f.commands().AnyChildrenAreAlternatives(f.tn("N5")));
        f.alt("A1", "Alpha");
        QVERIFY(!f.commands().AnyChildrenAreAlternatives(f.tn("N1")));
        QVERIFY(f.commands().AnyChildrenAreAlternatives(f.tn("N2")));
    }

    void insertMarksTheCoveringObjectives() {
        HierarchyModel f;
        model(f);
        f.model.store().mcNodeinfo.Item("N2").Assessed = false;
        {
            QvTest::Prompts p;
            longAnswer(p, "Alpha");
            f.commands().mnuEditInsertAlt_Click();
            QV_VERIFY_PROMPTS(p);
        }
        // One alternative needs no judgment: priority 1 under every covering objective.
        for (const char *c : {"N2", "N3"}) {
            QVERIFY(f.model.mcNodeinfo.Item(c).Assessed && f.model.mcNodeinfo.Item(c).Changed);
            QCOMPARE(f.model.mcAltsPrty.Item(QStringLiteral("A1") + c).Lpriority, 1.0);
        }
        {
            QvTest::Prompts p;
            longAnswer(p, QString());   // an empty name adds nothing
            longCancel(p);
            longAnswer(p, "Beta");
            f.commands().mnuEditInsertAlt_Click();
            f.commands().mnuEditInsertAlt_Click();
            f.commands().mnuEditInsertAlt_Click();
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(QvTest::activeAlternatives(f.model), (QStringList{"A1", "A2"}));
        QVERIFY(!f.model.mcNodeinfo.Item("N2").Assessed);
        // A participant inserts nothing.
        f.model.mFacilitator = false;
        f.commands().mnuEditInsertAlt_Click();
        QCOMPARE(f.model.mcAltsGlobal.Count(), 2);
    }

    void inactivateAll() {
        HierarchyModel f;
        model(f, 2);
        f.altsList().subSetAltFlxText();
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbCancel, "OK to inactivate all Alternatives?");
            f.commands().mnuEditAlternativeX_Click(4);
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(f.model.mcAltsActive.Count(), 2);
        }
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "OK to inactivate all Alternatives?");
        f.model.changes().setUnsavedByHand(false);
        f.commands().mnuEditAlternativeX_Click(4);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.model.mcAltsActive.Count(), 0);
        QCOMPARE(f.model.mcAltsGlobal.Count(), 2);
        QCOMPARE(f.flxAlts().Rows(), 0);
        QVERIFY(f.model.mEditsNotInWorkingCopy);
        f.commands().mnuEditAlternativeX_Click(4);   // an empty list: nothing asked
    }

    void extractedPriorities_data() {
        QTest::addColumn<QList<float>>("values");
        QTest::addColumn<QList<double>>("priorities");
        QTest::addColumn<QList<bool>>("dormant");
        QTest::addColumn<bool>("assessed");
        QTest::newRow("distributive") << QList<float>{0.2f, 0.3f, 0.5f} << QList<double>{0.2, 0.3, 0.5}
                                      << QList<bool>{false, false, false} << true;
        QTest::newRow("a zero value") << QList<float>{0, 1, 3} << QList<double>{0, 0.25, 0.75}
                                      << QList<bool>{true, false, false} << true;
        QTest::newRow("all zero") << QList<float>{0, 0, 0} << QList<double>{0, 0, 0} << QList<bool>{false, false, false}
                                  << false;
    }
    void extractedPriorities() {
        QFETCH(QList<float>, values);
        QFETCH(QList<double>, priorities);
        QFETCH(QList<bool>, dormant);
        QFETCH(bool, assessed);
        HierarchyModel f;
        model(f, 3);
        f.prty("A1", "N3", 0.9);   // A2 and A3 have no record under C2 yet
        f.model.store().mcNodeinfo.Remove("N3");
        std::vector<float> pty{0};
        for (float v : values) pty.push_back(v);
        Nodes::subAddPrioritiesWhenExtracting(f.model, f.tn("N3"), pty, Engine::shownComparison(f.model));
        const QStringList aids{"A1", "A2", "A3"};
        bool allZero = true;
        for (float v : values) allZero = allZero && v == 0;
        for (int i = 0; i < 3; ++i) {
            const AltPrty &p = f.model.mcAltsPrty.Item(aids[i] + "N3");
            QVERIFY(qAbs(p.Lpriority - priorities[i]) < 1e-7);
            QCOMPARE(p.Dormant, dormant[i]);
            QVERIFY(p.Changed);
            QCOMPARE(engineScratch(f.model).ClusterDormantFlags[size_t(i) + 1], values[i] == 0);
        }
        const NodeInfo &info = f.model.mcNodeinfo.Item("N3");
        QVERIFY(info.Changed);
        QCOMPARE(info.Assessed, assessed);
        if (!allZero) QCOMPARE(info.EigenValue, 3.0);
    }

    void extractedPrioritiesWithTooFewValues() {
        HierarchyModel f;
        model(f, 3);
        f.model.store().mcNodeinfo.Item("N3").Assessed = false;
        try {
            Nodes::subAddPrioritiesWhenExtracting(f.model, f.tn("N3"), {0, 1, 1}, Engine::shownComparison(f.model));
            QFAIL("a missing value is an error");
        } catch (const QvError &e) {
            QCOMPARE(e.number(), int(QvError::SubscriptOutOfRange));
        }
        QVERIFY(qAbs(f.model.mcAltsPrty.Item("A2N3").Lpriority - 0.5) < 1e-9);
        QVERIFY(f.model.mcAltsPrty.Item("A3N3").Changed);
        QVERIFY(!f.model.mcNodeinfo.Item("N3").Assessed);   // the node's record is not updated
    }

};

QV_TEST_MAIN(tst_Alternatives)

} // namespace tests_alternatives
#include "tst_alternatives.moc"
