// What a host session may write: a participant's session changes only what
// the participant's menus let him change (his own judgments, data and notes
// in the instance shown), and every other writing member is refused before
// anything changes, the file byte for byte and row for row as it was and the
// session's own edits kept; the facilitator's session and a participant's
// own writes go through.
#include "ModelFixture.h"
#include "QvTest.h"
#include "WindowFixture.h"
#include "automation/Application.h"
#include "automation/ObjectModel.h"
#include "automation/Session.h"
#include "common/Globals.h"
#include "shell/WindowParts.h"
#include "model/ModelContext.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/tree/TreeControl.h"

#include <QClipboard>
#include <QGuiApplication>
#include <functional>
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"

namespace tests_hostwrites {

namespace {

// The test's session ends without what was written into its working copy:
// the closing asks for it, and is told No.
void leavingUnsaved(QvTest::Prompts &p) {
    // Only lines up the answers on p; the questions come later, from EndSession. The caller must
    // therefore have p in place before it ends the session and keep it until the ending is over.
    p->expectMessage(Prompt::vbNo, QStringLiteral("Save changes"));
    p->expectMessage(Prompt::vbYes, QString());   // the participant's "abandon", the facilitator's "quit without saving"
}


// The sample model (goal N1 over N2 (N5, N6), N3 (N7, N8) and N4; A1 to A5;
// I1 to I4; participants 0 to 3), its facilitator's instance guarded by a
// password, so that a participant's session cannot take the facilitator's part.
QString guardedSample() {
    // Works on a copy of the sample, so the changes below stay out of other tests. The connection
    // is a local and is gone by the time the caller opens a session on the returned path.
    const QString file = QvTest::sampleCopy(QStringLiteral("Guarded.ahp"));
    db::Connection cn(db::Connection::fileConnectionString(file));
    cn.Open();
    // The password goes in scrambled, through fcnScramblePassword, and is bound as a parameter
    // instead of being spliced into the SQL.
    cn.Execute(QStringLiteral("UPDATE People SET Password = ? WHERE PID = 0"), {Globals::fcnScramblePassword("BOSS")});
    // The doubled quote is SQL's way to write one apostrophe inside a literal. The row belongs to
    // participant 3 and node N2, the same pair that the refused StoreNodeNote case aims at, so an
    // overwritten note would show in the comparison of rows.
    cn.Execute(QStringLiteral("UPDATE NodeInfo SET Note = 'Sam''s note' WHERE PID = 3 AND NID = 'N2'"));
    return file;
}

// A hidden session of the sample, opened as participant 2 or as the facilitator.
struct Host {
    // Declared before s on purpose: members are destroyed in reverse order, so the application
    // outlives the session pointer.
    Application app;
    SessionPtr s;
    // The path of the model copy this host opened. The refusal test hashes it, and reader() falls
    // back to it when the session has no open connection.
    QString file;
    // A failed opening is not reported from here. The test must ask ok() first and only then use
    // m().
    explicit Host(bool facilitator) {
        if (facilitator) {
            file = QvTest::sampleCopy(QStringLiteral("Open.ahp"));
            s = QvTest::openAsFacilitator(app, file);
            if (s) s->setInvisible(true);
        } else {
            // The participant's session is put together step by step instead of through
            // openAsFacilitator, because the identity has to be set between creating the session
            // and opening the model.
            file = guardedSample();
            s = app.CreateSession();
            s->setHideSplashScreen(true);
            s->setInvisible(true);
            // Set before the model is opened, so that the opening already runs as participant 2.
            // The refusal test confirms the result through mPID and mFacilitator.
            s->setModelPID(2);
            app.OpenSessionWithExistingModel(s, file);
        }
    }
    ~Host() {
        // A session that never got a main form, or no longer has one, is left alone: there is no
        // window to close and no question to answer.
        if (s && s->FormMain()) {
            s->setNotSavedFlag(false);
            // The answers are registered inside the destructor, after the test body has dropped
            // its own Prompts, and they last until EndSession returns.
            QvTest::Prompts leave;
            leavingUnsaved(leave);
            app.EndSession(s);
        }
    }
    // The null test comes first, so a session that could not be created gives false instead of a
    // crash. An empty model name counts as not opened.
    bool ok() const { return s && !s->ModelName().isEmpty(); }
    // Has no checks of its own: it needs a session with a main form and a model, which is why the
    // tests verify ok() before they call it.
    ModelContext &m() const { return *modelOf(s->FormMain()); }
    // A connection of the test's own to the model as the session holds it (its working copy): a host's write
    // reaches the file with the next save.
    std::unique_ptr<db::Connection> reader() const {
        // Each link is tested in turn, from session to form to connection, before a second
        // connection is opened from the session's own. What the session has written to its working
        // copy is thus visible to the test before any save reaches the file.
        if (s && s->FormMain() && modelOf(s->FormMain())->mAdoCn && modelOf(s->FormMain())->mAdoCn->isOpen())
            return modelOf(s->FormMain())->mAdoCn->openSecond();
        // With no session connection to start from, the file itself is opened. Either way the
        // caller owns the result; written as *h.reader(), the connection lives to the end of that
        // full expression and is then closed.
        auto cn = std::make_unique<db::Connection>(db::Connection::fileConnectionString(file));
        cn->setHoldsLock(false);
        cn->Open();
        return cn;
    }
};

// Fills in the id alone and leaves the other fields at their defaults. The cases use it to say
// which node they mean, not to describe one.
QVnode node(const char *nid) {
    QVnode n;
    n.NID = QString::fromLatin1(nid);
    return n;
}

// The node's judgments and its column's data frozen, as the facilitator's freeze command leaves them.
void freeze(Session &s, const char *nid) { modelOf(s.FormMain())->store().mcNodeDefs.Item(QString::fromLatin1(nid)).ProtectedJudgments = true; }

// participants({3}) gives a collection with one entry: the number 3, a null string and the text
// "3". An empty list gives an empty collection.
cParticipants participants(std::initializer_list<int> pids) {
    cParticipants out;
    for (const int pid : pids) out.Add(pid, QString(), QString::number(pid));
    return out;
}

// One writing member called from participant 2's session. member: the name
// the refusal must give; combined: the instance shown is marked combined
// first (the participant's own members are refused there too).
struct WriteCase {
    // The label of the test row. Several rows may call the same member, so the label can add a
    // detail after the name, as in "StoreNodeNote, another's".
    const char *row;
    // Not always the member that is called: the MakeDataFormula rows expect
    // "AddOrChangeDataFormula" in the message, and the data grid cell rows expect "QVdgCell.Data".
    const char *member;
    bool combined;
    // Runs against a session opened for this row alone, so a case may freeze a node or leave other
    // state behind without touching the next row.
    std::function<void(Session &)> call;
};

// The table is built once, by a lambda called on the spot, and does not change afterwards. The
// data function and the test function can therefore both use a plain index: row i is case i in
// both.
const std::vector<WriteCase> &refusedWrites() {
    static const std::vector<WriteCase> cases = [] {
        // The lambdas below capture this text by value. They stay in the static table long after
        // this builder has returned, so a captured reference would dangle.
        const QString rtf = QStringLiteral("{\\rtf1 written}");
        std::vector<WriteCase> c{
            // The hierarchy.
            {"CopyPlexAsChild", "CopyPlexAsChild", false, [](Session &s) { s.CopyPlexAsChild(node("N5"), node("N3")); }},
            {"CopyNodeDescendants", "CopyNodeDescendants", false, [](Session &s) { s.CopyNodeDescendants(node("N2"), node("N3")); }},
            {"MovePlexAsChild", "MovePlexAsChild", false, [](Session &s) { s.MovePlexAsChild(node("N5"), node("N3")); }},
            {"MovePlexAsNextSibling", "MovePlexAsNextSibling", false, [](Session &s) { s.MovePlexAsNextSibling(node("N5"), node("N7")); }},
            {"DeleteNodeAndDescendants", "DeleteNodeAndDescendants", false, [](Session &s) { s.DeleteNodeAndDescendants(node("N5")); }},
            {"SortClusterByPriority", "SortClusterByPriority", false,
             [](Session &s) { s.SortClusterByPriority(TreeViews::mtv(*modelOf(s.FormMain()))->Nodes("N1")); }},
            {"SortAndRearrangeItems", "SortAndRearrangeItems", false,
             [](Session &s) {
                 // Entry 0 of both vectors is a filler and the real items start at 1: N2 goes with
                 // 0.2 and N3 with 0.8. The later node has the larger number, so the order asked
                 // for differs from the present one.
                 std::vector<double> p{0, 0.2, 0.8};
                 std::vector<QString> keys{QString(), "N2", "N3"};
                 s.SortAndRearrangeItems(p, keys);
             }},
            {"ModelNodeName", "ModelNodeName", false, [](Session &s) { s.setModelNodeName(node("N2"), "Renamed"); }},
            {"ModelNodeEnforceMode", "ModelNodeEnforceMode", false, [](Session &s) { s.setModelNodeEnforceMode(node("N2"), true); }},
            {"AddChildrenToCurrentNode", "AddChildrenToCurrentNode", false, [](Session &s) { s.AddChildrenToCurrentNode({"New"}); }},
            {"InsertCollectionOfNodesBelowCurrentNode", "InsertCollectionOfNodesBelowCurrentNode", false,
             [](Session &s) {
                 // All four collections are empty. The refusal has to come from the session's
                 // rights and must not depend on there being something to insert.
                 cNodes plex;
                 cJudgments j;
                 cAltPriorities a;
                 cInfoDocuments d;
                 s.InsertCollectionOfNodesBelowCurrentNode(plex, j, a, d);
             }},
            {"InsertCollectionOfNodesAtCurrentNode", "InsertCollectionOfNodesAtCurrentNode", false,
             [](Session &s) {
                 // Empty collections again, for the same reason as in the case above.
                 cNodes plex;
                 cJudgments j;
                 cAltPriorities a;
                 cInfoDocuments d;
                 s.InsertCollectionOfNodesAtCurrentNode(plex, j, a, d);
             }},
            {"ModelAddTable", "ModelAddTable", false, [](Session &s) { s.ModelAddTable("Extra"); }},
            {"ModelTableAddField", "ModelTableAddField", false, [](Session &s) { s.ModelTableAddField("People", "Extra", "STRING", 10); }},
            {"RevertToOriginal", "RevertToOriginal", false, [](Session &s) { s.RevertToOriginal(); }},
            {"WordDocToHierarchy", "WordDocToHierarchy", false, [](Session &s) { s.WordDocToHierarchy("absent.docx"); }},
            // Documents.
            {"StoreInfoDoc", "StoreInfoDoc", false, [rtf](Session &s) { s.StoreInfoDoc("N1", rtf); }},
            {"InsertInfoDoc", "InsertInfoDoc", false,
             [](Session &s) {
                 QString text = "Plain";
                 s.InsertInfoDoc("N1", text);
             }},
            {"InsertInfoDocFromClipboard", "InsertInfoDocFromClipboard", false, [](Session &s) { s.InsertInfoDocFromClipboard("N1"); }},
            {"InfoDocChangeFontSize", "InfoDocChangeFontSize", false, [](Session &s) { s.InfoDocChangeFontSize("N1", 12, 14); }},
            {"InfoDocChangeRichText", "InfoDocChangeRichText", false, [rtf](Session &s) { s.InfoDocChangeRichText("N1", rtf); }},
            {"ModelInfoDoc", "ModelInfoDoc", false,
             [rtf](Session &s) {
                 QVInfoDocument d;
                 d.RichText = rtf;
                 s.setModelInfoDoc("N1", d);
             }},
            // Alternatives.
            {"AddGlobalAlternative", "AddGlobalAlternative", false,
             [](Session &s) {
                 QString name = "New";
                 s.AddGlobalAlternative(name);
             }},
            {"AddGlobalAlternativeAndMakeActive", "AddGlobalAlternativeAndMakeActive", false,
             [](Session &s) {
                 QString name = "New";
                 s.AddGlobalAlternativeAndMakeActive(name);
             }},
            {"ExtractSelectedAlternatives", "ExtractSelectedAlternatives", false, [](Session &s) { s.ExtractSelectedAlternatives(true); }},
            {"InactivateAllAlternatives", "InactivateAllAlternatives", false, [](Session &s) { s.InactivateAllAlternatives(); }},
            {"ModelAlternativeName", "ModelAlternativeName", false,
             [](Session &s) {
                 // The id alone picks the alternative. The test compares the name of the first
                 // global alternative before and after the call.
                 QVglobalAlt a;
                 a.AID = "A1";
                 s.setModelAlternativeName(a, "Renamed");
             }},
            {"EditCurrentAlternative", "EditCurrentAlternative", false, [](Session &s) { s.EditCurrentAlternative(); }},
            {"InactivateAlternative", "InactivateAlternative", false, [](Session &s) { s.InactivateAlternative(); }},
            {"InsertAlternative", "InsertAlternative", false, [](Session &s) { s.InsertAlternative(); }},
            {"AddAlternativesFromClipboard", "AddAlternativesFromClipboard", false,
             [](Session &s) {
                 // The clipboard is shared by the whole process and is not put back afterwards.
                 // Cases that need a certain text set it themselves; the others, such as
                 // InsertInfoDocFromClipboard, must be refused whatever it holds.
                 QGuiApplication::clipboard()->setText("Pasted one\nPasted two");
                 s.AddAlternativesFromClipboard(true);
             }},
            {"ConvertForLinking", "ConvertForLinking", false, [](Session &s) { s.ConvertForLinking(); }},
            {"SaveParticipantActiveAlternatives, own", "SaveParticipantActiveAlternatives", false,
             [](Session &s) {
                 // The call names participant 2 himself with an empty list. Choosing the active
                 // alternatives is refused even for the participant's own instance.
                 cAltsActive none;
                 s.SaveParticipantActiveAlternatives(2, none);
             }},
            {"WordDocToAlts", "WordDocToAlts", false, [](Session &s) { s.WordDocToAlts("absent.docx"); }},
            // Formulas and intensities.
            {"ModelFormula", "ModelFormula", false,
             [](Session &s) {
                 QVformula f;
                 f.WRT = "N5";
                 f.FType = "DIRECT";
                 s.setModelFormula(f);
             }},
            {"AddOrChangeDataFormula", "AddOrChangeDataFormula", false, [](Session &s) { s.AddOrChangeDataFormula(3, "N5"); }},
            {"MakeDataFormulaRatings", "AddOrChangeDataFormula", false, [](Session &s) { s.MakeDataFormulaRatings("N5"); }},
            {"MakeDataFormulaDecreasingUtilityCurve", "AddOrChangeDataFormula", false,
             [](Session &s) { s.MakeDataFormulaDecreasingUtilityCurve("N5"); }},
            {"MakeDataFormulaIncreasingUtilityCurve", "AddOrChangeDataFormula", false,
             [](Session &s) { s.MakeDataFormulaIncreasingUtilityCurve("N5"); }},
            {"MakeDataFormulaStep", "AddOrChangeDataFormula", false, [](Session &s) { s.MakeDataFormulaStep("N5"); }},
            {"MakeDataFormulaDirect", "AddOrChangeDataFormula", false, [](Session &s) { s.MakeDataFormulaDirect("N5"); }},
            {"MakeDataFormulaNone", "AddOrChangeDataFormula", false, [](Session &s) { s.MakeDataFormulaNone("N5"); }},
            {"ModelIntensity", "ModelIntensity", false,
             [](Session &s) {
                 // With an id this aims at the existing intensity I1, so the number of intensities
                 // would stay the same if the call went through.
                 Intensity i;
                 i.IID = "I1";
                 i.IntensityName = "Renamed";
                 s.setModelIntensity(i);
             }},
            {"ModelIntensity, a new one", "ModelIntensity", false,
             [](Session &s) {
                 // Without an id this asks for a new intensity. If it slipped through, the test's
                 // checks of the intensity count and of mNextIntensID are there to notice, even
                 // with nothing written to a table.
                 Intensity i;
                 i.IntensityName = "New";
                 s.setModelIntensity(i);
             }},
            {"ModelFormulaIntensity, set", "ModelFormulaIntensity", false,
             [](Session &s) {
                 llCritIntensity use;
                 use.WRT = "N5";
                 use.IID = "I1";
                 s.setModelFormulaIntensity("N5", "I1", use);
             }},
            {"ModelFormulaIntensity, a new intensity", "ModelFormulaIntensity", false,
             [](Session &s) { s.ModelFormulaIntensity("N5", QString(), "New"); }},
            {"ModelNewIntensityAndLLCritIntensity", "ModelNewIntensityAndLLCritIntensity", false,
             [](Session &s) { s.ModelNewIntensityAndLLCritIntensity("N5", "New"); }},
            {"NextIntensityID", "NextIntensityID", false, [](Session &s) { s.setNextIntensityID(99); }},
            {"FormulaChanged", "FormulaChanged", false, [](Session &s) { s.setFormulaChanged(true); }},
            {"RecordUtilityCurveChanges", "RecordUtilityCurveChanges", false, [](Session &s) { s.RecordUtilityCurveChanges(); }},
            {"ModelGoRatingsIntensities", "ModelGoRatingsIntensities", false, [](Session &s) { s.ModelGoRatingsIntensities(); }},
            {"ModelGoUtilityCurveSpecification", "ModelGoUtilityCurveSpecification", false,
             [](Session &s) { s.ModelGoUtilityCurveSpecification(); }},
            {"ModelRatingIntensitiesAssess", "ModelRatingIntensitiesAssess", false, [](Session &s) { s.ModelRatingIntensitiesAssess(); }},
            // The participants.
            {"AddPeople", "AddPeople", false, [](Session &s) { s.AddPeople({"Eve"}); }},
            {"AddPeopleAndSetDesignatedFields", "AddPeopleAndSetDesignatedFields", false,
             [](Session &s) { s.AddPeopleAndSetDesignatedFields({"Eve"}, {"Email"}, {"eve@example.org"}); }},
            {"ChangePersonDesignatedFields, the facilitator", "ChangePersonDesignatedFields", false,
             [](Session &s) { s.ChangePersonDesignatedFields(0, {"PersonName"}, {"Renamed"}); }},
            {"ChangePersonDesignatedFields, own", "ChangePersonDesignatedFields", false,
             [](Session &s) { s.ChangePersonDesignatedFields(2, {"Weight"}, {5}); }},
            {"CopyPerson", "CopyPerson", false, [](Session &s) { s.CopyPerson(2, "Copy", true, true); }},
            {"CopyPersonJudgmentOrData, to the facilitator", "CopyPersonJudgmentOrData", false,
             [](Session &s) { s.CopyPersonJudgmentOrData(2, participants({0}), true, true); }},
            {"CopyPersonJudgmentOrData, to another", "CopyPersonJudgmentOrData", false,
             [](Session &s) { s.CopyPersonJudgmentOrData(2, participants({3}), true, true); }},
            {"ModelPeopleColumnRename", "ModelPeopleColumnRename", false, [](Session &s) { s.ModelPeopleColumnRename("Department", "Unit"); }},
            {"ModelParticipantsActive", "ModelParticipantsActive", false, [](Session &s) { s.setModelParticipantsActive({2, 3}); }},
            {"PeopleSelectFromSqlString", "PeopleSelectFromSqlString", false,
             [](Session &s) { s.PeopleSelectFromSqlString("SELECT * FROM People WHERE PID = 2"); }},
            {"PeopleTableLoad", "PeopleTableLoad", false, [](Session &s) { s.PeopleTableLoad(); }},
            {"PeopleTableShow", "PeopleTableShow", false, [](Session &s) { s.PeopleTableShow(); }},
            {"GoPeopleTableView", "GoPeopleTableView", false, [](Session &s) { s.GoPeopleTableView(); }},
            // Another participant's notes.
            {"StoreNodeNote, another's", "StoreNodeNote", false, [rtf](Session &s) { s.StoreNodeNote("3", "N2", rtf); }},
            {"StoreNodeNote, the facilitator's", "StoreNodeNote", false, [rtf](Session &s) { s.StoreNodeNote("0", "N2", rtf); }},
            {"StoreAlternativeNote, another's", "StoreAlternativeNote", false, [rtf](Session &s) { s.StoreAlternativeNote("3", "A1", rtf); }},
            {"InsertNoteForTreeviewNodeFromClipboard, another's", "InsertNoteForTreeviewNodeFromClipboard", false,
             [](Session &s) { s.InsertNoteForTreeviewNodeFromClipboard("3", "N2"); }},
            {"InsertNoteForAlternativeFromClipboard, the facilitator's", "InsertNoteForAlternativeFromClipboard", false,
             [](Session &s) { s.InsertNoteForAlternativeFromClipboard("0", "A1"); }},
        };
        // The instance's own members, with the combined instance shown.
        const std::vector<WriteCase> own{
            {"PostJudgment", "PostJudgment", true, [](Session &s) { s.PostJudgment("N1", "N2", "N3", false, 9); }},
            {"InsertJudgment", "InsertJudgment", true, [](Session &s) { s.InsertJudgment("N1", "N2", "N3", false, 9); }},
            {"ModelWriteJudgments", "ModelWriteJudgments", true,
             [](Session &s) {
                 // The key is the parent's id followed by the two compared ids: N1, N2 and N3 give
                 // "N1N2N3". The test has already stored 7 under that key and looks it up again at
                 // the end, so the 9 offered here would be seen.
                 KeyedCollection<Judgment> j;
                 Judgment r;
                 r.WRT = "N1";
                 r.N1 = "N2";
                 r.N2 = "N3";
                 r.j = 9;
                 j.Add(r, "N1N2N3");
                 s.setModelWriteJudgments(j);
             }},
            {"AssessPasteJudgmentsFromCollection", "AssessPasteJudgmentsFromCollection", true,
             [](Session &s) { s.AssessPasteJudgmentsFromCollection({"9", "9", "9"}); }},
            {"AssessPasteJudgmentsFromClipboard", "AssessPasteJudgmentsFromClipboard", true,
             [](Session &s) {
                 // Three values parted by tabs, as many as there are pairs among the goal's three
                 // children: N2 with N3, N2 with N4 and N3 with N4. The test has selected the goal
                 // beforehand.
                 QGuiApplication::clipboard()->setText("9\t9\t9");
                 s.AssessPasteJudgmentsFromClipboard();
             }},
            {"ModelCurrentNodeJudgmentType", "ModelCurrentNodeJudgmentType", true,
             [](Session &s) { s.setModelCurrentNodeJudgmentType("G"); }},
            {"ModelNodeJudgmentType", "ModelNodeJudgmentType", true, [](Session &s) { s.setModelNodeJudgmentType("N2", "G"); }},
            {"InsertNoteForTreeViewNode", "InsertNoteForTreeViewNode", true, [](Session &s) { s.InsertNoteForTreeViewNode("N2", "mine"); }},
            {"StoreNodeNote, shown", "StoreNodeNote", true, [rtf](Session &s) { s.StoreNodeNote("2", "N2", rtf); }},
            {"StoreAlternativeNote, shown", "StoreAlternativeNote", true, [rtf](Session &s) { s.StoreAlternativeNote("2", "A1", rtf); }},
            {"PostAltValues", "PostAltValues", true,
             [](Session &s) {
                 // The last argument joins the alternative's id and the node's id, A1 and N5
                 // giving "A1N5". Data in the model are looked up in the same form, as
                 // permittedWrites does with "A1N4".
                 Automation::cAltValues v;
                 v.Add("A1", "", "N5", "", 0.5, true, "A1N5");
                 s.PostAltValues(v);
             }},
            {"InsertDataAndNote", "InsertDataAndNote", true, [](Session &s) { s.InsertDataAndNote("A1", "N5", "3", "note"); }},
            {"data grid cell", "QVdgCell.Data", true, [](Session &s) { s.ModelDGCell("A1", "N5").setData("7"); }},
            {"PasteDataGridFromClipboard", "PasteDataGridFromClipboard", true,
             [](Session &s) {
                 QGuiApplication::clipboard()->setText("1\t2");
                 s.PasteDataGridFromClipboard();
             }},
            {"PasteDataFromTabDelimitedFile", "PasteDataFromTabDelimitedFile", true,
             [](Session &s) {
                 // The file does not exist, and that is the point: the session must refuse before
                 // it looks for the file. A complaint about the file instead would lack the words
                 // the test demands.
                 QString name = QvTest::tempPath("absent.txt");
                 s.PasteDataFromTabDelimitedFile(name);
             }},
            {"ExcelDataAndNotesToDataGrid", "ExcelDataAndNotesToDataGrid", true,
             [](Session &s) {
                 // As above, the workbook is absent, so the refusal has to come before any attempt
                 // to open it.
                 QString name = QvTest::tempPath("absent.xlsx");
                 qint32 a = 1, b = 2, c = 3, d = 0;
                 s.ExcelDataAndNotesToDataGrid(name, a, b, c, d);
             }},
        };
        // Copies the cases into the table, since the local vector ends with this builder. These
        // rows come after those of the first list, and the frozen ones follow.
        c.insert(c.end(), own.begin(), own.end());
        // The participant's own instance, where the judgments or the column are frozen.
        const std::vector<WriteCase> frozen{
            {"PostJudgment, frozen", "PostJudgment", false,
             [](Session &s) {
                 // Freezing belongs inside the call, because the test first stores a judgment of
                 // its own on this very pair, which has to succeed. The flag is set in memory
                 // alone and after the rows were read, so it does not upset the comparison of
                 // rows.
                 freeze(s, "N1");
                 s.PostJudgment("N1", "N2", "N3", false, 9);
             }},
            {"InsertJudgment, frozen", "InsertJudgment", false,
             [](Session &s) {
                 freeze(s, "N1");
                 s.InsertJudgment("N1", "N2", "N3", false, 9);
             }},
            {"InsertDataAndNote, frozen", "InsertDataAndNote", false,
             [](Session &s) {
                 // N4 has no children and so takes data for the alternatives directly.
                 // permittedWrites puts "120" into this same cell, A1 under N4, without freezing
                 // and expects success, so the frozen flag is what makes the difference here.
                 freeze(s, "N4");
                 s.InsertDataAndNote("A1", "N4", "99", "x");
             }},
            {"data grid cell, frozen", "QVdgCell.Data", false,
             [](Session &s) {
                 freeze(s, "N4");
                 s.ModelDGCell("A1", "N4").setData("99");
             }},
            {"PostAltValues, frozen", "PostAltValues", false,
             [](Session &s) {
                 // The same cell once more, this time through the collection. The freeze has to
                 // come before PostAltValues, or the write would be an ordinary permitted one.
                 freeze(s, "N4");
                 Automation::cAltValues v;
                 v.Add("A1", "", "N4", "", 0.5, true, "A1N4");
                 s.PostAltValues(v);
             }},
        };
        c.insert(c.end(), frozen.begin(), frozen.end());
        return c;
    }();
    return cases;
}

// One write a session may make, and what must hold afterwards ("" when it does).
struct PermittedCase {
    // The label of the test row, which also says whose session does the writing.
    const char *row;
    // Chooses which kind of Host the row gets; the test compares it with the model's mFacilitator
    // before the write is made.
    bool facilitator;
    std::function<void(Session &)> call;
    // Gets both views of the model: the host for what is held in memory, and a connection for what
    // has reached the working copy's tables. Each case looks where its own write is meant to land.
    std::function<QString(Host &, db::Connection &)> check;
};

// Turns a condition into the form that check returns: expect(true, "x") gives an empty string,
// expect(false, "x") gives "x", which then becomes the failure message.
QString expect(bool ok, const QString &what) { return ok ? QString() : what; }

const std::vector<PermittedCase> &permittedWrites() {
    static const std::vector<PermittedCase> cases{
        {"participant: own note", false, [](Session &s) { s.StoreNodeNote("2", "N2", "{\\rtf1 mine}"); },
         [](Host &h, db::Connection &) {
             // A note on the instance shown is kept in memory until it is written out, so the
             // check reads the collection and the flag for pending edits and leaves the connection
             // unused.
             return expect(h.m().mcNodeinfo.Item(QString("N2")).Note == "{\\rtf1 mine}" && h.m().mEditsNotInWorkingCopy, "the note is not in memory");
         }},
        {"participant: own judgment posted", false, [](Session &s) { s.PostJudgment("N1", "N3", "N2", false, 4); },
         [](Host &, db::Connection &cn) {
             // The call gives the pair as N3, N2 with the value 4, but the row is stored as N2,
             // N3, so the value is turned round: 1 / 4 = 0.25. That fraction is exact in binary,
             // so a plain comparison will do.
             return expect(cn.Scalar("SELECT J FROM Judgments WHERE PID = 2 AND WRT = 'N1' AND N1 = 'N2' AND N2 = 'N3'").toDouble() == 0.25,
                           "participant 2's row was not written");
         }},
        {"participant: own judgment in memory", false, [](Session &s) { s.InsertJudgment("N1", "N2", "N4", false, 6); },
         [](Host &h, db::Connection &) {
             // Here the pair is given in stored order, N2 before N4, so the 6 stays as it is. Find
             // returns a pointer that is tested for null before use, and mJdgChanged shows that
             // the edit was marked as pending.
             const Judgment *j = h.m().mcJudgments.Find("N1N2N4");
             return expect(j && j->j == 6 && h.m().mJdgChanged, "the judgment is not in memory");
         }},
        {"participant: own datum", false, [](Session &s) { s.InsertDataAndNote("A1", "N4", "120", "mine"); },
         [](Host &h, db::Connection &) {
             // The datum is kept as text, so it is compared with "120" and not with a number.
             const AltData *d = h.m().mcAltsData.Find("A1N4");
             return expect(d && d->Data == "120", "the datum is not in memory");
         }},
        {"facilitator: copies judgments to a participant", true,
         [](Session &s) { s.CopyPersonJudgmentOrData(0, participants({3}), true, false); },
         [](Host &, db::Connection &cn) {
             const QString q = "SELECT J FROM Judgments WHERE PID = %1 AND WRT = 'N1' AND N1 = 'N2' AND N2 = 'N3'";
             return expect(cn.Scalar(q.arg(3)) == cn.Scalar(q.arg(0)), "participant 3 lacks the facilitator's judgment");
         }},
        {"facilitator: another participant's note", true, [](Session &s) { s.StoreNodeNote("3", "N2", "{\\rtf1 for Sam}"); },
         [](Host &, db::Connection &cn) {
             // This note belongs to participant 3 and not to the instance the facilitator has
             // open, so it is looked for in the table instead of in the collections in memory.
             return expect(cn.Scalar("SELECT Note FROM NodeInfo WHERE PID = 3 AND NID = 'N2'").toString() == "{\\rtf1 for Sam}",
                           "participant 3's note was not written");
         }},
        {"facilitator: a document", true, [](Session &s) { s.StoreInfoDoc("N2", "{\\rtf1 about N2}"); },
         [](Host &, db::Connection &cn) {
             return expect(cn.Scalar("SELECT INFODOC FROM Documents WHERE NID = 'N2'").toString() == "{\\rtf1 about N2}",
                           "the document was not written");
         }},
        {"facilitator: a participant added", true, [](Session &s) { s.AddPeople({"Eve"}); },
         [](Host &h, db::Connection &) {
             // Asks through the session's own connection. A count of exactly 1 rules out both a
             // participant who was not added and one who was added twice.
             return expect(h.m().mAdoCn->Scalar("SELECT COUNT(*) FROM People WHERE PersonName = 'Eve'").toInt() == 1, "Eve is missing");
         }},
    };
    return cases;
}

} // namespace

// Two table-driven tests, one for what must be refused and one for what must succeed. Each row
// opens its own Host on a fresh copy of the sample, so the rows do not depend on their order.
class tst_HostWrites : public QObject {
    Q_OBJECT
private slots:
    void participantSessionIsRefused_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(refusedWrites().size()); ++i) QTest::newRow(refusedWrites()[std::size_t(i)].row) << i;
    }
    // Opens a participant's session, makes one edit that is allowed, records the state, calls the
    // forbidden member and compares everything again. The set-up has to be finished before the
    // state is recorded, or its own changes would look like the member's.
    void participantSessionIsRefused() {
        QFETCH(int, index);
        const WriteCase &c = refusedWrites()[std::size_t(index)];
        Host h(false);
        QVERIFY(h.ok());
        ModelContext &m = h.m();
        // mPID is a float, and QCOMPARE wants both sides of one type, hence 2.0f.
        QCOMPARE(m.mPID, 2.0f);
        QVERIFY(!m.mFacilitator);
        // Gives ModelPeopleColumnRename a real column to rename, so that its refusal cannot be put
        // down to an unknown name. The column is added to the working copy before the rows are
        // recorded.
        h.reader()->Execute("ALTER TABLE People ADD COLUMN Department TEXT");
        // Some members take no node and work on the current one, such as AddChildrenToCurrentNode
        // and setModelCurrentNodeJudgmentType. Selecting the goal gives them a definite target.
        TreeViews::mtv(m)->setSelectedItem(TreeViews::mtv(m)->Nodes("N1"));
        // An edit of the participant's own, which the refusal must keep.
        h.s->InsertJudgment("N1", "N2", "N3", false, 7);
        // Without a pending edit at this point, the same check after the refusal would prove
        // nothing.
        QVERIFY(m.mEditsNotInWorkingCopy);
        // Has to follow the InsertJudgment above: with the combined instance shown that member is
        // refused too, and there would be no edit to keep.
        if (c.combined) modelOf(h.s->FormMain())->mIsCombinedChecked = true;

        // The hash covers the file on disk, while the rows below come from the session's working
        // copy. A write could reach either one without the other, so both are recorded.
        const QByteArray hash = QvTest::fileHash(h.file);
        const auto rows = QvTest::rowsWithIds(*h.reader());
        // These values and the names below are held in memory. A change made there alone would
        // show neither in the file's hash nor in the rows.
        const int intensities = m.mcIntensities.Count(), next = m.mNextIntensID;
        const QString names = m.mcAltsGlobal.Item(1).AltName + m.mcNodeDefs.Item(QString("N2")).NodeName;
        QString said;
        {
            // Lives in a block of its own, so that it is gone before the Host's destructor
            // registers the answers for closing the session.
            QvTest::Prompts noQuestion;   // a refusal asks nothing
            try {
                // If the member returns without throwing, said stays empty and the first check
                // after this block fails.
                c.call(*h.s);
            } catch (const QvError &e) {
                said = e.message();
            }
            // Stands after the catch, so that questions are checked for whether or not the member
            // threw.
            QV_VERIFY_PROMPTS(noQuestion);
        }
        // The message is passed on as the failure text, so a refusal with the wrong words, or none
        // at all, can be read in the test's output.
        QVERIFY2(said.contains(QLatin1String(c.member)) && said.contains("refused"), qPrintable(said));
        QVERIFY2(said.contains("participant 2"), qPrintable(said));
        // A refusal must leave the session open. The checks below still read its model, and the
        // destructor needs the form to close it properly.
        QVERIFY(h.s->FormMain());
        QCOMPARE(QvTest::fileHash(h.file), hash);
        QCOMPARE(QvTest::rowsWithIds(*h.reader()), rows);
        QCOMPARE(m.mcIntensities.Count(), intensities);
        QCOMPARE(m.mNextIntensID, next);
        QCOMPARE(m.mcAltsGlobal.Item(1).AltName + m.mcNodeDefs.Item(QString("N2")).NodeName, names);
        QVERIFY(m.mEditsNotInWorkingCopy);
        // The participant's own 7 must still be there; the refused cases that write to this pair
        // offer 9. The comparison is with 7.0 because the value is a double.
        QCOMPARE(m.mcJudgments.Item(QString("N1N2N3")).j, 7.0);
    }

    void permittedWritesGoThrough_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(permittedWrites().size()); ++i) QTest::newRow(permittedWrites()[std::size_t(i)].row) << i;
    }
    // Makes one permitted write in a new session and lets the case itself say whether it landed.
    // The call has no handler around it, so a refusal thrown here fails the row.
    void permittedWritesGoThrough() {
        QFETCH(int, index);
        const PermittedCase &c = permittedWrites()[std::size_t(index)];
        Host h(c.facilitator);
        QVERIFY(h.ok());
        // Checks the role before writing; otherwise a participant's row could pass merely because
        // the session had opened as the facilitator.
        QCOMPARE(h.m().mFacilitator, c.facilitator);
        c.call(*h.s);
        // The reader is opened after the write, so it sees the rows as the call left them, and it
        // lasts until check has returned.
        const QString failed = c.check(h, *h.reader());
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }
};

QV_TEST_MAIN(tst_HostWrites)
} // namespace tests_hostwrites
#include "tst_hostwrites.moc"
