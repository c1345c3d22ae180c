// A host driving an open model through the session's object model: the
// hierarchy builders and edits, rolled-up values,
// judgments (posted in either order and used by the calculation), the
// clipboard lists, modes, inconsistencies, documents and notes.
#include "ModelFixture.h"
#include "QvTest.h"
#include "WindowCalls.h"
#include "WindowFixture.h"
#include "automation/Application.h"
#include "automation/ObjectModel.h"
#include "automation/Session.h"
#include "assessment/AssessmentCommands.h"
#include "engine/EngineState.h"
#include "documents/DocumentKeys.h"
#include "model/ModelContext.h"
#include "shell/WindowParts.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/richtext/RichText.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"

#include <QClipboard>
#include <QTextEdit>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <functional>
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

namespace tests_objectmodelwindow {

namespace {

// The test's session ends without what was written into its working copy:
// the closing asks for it, and is told No.
void leavingUnsaved(QvTest::Prompts &p) {
    // Both answers are queued before EndSession is called, because the questions come up while the
    // closing runs. The first is matched by its text, the second accepts the follow-up question of
    // either role.
    p->expectMessage(Prompt::vbNo, QStringLiteral("Save changes"));
    p->expectMessage(Prompt::vbYes, QString());   // the participant's "abandon", the facilitator's "quit without saving"
}


// The sample: goal N1 over N2 (N5, N6), N3 (N7, N8) and N4, five alternatives.
QString sampleModel() { return QvTest::sampleCopy(QStringLiteral("Model.ahp")); }

// A model with nothing but its goal. Making the file is done once for the whole run; what a test
// opens and changes is a copy of that master, so one test's edits do not reach the next.
QString goalOnlyModel() {
    // The lambda initializes a function-local static, so it runs on the first call only. Later
    // calls go straight to the copying below.
    static const QString master = [] {
        // mkpath also makes the missing parent folders. It comes before create because the master
        // is written inside this folder.
        QDir().mkpath(QvTest::tempPath(QStringLiteral("master")));
        return QvTest::ModelFile::create(QvTest::tempPath(QStringLiteral("master/Goal.ahp")));
    }();
    return QvTest::freshCopy(master, QStringLiteral("Model.ahp"));
}

// One session with the model open, shown as the facilitator.
struct Opened {
    // Declared before the session on purpose: members are built in order of declaration, and the
    // constructor hands app to openAsFacilitator while s is being initialized. In the other order
    // it would be used before it exists.
    Application app;
    SessionPtr s;
    explicit Opened(const QString &file) : s(QvTest::openAsFacilitator(app, file)) {}
    // Ends the session even when a check failed halfway and the test function returned early. A
    // session without a window is left alone, so a test may close it itself first.
    ~Opened() {
        if (s && s->FormMain()) {
            s->setNotSavedFlag(false);
            QvTest::Prompts leave;
            leavingUnsaved(leave);
            app.EndSession(s);
        }
    }
    // The accessors dereference FormMain without a check, so they hold only while the session has
    // its window. They ask for it on each call instead of keeping a pointer.
    frmMain &window() const { return *s->FormMain(); }
    ModelContext &m() const { return *modelOf(s->FormMain()); }
    // The connection the model itself works on. SQL run through it sees rows that members write at
    // once, but not edits that wait in memory for a save.
    db::Connection &cn() const { return *m().mAdoCn; }
    // Makes a node the tree's current one, which the members speaking of a current node, plex or
    // cluster work from.
    void select(const QString &nid) const { TreeViews::mtv(m())->setSelectedItem(TreeViews::mtv(m())->Nodes(nid)); }
    // A host's record carrying nothing but the NID. The model is not consulted, so it serves for
    // absent nodes such as N99 as well.
    QVnode node(const QString &nid) const {
        QVnode r;
        r.NID = nid;
        return r;
    }
};

// A call of a member with an identifier the sample model lacks (its nodes
// are N1 to N8, its alternatives A1 to A5, its intensities I1 to I4, its
// participants 0 to 3), and the identifier the error names.
// A host's intensity record with the IID given (the record's own, and the argument).
void setIntensity(Session &s, const QString &own, const QString &argument) {
    // The two identifiers travel separately so that one can be tested without the other: "N999"
    // with an empty argument is refused for the record's own IID, an empty record with "I99" for
    // the argument.
    Intensity i;
    i.IID = own;
    i.IntensityName = QStringLiteral("Great");
    s.setModelIntensity(i, argument);
}

// One row of the table below. The name labels the test row, and call is the single host action
// whose effect on memory and file is measured.
struct AbsentIdCase {
    const char *name;
    // What the error message must hold between double quotes. Empty means the member must pass the
    // record over without raising an error.
    const char *named;
    std::function<void(Session &)> call;
};

// Built on first use and then kept, so the index stored by the _data function and the one read
// back by the test mean the same case.
const std::vector<AbsentIdCase> &absentIdCases() {
    static const std::vector<AbsentIdCase> cases = [] {
        // These locals are gone once the initializing lambda returns, while the cases live on. The
        // lambdas that need them therefore capture by value; a capture by reference would dangle.
        llCritIntensity use;
        use.WRT = QStringLiteral("N5");
        use.IID = QStringLiteral("I1");
        cParticipants nine;
        nine.Add(9, QStringLiteral("Nobody"));
        // Node N1 and left element N2 exist in the sample and only N99 does not, so the record is
        // passed over on account of its right element alone.
        Automation::cJudgments orphan;
        orphan.Add("N1", "N2", "N99", 4.0f, "0", "", false);
        return std::vector<AbsentIdCase>{
            {"PostJudgment, right element", "N99", [](Session &s) { s.PostJudgment("N1", "N2", "N99", false, 3); }},
            {"PostJudgment, node", "N77", [](Session &s) { s.PostJudgment("N77", "N2", "N3", false, 3); }},
            {"PostJudgment, left alternative", "A9", [](Session &s) { s.PostJudgment("N8", "A9", "A1", false, 3); }},
            {"InsertJudgment, right element", "N99", [](Session &s) { s.InsertJudgment("N1", "N2", "N99", false, 3); }},
            {"InsertJudgment, node", "N99", [](Session &s) { s.InsertJudgment("N99", "N2", "N3", false, 3); }},
            {"ModelWriteJudgments passes it over", "", [orphan](Session &s) { s.setModelWriteJudgments(orphan); }},
            {"InsertDataAndNote, alternative", "A9", [](Session &s) { s.InsertDataAndNote("A9", "N5", "3", "note"); }},
            {"InsertDataAndNote, objective", "N99", [](Session &s) { s.InsertDataAndNote("A1", "N99", "3", "note"); }},
            {"data grid cell, objective", "N99", [](Session &s) { s.ModelDGCell("A1", "N99").setData("3"); }},
            {"ModelFormula", "N99",
             [](Session &s) {
                 // The type is filled in with a usable word, which leaves the objective as the
                 // thing to refuse.
                 QVformula f;
                 f.WRT = QStringLiteral("N99");
                 f.FType = QStringLiteral("RATINGS");
                 s.setModelFormula(f);
             }},
            {"ModelFormulaIntensity, objective", "N99", [use](Session &s) { s.setModelFormulaIntensity("N99", "I1", use); }},
            {"ModelFormulaIntensity, intensity", "I99", [use](Session &s) { s.setModelFormulaIntensity("N5", "I99", use); }},
            {"ModelFormulaIntensity, a new one", "N99", [](Session &s) { s.ModelFormulaIntensity("N99", QString(), "Great"); }},
            {"ModelNewIntensityAndLLCritIntensity", "N99", [](Session &s) { s.ModelNewIntensityAndLLCritIntensity("N99", "Great"); }},
            {"MakeDataFormulaRatings", "N99", [](Session &s) { s.MakeDataFormulaRatings("N99"); }},
            {"ModelNodeJudgmentType", "N99", [](Session &s) { s.setModelNodeJudgmentType("N99", "V"); }},
            {"InsertNoteForTreeViewNode", "N99", [](Session &s) { s.InsertNoteForTreeViewNode("N99", "note"); }},
            {"StoreNodeNote, node", "N99", [](Session &s) { s.StoreNodeNote("0", "N99", "{\\rtf1 note}"); }},
            {"StoreNodeNote, participant", "9", [](Session &s) { s.StoreNodeNote("9", "N2", "{\\rtf1 note}"); }},
            {"StoreAlternativeNote, alternative", "A9", [](Session &s) { s.StoreAlternativeNote("2", "A9", "{\\rtf1 note}"); }},
            {"StoreInfoDoc", "N99", [](Session &s) { s.StoreInfoDoc("N99", "{\\rtf1 document}"); }},
            {"InfoDocChangeRichText", "N99", [](Session &s) { s.InfoDocChangeRichText("N99", "{\\rtf1 document}"); }},
            {"InfoDocChangeFontSize", "N99", [](Session &s) { s.InfoDocChangeFontSize("N99", 12, 14); }},
            {"SaveParticipantActiveAlternatives", "9",
             [](Session &s) {
                 // An empty list names no alternative, so PID 9 is the one identifier in this call
                 // that the model lacks.
                 cAltsActive none;
                 s.SaveParticipantActiveAlternatives(9, none);
             }},
            {"ChangePersonDesignatedFields", "9",
             [](Session &s) { s.ChangePersonDesignatedFields(9, {QStringLiteral("PersonName")}, {QStringLiteral("Nobody")}); }},
            {"CopyPerson", "9", [](Session &s) { s.CopyPerson(9, "Nobody's copy", true, true); }},
            {"CopyPersonJudgmentOrData, from", "9",
             [](Session &s) {
                 // The receiving participant 2 is in the sample, so the error has to name the
                 // source, 9. The next case turns this round: an existing source and an absent
                 // receiver.
                 cParticipants to;
                 to.Add(2, QStringLiteral("Dana"));
                 s.CopyPersonJudgmentOrData(9, to, true, true);
             }},
            {"CopyPersonJudgmentOrData, to", "9", [nine](Session &s) { s.CopyPersonJudgmentOrData(2, nine, true, true); }},
            {"ModelParticipantsActive", "9", [](Session &s) { s.setModelParticipantsActive({2, 9}); }},
            {"ModelAlternativeName", "A9",
             [](Session &s) {
                 QVglobalAlt a;
                 a.AID = QStringLiteral("A9");
                 s.setModelAlternativeName(a, "Renamed");
             }},
            {"ModelNodeName", "N99",
             [](Session &s) {
                 QVnode n;
                 n.NID = QStringLiteral("N99");
                 s.setModelNodeName(n, "Renamed");
             }},
            {"ModelNodeEnforceMode", "N99",
             [](Session &s) {
                 QVnode n;
                 n.NID = QStringLiteral("N99");
                 s.setModelNodeEnforceMode(n, true);
             }},
            {"ModelEditNoteForObjective", "N99", [](Session &s) { s.ModelEditNoteForObjective("N99"); }},
            {"ModelEditInformationDocumentforObjective", "N99", [](Session &s) { s.ModelEditInformationDocumentforObjective("N99"); }},
            {"ModelEditNoteForDatagridCell, alternative", "A9", [](Session &s) { s.ModelEditNoteForDatagridCell("A9", "N5"); }},
            {"ModelEditNoteForDatagridCell, objective", "N99", [](Session &s) { s.ModelEditNoteForDatagridCell("A1", "N99"); }},
            // Only the model numbers its intensities: a given IID names one it has.
            {"ModelIntensity, an IID the model lacks", "N999", [](Session &s) { setIntensity(s, "N999", QString()); }},
            {"ModelIntensity, a quoted IID", "I1\"'", [](Session &s) { setIntensity(s, "I1\"'", QString()); }},
            {"ModelIntensity, an IID of 10,000 characters", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...",
             [](Session &s) { setIntensity(s, QString(10000, QLatin1Char('x')), QString()); }},
            {"ModelIntensity, the argument", "I99", [](Session &s) { setIntensity(s, QString(), "I99"); }},
            {"StoreNodeNote, a PID that is no number", "x", [](Session &s) { s.StoreNodeNote("x", "N2", "{\\rtf1 note}"); }},
            {"StoreAlternativeNote, participant", "9", [](Session &s) { s.StoreAlternativeNote("9", "A1", "{\\rtf1 note}"); }},
            {"InsertNoteForAlternativeFromClipboard, participant", "2.5",
             [](Session &s) { s.InsertNoteForAlternativeFromClipboard("2.5", "A1"); }},
            {"ModelPeopleColumnRename, a column People lacks", "Nothing",
             [](Session &s) { s.ModelPeopleColumnRename("Nothing", "Something"); }},
            {"ModelPID, a participant the model lacks", "99", [](Session &s) { s.setModelPID(99); }},
            {"ModelPID, a name nobody has", "Nobody", [](Session &s) { s.setModelPID(QStringLiteral("Nobody")); }},
        };
    }();
    return cases;
}

using QvTest::errorOf;

// A member given identifiers in other case than the model's, and what must
// hold afterwards ("" when it does).
struct OtherCaseCase {
    const char *name;
    std::function<void(Session &)> call;
    // Takes the whole opened session, not just the model, because some checks read memory, some
    // the tables and some ask the session itself.
    std::function<QString(const Opened &)> check;
};

// Turns a condition into the convention of the checks: empty for success, else the complaint. The
// text is an argument and is built even when the condition holds, so it must not dereference a
// pointer the condition was guarding.
QString expect(bool ok, const QString &what) { return ok ? QString() : what; }

const std::vector<OtherCaseCase> &otherCaseCases() {
    static const std::vector<OtherCaseCase> cases{
        {"ModelInfoDoc", [](Session &s) { s.setModelInfoDoc("n2", QVInfoDocument{"", "{\\rtf1 about N2}", "", {}}); },
         [](const Opened &o) {
             // group_concat joins the NIDs found with commas, so the result "N2" means exactly one
             // row, spelled as the model spells it. Two rows would give "N2,N2".
             return expect(o.cn().Scalar("SELECT group_concat(NID) FROM Documents WHERE NID = 'N2'").toString() == "N2" &&
                               o.cn().Scalar("SELECT INFODOC FROM Documents WHERE NID = 'N2'").toString() == "{\\rtf1 about N2}",
                           "the document is not N2's alone: " +
                               o.cn().Scalar("SELECT group_concat(NID) FROM Documents WHERE NID = 'N2'").toString());
         }},
        {"InsertJudgment", [](Session &s) { s.InsertJudgment("n1", "n2", "n3", false, 6); },
         [](const Opened &o) {
             // The key is the node followed by the two elements. Find gives null when the key is
             // absent, so the pointer is tested first. The pair was given in the model's order, so
             // the 6 is kept and not turned into 1/6.
             const Judgment *j = o.m().mcJudgments.Find("N1N2N3");
             return expect(j && j->WRT == "N1" && j->N1 == "N2" && j->N2 == "N3" && j->j == 6, "the judgment is not N1's of N2 and N3");
         }},
        {"InsertJudgment, one element twice", [](Session &s) { QVERIFY_THROWS_EXCEPTION(QvError, s.InsertJudgment("N1", "n2", "N2", false, 6)); },
         [](const Opened &o) { return expect(!o.m().mcJudgments.Find("N1N2N2") && !o.m().mcJudgments.Find("N1n2N2"), "a pair of N2 with itself"); }},
        {"ModelIntensity", [](Session &s) { setIntensity(s, "i1", QString()); },
         [](const Opened &o) {
             // The sample has four intensities, I1 to I4. A count of 5 would mean that "i1" had
             // been stored as a new key beside I1 even though I1 was found.
             const Intensity *i = o.m().mcIntensities.Find("I1");
             return expect(i && i->IID == "I1" && i->IntensityName == "Great" && o.m().mcIntensities.Count() == 4, "I1 is not replaced");
         }},
        {"ModelFormulaIntensity",
         [](Session &s) {
             // Both the record and the arguments use the other case, so the stored record can show
             // the right spelling only if its own fields are rewritten too.
             llCritIntensity use;
             use.WRT = "n5";
             use.IID = "i2";
             use.Lpriority = 0.5;
             s.setModelFormulaIntensity("n5", "i2", use);
         },
         [](const Opened &o) {
             // The key is the objective followed by the intensity. The priority 0.5 shows that the
             // host's record arrived and that an existing one was not merely left in place.
             const llCritIntensity *r = o.m().mcLLcritIntensities.Find("N5I2");
             return expect(r && r->WRT == "N5" && r->IID == "I2" && r->Lpriority == 0.5, "the record is not N5's use of I2");
         }},
        {"ModelFormula",
         [](Session &s) {
             QVformula f;
             f.WRT = "n5";
             f.FType = "DIRECT";
             s.setModelFormula(f);
         },
         [](const Opened &o) {
             // The host's word DIRECT is stored as the type "3", so the check looks for the number
             // and not for the word.
             const llCritFormula *f = o.m().mcLLcritFormulas.Find("N5");
             return expect(f && f->WRT == "N5" && f->FType == "3", "the formula is not N5's");
         }},
        {"DeleteNodeAndDescendants, the goal", 
         [](Session &s) {
             // The goal cannot be deleted. Given as "n1" it must still be recognized as the goal;
             // a case-sensitive comparison would let the deletion through.
             QVnode goal;
             goal.NID = "n1";
             s.DeleteNodeAndDescendants(goal);
         },
         [](const Opened &o) {
             // The sample's tree holds N1 to N8, so 8 nodes means nothing went. N2 is looked up as
             // well because the definitions are held apart from the tree.
             return expect(TreeViews::mtv(o.m())->NodeCount() == 8 && o.m().mcNodeDefs.Exists("N2"), "the goal's plex went");
         }},
        {"ModelCurrentDataCoveringObjective", [](Session &s) { s.setModelCurrentDataCoveringObjective("n7"); },
         [](const Opened &o) {
             return expect(o.s->ModelCurrentDataCoveringObjective() == "N7", "the grid is on " + o.s->ModelCurrentDataCoveringObjective());
         }},
    };
    return cases;
}

// Keeps the collection's order, so a comparison with a list of keys checks the order of the nodes
// and not only which ones are there.
QStringList keysOf(const KeyedCollection<TreeNode> &c) {
    QStringList out;
    for (const TreeNode &n : c) out << n.Key();
    return out;
}

// Works for collections whose records have an NID field and that can be looped over; here it
// serves both the nodes and the node notes.
template <class C>
QStringList nids(const C &c) {
    QStringList out;
    for (const auto &r : c) out << r.NID;
    return out;
}

} // namespace

// Qt Test runs the private slots one by one; a slot named like another with _data appended
// supplies that one's rows. Each test opens its own copy of a model, so none relies on what
// another left behind. Q_OBJECT in a .cpp file is why the .moc is included at the end.
class tst_ObjectModelWindow : public QObject {
    Q_OBJECT
private slots:
    // ---- node builders ------------------------------------------------------------
    void buildersOnGoalOnly() {
        // With no children below it the goal is itself the lowest level. It therefore turns up as
        // a covering objective, and the list of non-covering ones is empty.
        Opened o(goalOnlyModel());
        QVERIFY(!o.s->ModelName().isEmpty());
        const cNodes all = o.s->ModelNodes();
        QCOMPARE(nids(all), QStringList{"N1"});
        // A number in the QVariant asks for a position, counted from 1, while a string asks for a
        // key. Both forms are used in the tests that follow.
        QVERIFY(all.Item(QVariant(1))->ParentNID.isEmpty());
        QCOMPARE(all.Item(QVariant(1))->numChildren, qint16(0));
        QCOMPARE(nids(o.s->ModelCoveringObjectiveNodes()), QStringList{"N1"});
        QCOMPARE(o.s->ModelNonCoveringObjectiveNodes().Count(), 0);
        QCOMPARE(keysOf(o.s->AllCriteria()), QStringList{"N1"});
        QCOMPARE(keysOf(o.s->LowerLevelCriteria()), QStringList{"N1"});
    }

    void buildersOnThreeLevels() {
        Opened o(sampleModel());
        ModelContext &m = o.m();
        // The name carries a priority in brackets. ModelNodes hands it out without that ending, as
        // "Commute", whereas XModelNodes gives the stored name unchanged; both are checked below.
        m.store().mcNodeDefs.Item(QString("N5")).NodeName = "Commute (L: 0.300)";
        // The NID column also holds the AID of an alternative. MODIFIED is left NULL to see that
        // it reaches the host as a null value and not as some date.
        o.cn().Execute("INSERT INTO Documents (NID, INFODOC, MODIFIED) VALUES ('A2', 'alt doc', NULL)");
        m.store().mcNodeinfo.Item(QString("N5")).Note = "commute note";

        const cNodes all = o.s->ModelNodes();
        QCOMPARE(all.Count(), TreeViews::mtv(m)->NodeCount());
        // Compares position by position, so the host's collection has to follow the numbering of
        // the tree's nodes, which also starts at 1.
        for (int i = 1; i <= all.Count(); ++i) QCOMPARE(all.Item(QVariant(i))->NID, TreeViews::mtv(m)->Nodes(i).Key());
        const QVnode &n5 = *all.Item(QVariant("N5"));
        QCOMPARE(n5.NodeName, QString("Commute"));
        QCOMPARE(n5.ParentNID, QString("N2"));
        QCOMPARE(n5.PID, 0);
        const double lp2 = m.mcNodeinfo.Item(QString("N2")).Lpriority, lp5 = m.mcNodeinfo.Item(QString("N5")).Lpriority;
        // A global priority is the product of the local ones on the way down. For N5 under N2
        // with, say, 0.5 and 0.6 it would be 0.3.
        QCOMPARE(n5.gPriority, lp2 * lp5);
        QCOMPARE(m.mcNodeinfo.Item(QString("N5")).gPriority, lp2 * lp5);   // stored as well
        QCOMPARE(n5.Note.Text, QString("commute note"));
        QVERIFY(all.Item(QVariant("N4"))->Infodoc.NodeID.isEmpty());   // blank, not absent
        QCOMPARE(o.s->XModelNodes().Item(QVariant("N5"))->NodeName, QString("Commute (L: 0.300)"));
        QCOMPARE(o.s->XModelNodes().Item(QVariant("N2"))->numChildren, qint16(2));

        // N4 has no children and so covers alternatives itself. It comes last because the order is
        // that of the tree, not of the numbers: first the leaves of N2, then those of N3, then N4.
        QCOMPARE(nids(o.s->ModelCoveringObjectiveNodes()), (QStringList{"N5", "N6", "N7", "N8", "N4"}));
        QCOMPARE(keysOf(o.s->ModelCoveringObjectives()), (QStringList{"N5", "N6", "N7", "N8", "N4"}));
        QCOMPARE(keysOf(o.s->AllCriteria()), (QStringList{"N1", "N2", "N5", "N6", "N3", "N7", "N8", "N4"}));

        // The plex of the goal is the whole model, but listed level by level: N2, N3, N4 before
        // N5. AllCriteria above goes down each branch first, with N5 right after N2.
        o.select("N1");
        QCOMPARE(nids(o.s->ModelNodesOfCurrentPlex()), (QStringList{"N1", "N2", "N3", "N4", "N5", "N6", "N7", "N8"}));
        QCOMPARE(nids(o.s->ModelCurrentNodeChildren()), (QStringList{"N2", "N3", "N4"}));
        // A node without children is a plex of one.
        o.select("N7");
        QCOMPARE(nids(o.s->ModelNodesOfCurrentPlex()), QStringList{"N7"});

        const cInfoDocuments docs = o.s->ModelInfoDocuments();
        // Item gives a pointer here, and QVERIFY leaves the test when it is null, so the next line
        // can dereference it.
        QVERIFY(docs.Item(QVariant("A2")));
        QVERIFY(docs.Item(QVariant("A2"))->Modified.isNull());
        const cNodeNotes notes = o.s->ModelNodeNotes(), xnotes = o.s->XModelNodeNotes();
        // The two collections cover the same nodes in the same order. They differ in content: the
        // X one leaves the plain text of N5 empty although N5 has a note.
        QCOMPARE(nids(notes), nids(xnotes));
        QVERIFY(notes.Item(QVariant("N5")) && xnotes.Item(QVariant("N5"))->Text.isEmpty());
        for (const QVnote4Node &n : notes) QVERIFY(!n.RichText.isEmpty());

        // The live collections against the copies.
        o.s->ModelNodedefs().Item(QVariant("N2"))->NodeName = "changed";
        // ModelNodedefs hands out copies, so the name written into one is lost with it. NodeDefs,
        // used two lines on, gives the model's own collection, and a change there is a change to
        // the model.
        QVERIFY(m.mcNodeDefs.Item(QString("N2")).NodeName != "changed");
        QVERIFY(o.s->ModelNodedefs().Item(QVariant("N2"))->Parent.isEmpty());
        o.s->NodeDefs().Item(QString("N2")).NodeName = "live";
        QCOMPARE(m.mcNodeDefs.Item(QString("N2")).NodeName, QString("live"));
    }

    // ---- navigation and editing ---------------------------------------------------
    void navigationAndEditing() {
        Opened o(sampleModel());
        ModelContext &m = o.m();
        m.mPromptAssumeOK = true;   // the revert copies save first
        o.select("N4");
        // With nothing to add the call reports false. The next call is given three names of which
        // one is empty: the empty one is skipped, and two children are made.
        QVERIFY(!o.s->AddChildrenToCurrentNode({}));
        QVERIFY(o.s->AddChildrenToCurrentNode({"First", "", "Third"}));
        // Adding children must not move the selection. CurrentNodeChildren on the next line
        // depends on it, as it lists the children of whichever node is selected.
        QCOMPARE(TreeViews::mtv(m)->SelectedItem().Key(), QString("N4"));
        const KeyedCollection<TreeNode> kids = o.s->CurrentNodeChildren();
        QCOMPARE(kids.Count(), 2);
        QCOMPARE(m.mcNodeDefs.Item(kids.Item(1).Key()).NodeName, QString("First"));
        QCOMPARE(m.mcNodeDefs.Item(kids.Item(2).Key()).NodeName, QString("Third"));

        o.select("N1");
        // Positions among the children count from 1, so N4 after N2 and N3 is 3. N5 is a
        // grandchild of the goal, not a child, and gets 0.
        QCOMPARE(o.s->CurrentNodeChildClusterPosition("N4"), qint16(3));
        QCOMPARE(o.s->CurrentNodeChildClusterPosition("N5"), qint16(0));
        // The node's own level is counted: N1, N2 and N5 make 3, and a leaf gives 1, not 0.
        QCOMPARE(o.s->ModelLevelsBelowCurrentNode(TreeViews::mtv(m)->Nodes(QString("N1"))), 3);
        QCOMPARE(o.s->ModelLevelsBelowCurrentNode(TreeViews::mtv(m)->Nodes(QString("N5"))), 1);

        // Element 0 of both vectors is unused and stays in place. The rest is sorted by rising
        // number with the keys moving along: 0.2, 0.3, 0.5 takes a, b, c to b, c, a.
        std::vector<double> p{0, 0.2, 0.5, 0.3};
        std::vector<QString> k{"", "a", "b", "c"};
        o.s->SortAndRearrangeItems(p, k);
        QCOMPARE(p, (std::vector<double>{0, 0.2, 0.3, 0.5}));
        QCOMPARE(k, (std::vector<QString>{"", "b", "c", "a"}));

        // Taken after the two additions, so it is 10 here and not the sample's 8. The refusals
        // below are measured against it.
        const int nodes = TreeViews::mtv(m)->NodeCount();
        QVERIFY(o.s->DeleteNodeAndDescendants(o.s->ModelNodes().Item(QString("N1"))).isNull());
        QCOMPARE(TreeViews::mtv(m)->NodeCount(), nodes);
        // Unknown nodes are refused before anything changes.
        QVERIFY(errorOf([&] { o.s->MovePlexAsChild(o.node("N99"), o.node("N2")); }) != 0);
        QVERIFY(errorOf([&] { o.s->setModelNodeName(o.node("N99"), "x"); }) != 0);
        // The additions above may have left the flag set. It is cleared first, so that finding it
        // unset afterwards says something about the refused call.
        m.changes().setUnsavedByHand(false);
        QCOMPARE(errorOf([&] { o.s->setModelNodeEnforceMode(o.node("N99"), true); }), 5);
        QVERIFY(!m.mEditsNotInWorkingCopy);
        QCOMPARE(TreeViews::mtv(m)->NodeCount(), nodes);

        // The traversal takes in the starting node itself: N2, N5 and N6 give three positions,
        // with the tree index of N2 first.
        KeyedCollection<qint16> positions;
        o.s->traverseByTvPosition(TreeViews::mtv(m)->Nodes(QString("N2")), positions);
        QCOMPARE(positions.Count(), 3);
        QCOMPARE(positions.Item(1), qint16(TreeViews::mtv(m)->Nodes(QString("N2")).Index()));
    }

    // ---- rolled-up values ---------------------------------------------------------
    void rolledUpValues() {
        Opened o(sampleModel());
        ModelContext &m = o.m();
        // Sets the weights for the sum below. They are changed in memory, while the alternative's
        // values are put into the table.
        m.store().mcNodeinfo.Item(QString("N5")).Lpriority = 0.6;
        m.store().mcNodeinfo.Item(QString("N6")).Lpriority = 0.4;
        // Clears the values participant 3 has in the sample, so that the two rows inserted next
        // are the only ones that count and N7 has none.
        o.cn().Execute("DELETE FROM AltsValues WHERE PID = 3");
        o.cn().Execute("INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (3, 'A1', 'N5', 0.5)");
        o.cn().Execute("INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (3, 'A1', 'N6', 1.0)");
        // N5 is a covering objective, so its stored value comes back without weighting.
        QCOMPARE(o.s->NodeRolledUpValue(3, "N5", "A1"), 0.5);
        // N2 sums the values of its children by their local priorities: 0.6 x 0.5 + 0.4 x 1.0 =
        // 0.7. The tolerance allows for rounding in binary fractions.
        QVERIFY(qAbs(o.s->NodeRolledUpValue(3, "N2", "A1") - 0.7) < 1e-12);
        QCOMPARE(o.s->NodeRolledUpValue(3, "N7", "A1"), 0.0);   // no row
        QCOMPARE(o.s->NodeRolledUpValue(42, "N2", "A1"), 0.0);  // nobody's rows
        // Reading is lenient: an unknown node gives 0 and no error, in contrast to the members
        // that write.
        QCOMPARE(o.s->NodeRolledUpValue(3, "N99", "A1"), 0.0);
        // An AID with a quote is a value, not statement text.
        QCOMPARE(o.s->NodeRolledUpValue(3, "N2", "A1' OR '1'='1"), 0.0);
    }

    // ---- judgments ----------------------------------------------------------------
    void judgmentsPostedInEitherOrder() {
        Opened o(sampleModel());
        ModelContext &m = o.m();
        // Looks for the pair in both orders. A result of 1 thus rules out a second row left under
        // the reversed pair, which a query for N2, N3 alone would miss.
        const auto rows = [&] {
            return o.cn().Scalar("SELECT COUNT(*) FROM Judgments WHERE PID = 0 AND WRT = 'N1' AND "
                                 "((N1 = 'N2' AND N2 = 'N3') OR (N1 = 'N3' AND N2 = 'N2'))").toInt();
        };
        // N3 over N2 by 4 is N2 over N3 by 1/4, under the key the grid reads.
        o.s->PostJudgment("N1", "N3", "N2", false, 4.0f);
        QCOMPARE(m.mcJudgments.Item(QString("N1N2N3")).j, 0.25);
        QVERIFY(!m.mcJudgments.Exists("N1N3N2"));
        QCOMPARE(rows(), 1);
        // Read from the table right after the call, since PostJudgment writes its row at once and
        // does not wait for a save.
        QCOMPARE(o.cn().Scalar("SELECT J FROM Judgments WHERE PID = 0 AND WRT = 'N1' AND N1 = 'N2' AND N2 = 'N3'").toDouble(),
                 0.25);
        // With true as the fourth argument the value is taken the other way round, so the 4 posted
        // next is stored as 1/4. A 0 stays 0, as it has no reciprocal.
        o.s->PostJudgment("N1", "N2", "N3", true, 0.0f);
        QCOMPARE(m.mcJudgments.Item(QString("N1N2N3")).j, 0.0);
        o.s->PostJudgment("N1", "N2", "N3", true, 4.0f);
        QCOMPARE(m.mcJudgments.Item(QString("N1N2N3")).j, 0.25);
        QCOMPARE(rows(), 1);

        // The calculation uses what was posted: N3 now outweighs N2.
        o.s->PostJudgment("N1", "N2", "N3", false, 0.125f);
        // The 0.125 just posted puts N3 over N2 by 8. The priorities in memory follow only after
        // this calculation, which is why it stands between the posting and the comparison.
        o.s->CalculateWRT("N1");
        QVERIFY(m.mcNodeinfo.Item(QString("N3")).Lpriority > m.mcNodeinfo.Item(QString("N2")).Lpriority);

        // A pair for a new node: record and row together, the record marked.
        o.s->PostJudgment("N2", "N6", "N5", false, 2.0f);
        QVERIFY(!m.mcJudgments.Item(QString("N2N5N6")).Changed);   // a record held before keeps its mark
        // N6 over N5 by 2, turned into the model's order of the pair, is N5 over N6 by 1/2.
        QCOMPARE(m.mcJudgments.Item(QString("N2N5N6")).j, 0.5);

        // Both marks are cleared because InsertJudgment is checked by them: its record is flagged
        // as changed and the model as having edits to save, whereas the record posted above kept
        // its old mark.
        m.mJdgChanged = false;
        m.changes().setUnsavedByHand(false);
        o.s->InsertJudgment("N3", "N8", "N7", false, 2.0f);
        QCOMPARE(m.mcJudgments.Item(QString("N3N7N8")).j, 0.5);
        QVERIFY(m.mcJudgments.Item(QString("N3N7N8")).Changed && m.mEditsNotInWorkingCopy && m.mJdgChanged);

        // A failed write changes nothing in memory either.
        const double before = m.mcJudgments.Item(QString("N1N2N3")).j;
        // A trigger makes the database itself refuse the next UPDATE. The pair N2, N3 has its row
        // by now, so posting it runs into the trigger, and the old value must still be in memory
        // afterwards.
        o.cn().Execute("CREATE TRIGGER refuse BEFORE UPDATE ON Judgments BEGIN SELECT RAISE(ABORT, 'refused'); END");
        QVERIFY(errorOf([&] { o.s->PostJudgment("N1", "N2", "N3", false, 9.0f); }) != 0);
        QCOMPARE(m.mcJudgments.Item(QString("N1N2N3")).j, before);
    }

    // The host's calculation of a cluster works under the comparison the
    // window's assessment shows (the node is stamped with its modes) and
    // leaves the model's own comparison as it was.
    void calculationUnderTheWindowsComparison_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("questionnaire");
        QTest::newRow("verbal, questionnaire") << "V" << "Q";
        QTest::newRow("graphical, pairs") << "G" << "2";
    }
    void calculationUnderTheWindowsComparison() {
        QFETCH(QString, mode);
        QFETCH(QString, questionnaire);
        Opened o(sampleModel());
        ModelContext &m = o.m();
        // Taken before the window is told to show other modes, and compared again at the end to
        // see that the model's own comparison did not take them over.
        const Engine::ShownComparison own = Engine::shownComparison(m);
        AssessmentCommands &shown = *WindowParts::assessment(o.window());
        // Changes the comparison of the window's assessment. The calculation has to pick it up
        // from there, because the model's own still holds the previous modes.
        shown.showMode(mode);
        shown.showQuestionnaireMode(questionnaire);
        QVERIFY(o.s->CalculateWRT("N1"));
        // The node keeps the modes it was calculated under, so these two fields tell which
        // comparison was really used.
        QCOMPARE(m.mcNodeinfo.Item(QString("N1")).jMode, mode);
        QCOMPARE(m.mcNodeinfo.Item(QString("N1")).jQMode, questionnaire);
        QCOMPARE(Engine::shownComparison(m).mode, own.mode);
        QCOMPARE(Engine::shownComparison(m).questionnaireMode, own.questionnaireMode);
    }

    void writeAndReadJudgmentCollections() {
        Opened o(sampleModel());
        ModelContext &m = o.m();
        m.mPromptAssumeOK = true;
        // The test writes the same number back, so it reads what the sample holds instead of
        // assuming a value.
        const double stored = m.mcJudgments.Item(QString("N1N2N3")).j;
        m.mJdgChanged = false;
        m.changes().setUnsavedByHand(false);
        Automation::cJudgments same;
        same.Add("N1", "N2", "N3", float(stored), "0", "", false);
        // Add takes a float, which cannot hold a number such as 1/3 as closely as the stored
        // double. The exact value is put back here; the rounded one would differ from the stored
        // one and count as an edit.
        same.Item(QVariant(1))->j = stored;
        same.Add("N1", "N2", "N9", 0.0f, "0", "", false);   // missing and not stored: nothing
        o.s->setModelWriteJudgments(same);
        QVERIFY(!m.mEditsNotInWorkingCopy && !m.mJdgChanged);
        QVERIFY(!m.mcJudgments.Exists("N1N2N9"));
        Automation::cJudgments reversed;
        reversed.Add("N1", "N4", "N2", 4.0f, "0", "", false);   // N4 over N2 by 4
        o.s->setModelWriteJudgments(reversed);
        // The reversed pair is stored under the model's key, N1N2N4, with the reciprocal: 1/4. No
        // record under N4 before N2 is needed to read it back.
        QCOMPARE(m.mcJudgments.Item(QString("N1N2N4")).j, 0.25);
        QVERIFY(m.mcJudgments.Item(QString("N1N2N4")).Changed && m.mEditsNotInWorkingCopy && m.mJdgChanged);

        // Display order N3, N4, N2: each pair with its earlier element first.
        o.s->MovePlexAsNextSibling(o.node("N2"), o.node("N4"));
        o.select("N1");
        // Read only after the move and the selection above: the pairs follow the order on display,
        // N3, N4, N2, and not the numbers of the nodes.
        const Automation::cJudgments c = o.s->ModelClusterJudgments("N1");
        QCOMPARE(c.Count(), 3);
        const Judgment &first = *c.Item(QVariant(1)), &second = *c.Item(QVariant(2)), &third = *c.Item(QVariant(3));
        QCOMPARE(first.N1 + first.N2, QString("N3N4"));
        QCOMPARE(second.N1 + second.N2, QString("N3N2"));
        // The record is turned to N3 over N2 for display, but its key stays the model's. A host
        // can therefore find a pair by key whatever the order on screen.
        QCOMPARE(c.KeyAt(2), QString("N1N2N3"));
        // The reciprocal passes through single precision on its way to the host. The expected
        // value is rounded in the same way, or the two would differ in the last digits.
        QCOMPARE(second.j, double(float(1.0 / stored)));
        QCOMPARE(third.N1 + third.N2, QString("N4N2"));
        // Stored as 0.25 for N2 over N4 and handed out for N4 over N2, so it is 4 again, the
        // number the host wrote.
        QCOMPARE(third.j, 4.0);
        o.select("N8");   // a covering objective: its alternatives' judgments, keyed N1 & N2
        const Automation::cJudgments alts = o.s->ModelClusterJudgments("N8");
        // Five alternatives compared in pairs: 5 x 4 / 2 = 10.
        QCOMPARE(alts.Count(), 10);
        QVERIFY(alts.Item(QVariant("A1A2")) && !alts.Item(QVariant("A1A2"))->Changed);

        const Automation::cJudgments copies = o.s->ModelJudgments();
        QCOMPARE(copies.Count(), m.mcJudgments.Count());
        copies.Item(QString("N1N2N4"));
        // The change to this collection must not reach the model, where the judgment is still 0.25
        // on the next lines.
        Automation::cJudgments detached = copies;
        detached.Item(QVariant("N1N2N4"))->j = 7;
        QCOMPARE(m.mcJudgments.Item(QString("N1N2N4")).j, 0.25);
        QVERIFY(!o.s->ClusterCanCalculate());   // the tree view shows no indicator
    }

    // ---- identifiers the model lacks ---------------------------------------------
    // A host that names a node, alternative, intensity or participant the
    // model lacks gets an error that names it, and neither the model's memory
    // nor its file changes: no record waits for the next save, no row is
    // written at once. A collection of judgments passes such a record over.
    void absentIdentifiersChangeNothing_data() {
        // The rows carry the index of a case rather than the case, since the type of a test column
        // has to be known to Qt's meta-type system.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("named");   // "" for a member that passes the record over
        for (int i = 0; i < int(absentIdCases().size()); ++i)
            QTest::newRow(absentIdCases()[std::size_t(i)].name) << i << QString::fromLatin1(absentIdCases()[std::size_t(i)].named);
    }
    void absentIdentifiersChangeNothing() {
        QFETCH(int, index);
        QFETCH(QString, named);
        Opened o(sampleModel());
        ModelContext &m = o.m();
        m.mPromptAssumeOK = true;
        const QString file = m.mAppFilename;
        // A picture of memory in short: how many records the collections hold, the next intensity
        // number, the marks for a save, the active participants, and the note of N2, which the
        // cases with an absent participant try to write.
        const auto state = [&] {
            return QStringList{QString::number(m.mcJudgments.Count()),       QString::number(m.mcAltsData.Count()),
                               QString::number(m.mcAltsValues.Count()),      QString::number(m.mcLLcritFormulas.Count()),
                               QString::number(m.mcLLcritIntensities.Count()), QString::number(m.mcIntensities.Count()),
                               QString::number(m.mcNodeinfo.Count()),         QString::number(m.mNextIntensID),
                               QString::number(m.mEditsNotInWorkingCopy),                  QString::number(m.mJdgChanged),
                               QString::number(m.mLLcritFormulasChanged),     m.mPeopleActive,
                               m.mcNodeinfo.Item(QString("N2")).Note};
        };
        // Covers both places a write could land: the model's file on disk by its hash, and the
        // rows behind the open connection. The rows are sorted, so the order in which they are
        // read makes no difference.
        const auto fileState = [&] {
            QFile f(file);
            f.open(QIODevice::ReadOnly);
            QStringList rows = QvTest::everyRow(o.cn());
            rows.sort();
            return QStringList{QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex())} + rows;
        };
        // Both pictures are taken after opening and before the call, so what opening the model
        // itself writes is not counted.
        const QStringList before = state(), fileBefore = fileState();
        // Stays empty when the call raises nothing. For a case that names an identifier this fails
        // the test below, so a silent refusal does not pass.
        QString said;
        try {
            absentIdCases()[std::size_t(index)].call(*o.s);
        } catch (const QvError &e) {
            said = e.message();
        }
        // The quotes belong to the search. "N9" within "N99" would not do, and the identifier of
        // 10,000 characters is expected in its shortened form, ending in three dots.
        if (named.isEmpty()) QVERIFY2(said.isEmpty(), qPrintable(said));
        else QVERIFY2(said.contains(QLatin1Char('"') + named + QLatin1Char('"')), qPrintable(said));
        QCOMPARE(state(), before);
        QCOMPARE(fileState(), fileBefore);
    }

    // An identifier in other case names the model's element: what is stored
    // carries the model's spelling, never a second key beside it.
    void keysInOtherCaseAreTheModels_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(otherCaseCases().size()); ++i) QTest::newRow(otherCaseCases()[std::size_t(i)].name) << i;
    }
    void keysInOtherCaseAreTheModels() {
        QFETCH(int, index);
        const OtherCaseCase &c = otherCaseCases()[std::size_t(index)];
        Opened o(sampleModel());
        o.m().mPromptAssumeOK = true;
        o.s->setInvisible(true);
        // The call comes first, and its check then looks at what was stored. Cases that expect an
        // error catch it themselves, so an error arriving here fails the row.
        c.call(*o.s);
        const QString failed = c.check(o);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }

    // An objective the data grid lacks moves nothing: the column after the
    // last objective is a real column, where a host's next write would land.
    void absentCoveringObjectiveKeepsTheColumn() {
        Opened o(sampleModel());
        o.s->setInvisible(true);
        o.s->setModelCurrentDataCoveringObjective("N4");   // the last objective
        // The column number is noted as well as the objective, since the grid could move to a
        // column that belongs to no objective.
        const int col = WindowParts::flxData(o.window())->Col();
        // Three ways to be absent from the grid: a node the model lacks, one it has that is not a
        // covering objective, and an empty name, for which the message must hold two quotes side
        // by side.
        for (const char *absent : {"N99", "N1", ""}) {
            // Declared inside the loop, so each of the three has to raise an error of its own; a
            // message from the round before cannot stand in for it.
            QString said;
            try {
                o.s->setModelCurrentDataCoveringObjective(absent);
            } catch (const QvError &e) {
                said = e.message();
            }
            QVERIFY2(said.contains(QLatin1Char('"') + QLatin1String(absent) + QLatin1Char('"')), qPrintable(said));
            QCOMPARE(WindowParts::flxData(o.window())->Col(), col);
            QCOMPARE(o.s->ModelCurrentDataCoveringObjective(), QString("N4"));
        }
    }

    // A refused identifier is never taken into memory, so the session's other
    // edits still reach the file.
    void refusedIntensityLeavesTheSessionSavable() {
        Opened o(sampleModel());
        QVERIFY(errorOf([&] { setIntensity(*o.s, QString(10000, QLatin1Char('x')), QString()); }) != 0);
        // An edit that has nothing to do with the refused intensity. It must be saved by the next
        // line and be readable from the file, which shows that nothing of the refusal got in the
        // way.
        QvTest::setGoalName(o.m(), "Kept edit");
        o.m().subFileSave();
        QVERIFY(!o.m().mEditsNotInWorkingCopy);
        QCOMPARE(QvTest::goalNameIn(o.m().mAppFilename), QString("Kept edit"));
    }

    // ---- judgments through the clipboard -------------------------------------------
    void judgmentListsCopiedAndPasted() {
        Opened o(sampleModel());
        frmMain &w = o.window();
        o.select("N1");
        QStringList texts;
        o.s->AssessCopyJudgmentsToCollection(texts);
        // One text for each pair of the goal's three children. A minus sign means that the second
        // element of the pair is preferred, so "-2.0" stands for 1/2.
        QCOMPARE(texts, (QStringList{"2.0", "-2.0", "-3.0"}));
        // Five texts for three pairs. The refusal comes as the returned message and not as an
        // error; an empty result, as in the next call, means the list was taken.
        QCOMPARE(o.s->AssessPasteJudgmentsFromCollection({"1", "2", "3", "4", "5"}),
                 QString("The current node has 3 children and requires 3 judgment(s)"));
        QGuiApplication::clipboard()->setText("kept");
        QCOMPARE(o.s->AssessPasteJudgmentsFromCollection({"0.25", "abc", "3"}), QString());
        // The pasting goes by way of the clipboard: the text put there before is replaced by the
        // list, joined with tabs.
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("0.25\tabc\t3"));
        FlexGrid *g = WindowParts::judgmentFlex(w);
        // 0.25 shows as 4.0 in the grid, without a sign. The text that is no number leaves its
        // cell blank, and the third one lands in its own place all the same.
        QCOMPARE(g->TextMatrix(1, 2), QString("4.0"));
        QCOMPARE(g->TextMatrix(1, 3), QString());
        QCOMPARE(g->TextMatrix(2, 3), QString("3.0"));
        texts.clear();
        o.s->AssessCopyJudgmentsToCollection(texts);
        // Copied again, the 0.25 comes out as "-4.0" and the blank cell as an empty text, so the
        // list still has one place for each pair.
        QCOMPARE(texts, (QStringList{"-4.0", "", "3.0"}));
    }

    // ---- modes, inconsistency and the eigenvector -----------------------------------
    void judgmentModes() {
        Opened o(sampleModel());
        frmMain &w = o.window();
        o.select("N2");
        // The mode of the current node is taken in lower case too and stored as "V". The window
        // follows by turning to the tab of that mode.
        o.s->setModelCurrentNodeJudgmentType("v");
        QCOMPARE(o.s->ModelCurrentNodeJudgmentType(), QString("V"));
        QCOMPARE(WindowParts::Tab1(w)->CurrTab(), 2);
        // Neither text changes the mode. They are passed over in silence, so the earlier "V" is
        // still there.
        for (const char *ignored : {"Q", ""}) {
            o.s->setModelCurrentNodeJudgmentType(ignored);
            QCOMPARE(o.s->ModelCurrentNodeJudgmentType(), QString("V"));
        }
        // Setting by node is stricter than setting for the current one: the lower-case "v" is not
        // taken and N3 keeps "N". The "G" further down is.
        o.s->setModelNodeJudgmentType("N3", "v");
        QCOMPARE(o.s->ModelNodeJudgmentType("N3"), QString("N"));
        // N3 is not the current node, so a change of its mode has to leave the window on the tab
        // it shows.
        const int tab = WindowParts::Tab1(w)->CurrTab();
        o.s->setModelNodeJudgmentType("N3", "G");
        QCOMPARE(o.s->ModelNodeJudgmentType("N3"), QString("G"));
        QCOMPARE(WindowParts::Tab1(w)->CurrTab(), tab);
        // Asking about an unknown node gives an empty text; setting its mode is an error.
        QCOMPARE(o.s->ModelNodeJudgmentType("N99"), QString());
        QVERIFY(errorOf([&] { o.s->setModelNodeJudgmentType("N99", "G"); }) != 0);
    }

    void inconsistencies() {
        Opened o(sampleModel());
        // The active participants are held as a query. It names 3 before 2 but sorts by PID, so
        // the results have to come in the order of the rows, 2 and then 3.
        o.m().mPeopleActive = "SELECT * FROM People WHERE PID IN (3, 2) ORDER BY PID";
        // The inconsistencies are worked out for other participants than the one shown, so the
        // test notes who that is and checks that the session is back on it afterwards.
        const QVariant pid = o.s->ModelPID();
        const auto incon = o.s->ModelActiveParticipantsOverallIncon();
        QStringList order;
        for (const Automation::ObjOfElements &e : incon) order << e.E1.toString();
        QCOMPARE(order, (QStringList{"2", "3"}));
        QCOMPARE(o.s->ModelPID(), pid);
        QCOMPARE(o.m().mPID, 0.0f);
        QVERIFY(errorOf([&] { o.s->ModelActiveParticipantsInconsistencies("N99"); }) != 0);
        QCOMPARE(o.s->ModelActiveParticipantsInconsistencies("N1").Count(), 2);
        // A query that finds nobody gives an empty collection, not an error.
        o.m().mPeopleActive = "SELECT * FROM People WHERE PID < 0";
        QCOMPARE(o.s->ModelActiveParticipantsOverallIncon().Count(), 0);
    }

    void rightEigenvector() {
        Opened o(goalOnlyModel());
        // Four by four for an order of three, because the routine counts from 1 and leaves row and
        // column 0 unused. Only the part above the diagonal is filled in.
        std::vector<std::vector<float>> M(4, std::vector<float>(4, 0.0f));
        // The three judgments agree with each other: 2 x 2 = 4. The largest eigenvalue is then the
        // order itself, 3, and the priorities stand as 4 : 2 : 1, that is 4/7, 2/7 and 1/7.
        M[1][2] = 2;
        M[1][3] = 4;
        M[2][3] = 2;
        std::vector<float> v(4, 0.0f);
        float lambda = 0;
        // Starts at a value that is no count, so the 0 checked below must have been written by the
        // call.
        qint32 missing = -1;
        QCOMPARE(o.s->CalcRightEigen(3, M, lambda, v, missing), QString());
        QVERIFY(qAbs(lambda - 3.0f) < 1e-4f);
        QVERIFY(qAbs(v[1] - 4.0f / 7) < 1e-5f && qAbs(v[2] - 2.0f / 7) < 1e-5f && qAbs(v[3] - 1.0f / 7) < 1e-5f);
        QCOMPARE(missing, 0);
        // A zero above the diagonal means a judgment not made, and one such gap is counted.
        M[1][3] = 0;
        o.s->CalcRightEigen(3, M, lambda, v, missing);
        QCOMPARE(missing, 1);
        // Three elements are too few for an order of three, as index 3 is needed. The call must
        // fail before it writes: the count stays -1 and the vector keeps its 0.5s.
        std::vector<float> small(3, 0.5f);
        missing = -1;
        QCOMPARE(errorOf([&] { o.s->CalcRightEigen(3, M, lambda, small, missing); }), 9);
        QCOMPARE(missing, -1);
        QCOMPARE(small, std::vector<float>(3, 0.5f));
    }

    // ---- documents ----------------------------------------------------------------
    void documentsWrappedAndEscaped() {
        Opened o(sampleModel());
        frmMain &w = o.window();
        const QString templ = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 MS Sans "
                              "Serif;}}\r\n\\viewkind4\\uc1\\pard\\b\\f0\\fs24 abc\r\n\\par }\r\n";
        QString text = "abc";
        // Pretends that the document pane has N2 loaded. Storing a new document for N2 has to
        // clear this, or the pane would go on showing the old text.
        WindowCalls::mInfoDocLoaded(w) = "N2";
        o.s->InsertInfoDoc("N2", text);
        // InsertInfoDoc changes its argument: the host's plain "abc" comes back as the wrapped
        // document, the same text that is stored.
        QCOMPARE(text, templ);
        QVERIFY(WindowCalls::mInfoDocLoaded(w).isEmpty());
        QCOMPARE(o.cn().Scalar("SELECT INFODOC FROM Documents WHERE NID = 'N2'").toString(), templ);
        QString again = "second";
        o.s->InsertInfoDoc("N2", again);
        // The second document for N2 replaces the first, so there is still one row.
        QCOMPARE(o.cn().Scalar("SELECT COUNT(*) FROM Documents WHERE NID = 'N2'").toInt(), 1);
        QVERIFY(Documents::modificationTime(o.cn().Scalar("SELECT MODIFIED FROM Documents WHERE NID = 'N2'")).isValid());

        // Special characters survive: what the reader shows is what was given.
        QString special = "C:\\path {x} caf\u00e9 \u2211\nnext";
        o.s->InsertInfoDoc("N3", special);
        // Wraps a single letter and cuts that letter off again, which leaves just what the
        // wrapping adds to the plain text. The comparison then does not depend on the exact
        // ending.
        const QString ending = RichText::plainText(Session::wrappedDocument("x")).mid(1);   // what the wrapping adds
        QCOMPARE(o.s->ModelInfoDoc("N3").Text, QString("C:\\path {x} caf\u00e9 \u2211\nnext") + ending);

        // The record's text: rich text as given, anything else wrapped.
        QVInfoDocument d;
        d.RichText = "plain";
        o.s->setModelInfoDoc("N4", d);
        QCOMPARE(o.s->ModelInfoDoc("N4").RichText, Session::wrappedDocument("plain"));
        d.RichText = "{\\rtf1\\ansi given}";
        o.s->setModelInfoDoc("N4", d);
        QCOMPARE(o.s->ModelInfoDoc("N4").RichText, d.RichText);
        QCOMPARE(o.s->ModelInfoDoc("N4").Text, QString("given"));

        // An element without a document gives a blank record and no error, so a host has to look
        // at its fields to tell.
        const QVInfoDocument none = o.s->ModelInfoDoc("N7");
        QVERIFY(none.NodeID.isEmpty() && none.RichText.isEmpty() && none.Text.isEmpty() && none.Modified.isNull());
        // A key that names no element is refused and writes nothing.
        QString lost = "x";
        QCOMPARE(errorOf([&] { o.s->InsertInfoDoc("N99", lost); }), 5);
        QCOMPARE(o.cn().Scalar("SELECT COUNT(*) FROM Documents WHERE NID = 'N99'").toInt(), 0);
        o.s->InfoDocChangeRichText("N7", "{\\rtf1 x}");   // no row: nothing written
        QCOMPARE(o.cn().Scalar("SELECT COUNT(*) FROM Documents WHERE NID = 'N7'").toInt(), 0);
    }

    // The window's document pane shows what the host writes of the element it
    // shows once the events run; another element's document leaves it alone.
    void documentPaneFollowsTheHost() {
        Opened o(sampleModel());
        frmMain &w = o.window();
        o.s->MoveToNodeID("N3");
        // Lets the pane finish showing N3 before anything is written. Without this the later check
        // could not tell the host's text from the move.
        QCoreApplication::processEvents();
        QTextEdit *pane = WindowCalls::rtTVDoc(w);
        // Both documents are stored before the events run. N4's comes second, so it would be the
        // one on show if the pane simply took the latest.
        o.s->StoreInfoDoc("N3", "{\\rtf1 Written by the host\\par}");
        o.s->StoreInfoDoc("N4", "{\\rtf1 Elsewhere\\par}");
        QVERIFY(pane->toPlainText() != QStringLiteral("Written by the host"));
        QCoreApplication::processEvents();
        QCOMPARE(pane->toPlainText(), QStringLiteral("Written by the host"));
        o.s->InfoDocChangeRichText("N3", "{\\rtf1 Changed\\par}");
        QCoreApplication::processEvents();
        QCOMPARE(pane->toPlainText(), QStringLiteral("Changed"));
    }

    void fontSizesChangeWholeCodesOnly() {
        Opened o(sampleModel());
        frmMain &w = o.window();
        // \fs gives the size in half points, so 24 is 12 points. The text holds the traps: a
        // longer number that starts with the same digits, a code ended by a letter, an escaped
        // backslash followed by typed characters, and another size.
        o.cn().Execute("INSERT INTO Documents (NID, INFODOC, MODIFIED) VALUES ('N5', ?, NULL)",
                       {QString("{\\rtf1\\fs24 a\\fs240 b\\fs24x \\\\fs24 typed\\fs36 c}")});
        // From 12 to 10 points turns \fs24 into \fs20 in the two places where it is a whole code.
        // \fs240, the typed text after the double backslash, and \fs36 stay.
        o.s->InfoDocChangeFontSize("N5", 12, 10);
        QCOMPARE(o.cn().Scalar("SELECT INFODOC FROM Documents WHERE NID = 'N5'").toString(),
                 QString("{\\rtf1\\fs20 a\\fs240 b\\fs20x \\\\fs24 typed\\fs36 c}"));
        QVERIFY(!o.cn().Scalar("SELECT MODIFIED FROM Documents WHERE NID = 'N5'").isNull());
        o.s->InfoDocChangeFontSize("N5", 18, 60);   // beyond two digits
        QVERIFY(o.cn().Scalar("SELECT INFODOC FROM Documents WHERE NID = 'N5'").toString().contains("\\fs120 c"));
        WindowCalls::mInfoDocLoaded(w) = "N5";
        // The same size before and after is no change, so the pane's document must stay marked as
        // loaded.
        o.s->InfoDocChangeFontSize("N5", 10, 10);
        QCOMPARE(WindowCalls::mInfoDocLoaded(w), QString("N5"));
        QCOMPARE(errorOf([&] { o.s->InfoDocChangeFontSize("N5", "big", 10); }), 13);
    }

    void clipboardDocumentsAndNotes() {
        Opened o(sampleModel());
        ModelContext &m = o.m();
        // The clipboard takes over the object with setMimeData, so it is not deleted here. It
        // offers the text in two forms, and the document stored must be the rich one.
        auto *md = new QMimeData;
        md->setData("text/rtf", "{\\rtf1\\ansi pasted}");
        md->setText("pasted");
        QGuiApplication::clipboard()->setMimeData(md);
        o.s->InsertInfoDocFromClipboard("A1");
        QCOMPARE(o.s->ModelInfoDoc("A1").RichText, QString("{\\rtf1\\ansi pasted}"));
        // Only plain text now, so the notes below are expected wrapped. The braces are there
        // because they have a meaning in rich text and need escaping.
        QGuiApplication::clipboard()->setText("a {plain} note");
        const QString wrapped = Session::wrappedDocument("a {plain} note");

        // The participant shown: in memory only, marked for the save.
        const QVariant dbNote = o.cn().Scalar("SELECT Note FROM NodeInfo WHERE PID = 0 AND NID = 'N2'");
        m.changes().setUnsavedByHand(false);
        o.s->InsertNoteForTreeviewNodeFromClipboard("0", "N2");
        QCOMPARE(m.mcNodeinfo.Item(QString("N2")).Note, wrapped);
        QVERIFY(m.mcNodeinfo.Item(QString("N2")).Changed && m.mEditsNotInWorkingCopy);
        // The row still has its old note: for the participant shown the table is written by the
        // save, not by this call.
        QCOMPARE(o.cn().Scalar("SELECT Note FROM NodeInfo WHERE PID = 0 AND NID = 'N2'"), dbNote);

        // Another participant: that row alone, memory untouched.
        const QString memory = m.mcNodeinfo.Item(QString("N3")).Note;
        o.s->InsertNoteForTreeviewNodeFromClipboard("2", "N3");
        QCOMPARE(o.cn().Scalar("SELECT Note FROM NodeInfo WHERE PID = 2 AND NID = 'N3'").toString(), wrapped);
        // Participant 3 has a row for the same node. Checking it shows that the write was limited
        // by PID as well as by NID.
        QVERIFY(o.cn().Scalar("SELECT Note FROM NodeInfo WHERE PID = 3 AND NID = 'N3'").toString() != wrapped);
        QCOMPARE(m.mcNodeinfo.Item(QString("N3")).Note, memory);
        o.s->InsertNoteForAlternativeFromClipboard("2", "A2");
        // An alternative's own note is kept in its record under the goal, hence WRT = 'N1'.
        QCOMPARE(o.cn().Scalar("SELECT Note FROM AltsPrty WHERE PID = 2 AND AID = 'A2' AND WRT = 'N1'").toString(),
                 wrapped);
        // Nobody's row: refused, nothing written.
        QVERIFY(errorOf([&] { o.s->InsertNoteForTreeviewNodeFromClipboard("42", "N3"); }) != 0);

        QCOMPARE(errorOf([&] { o.s->InsertNoteForTreeViewNode("N99", "x"); }), 5);
        o.s->InsertNoteForTreeViewNode("N4", "typed");
        // Text given directly is stored as it stands; of the two ways to insert a note used here,
        // only the one from the clipboard wraps it.
        QCOMPARE(m.mcNodeinfo.Item(QString("N4")).Note, QString("typed"));
    }
};

QV_TEST_MAIN(tst_ObjectModelWindow)
} // namespace tests_objectmodelwindow
#include "tst_objectmodelwindow.moc"
