// Every edit the model operations make notes its own change, on a model
// without a window: after the operation alone the model is unsaved and the
// signal told one change of the operation's kind; an operation that finds
// nothing to change leaves the model saved and tells nothing.
#include "ModelFixture.h"
#include "engine/EngineState.h"
#include "engine/JudgmentIndex.h"
#include "QvTest.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/ModelLoad.h"
#include "model/ModelStore.h"
#include "model/ops/AllocationWrites.h"
#include "model/ops/AssessmentEdits.h"
#include "model/ops/AutomationEdits.h"
#include "model/ops/DataGridEdits.h"
#include "model/ops/DocumentEdits.h"
#include "model/ops/DocumentWrites.h"
#include "model/ops/ExternalEdits.h"
#include "model/ops/GroupEdits.h"
#include "model/ops/GroupWrites.h"
#include "model/ops/LoginWrites.h"
#include "model/ops/HierarchyEdits.h"
#include "model/ops/QuestionnaireEdits.h"
#include "model/ops/RestructureEdits.h"
#include "model/ops/StructuringEdits.h"
#include "model/ops/WindowEdits.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"

#include <functional>

namespace tests_opsnote {
using Op = std::function<void(ModelContext &)>;
} // namespace tests_opsnote
// Qt needs this declaration at global scope, after the alias is visible, so the namespace is
// closed for it and opened again below. Without it QTest::addColumn and QFETCH could not carry a
// function object or a change kind as a test column.
Q_DECLARE_METATYPE(tests_opsnote::Op)
Q_DECLARE_METATYPE(ModelChange::Kind)

namespace tests_opsnote {

namespace {

using QvTest::OpenModel;

// Keeps what the model's change signal tells while an operation runs, in the order told, so that a
// test can count the changes and look at the last. It is made after the preparation of a test,
// since a change noted before the connection exists is not heard.
struct Heard {
    QList<ModelChange> changes;
    explicit Heard(ModelContext &m) {
        // The lambda holds the address of this object, so a Heard must stay where it was made and
        // not be copied or moved. The change arrives by reference and is copied into the list,
        // which keeps it valid after the signal returns.
        QObject::connect(&m.changes(), &ModelChanges::changed, [this](const ModelChange &c) { changes << c; });
    }
};

// A pro of the first alternative, "901", as the pane makes one (the last one listed).
void addPro(ModelContext &m) {
    // The record goes straight into the store, past the operations, so nothing is noted for it.
    // PC4A 1 ties it to alternative A1: the rows that remove or move this pro expect their change
    // under A1, and the row that adds one with PC4A 2 expects A2.
    cPC pc;
    pc.PCid = 901;
    pc.PC4A = 1;
    pc.PCtype = QStringLiteral("PRO");
    pc.desc = QStringLiteral("cheap");
    m.store().mcProCons.Add(pc, QStringLiteral("901"));
}

// A user column of the data grid, "C901".
void addColumn(ModelContext &m) {
    // The column is filed under its own ColumnKey, the text by which the operations are asked for
    // it. UserDefined is left at its default here; the removed-key test sets it afterwards for its
    // own column.
    clsGridColumn c;
    c.ColumnKey = QStringLiteral("C901");
    c.ColumnName = QStringLiteral("Cost");
    m.store().mcGridColsDefs.Add(c, c.ColumnKey);
}

// The key addColumn uses, a fixed text whatever model is handed in. It names an existing column
// because eachOperationNotesItsChange calls addColumn before it runs the row's operation.
QString firstColumn(const ModelContext &) { return QStringLiteral("C901"); }

// The intensity "I901" of objective N77, and a datum of A901 under N77 naming it, put in as a load would.
void addN77Intensity(ModelContext &m) {
    // The collection key is the objective's key followed by the intensity's with nothing between,
    // so this record is found as N77I901. It is put in through the store, which notes nothing: the
    // rows using it still hear one change, that of the operation under test.
    llCritIntensity r;
    r.WRT = QStringLiteral("N77");
    r.IID = QStringLiteral("I901");
    m.store().mcLLcritIntensities.Add(r, r.WRT + r.IID);
}
// The tie between a datum and an intensity is the text in Data, here the intensity's key I901.
// That text is what removeDataNamingIntensity is asked to match; the record itself is filed under
// the alternative and the objective, as A901N77.
void addN77DatumOfIntensity(ModelContext &m) {
    AltData d;
    d.AID = QStringLiteral("A901");
    d.WRT = QStringLiteral("N77");
    d.Data = QStringLiteral("I901");
    m.store().mcAltsData.Add(d, d.AID + d.WRT);
}

} // namespace

// The bulk is a table: one row for an operation and the change it must note, run by one shared
// function on a newly opened model, so rows don't see each other's records in memory. The tests
// outside the table cover what it can't express: readings that leave the model saved, a
// calculation inside another, and keys handed in from records about to be removed. To cover a new
// operation, add a row with its change and, where it can be refused, a second row for that.
class tst_opsnote : public QObject {
    Q_OBJECT
    QString sample;

private slots:
    // Qt Test runs this once before the other tests. They all open the model at this one path, so
    // a failure to build it shows up in each of them as a model that did not open.
    void initTestCase() {
        sample = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("opsnote")) + QStringLiteral("/Sample.ahp"));
    }

    // Qt Test pairs this function with the test of the same name without the suffix and runs that
    // test once for each row. The lambdas run after this function has returned, so a helper
    // defined in it must be captured by value, as twoToCombine and userCell are; a captured
    // reference would dangle.
    void eachOperationNotesItsChange_data() {
        // The values of a row are streamed in the order the columns are added: operation, whether
        // it changes the model, kind, id.
        QTest::addColumn<Op>("op");
        QTest::addColumn<bool>("changes");   // false: the operation is refused
        // Compared with the last change heard. For a refused operation no change may be heard at
        // all, so the kind in such a row is not looked at and just fills the column.
        QTest::addColumn<ModelChange::Kind>("kind");
        // An empty id means that the id is not checked, not that it must be empty. The first
        // removeProCon row passes an empty one, for instance, while a later row for the same
        // operation demands A1.
        QTest::addColumn<QString>("id");
        // D and Data are easily mixed up. Notes, documents, pictures and pros and cons are told as
        // D, while cells, columns and values of the grid are told as Data.
        const auto N = ModelChange::Nodes, D = ModelChange::Documents, Data = ModelChange::Data, J = ModelChange::Judgments,
                   A = ModelChange::Alternatives, P = ModelChange::Properties, People = ModelChange::Participants;

        // The structuring panes: places of nodes, pros and cons.
        QTest::newRow("setNodePlace") << Op([](ModelContext &m) { StructuringEdits::setNodePlace(m, QStringLiteral("N1"), 100, 200); })
                                      << true << N << QStringLiteral("N1");
        // Top comes before Left in the arguments. The place is read from the record itself, so the
        // row holds wherever the sample puts N1, and the operation has to compare before it
        // writes: setting the same numbers again is no edit.
        QTest::newRow("setNodePlace, the place it has") << Op([](ModelContext &m) {
            const NodeDefs &d = m.mcNodeDefs.Item(QStringLiteral("N1"));
            StructuringEdits::setNodePlace(m, QStringLiteral("N1"), d.Top, d.Left);
        }) << false << N << QString();
        // N99999 serves in the whole table as a node the sample does not have. An operation handed
        // an unknown key has to leave the model saved instead of telling a change for a record
        // that isn't there.
        QTest::newRow("setNodePlace, no node")
            << Op([](ModelContext &m) { StructuringEdits::setNodePlace(m, QStringLiteral("N99999"), 100, 200); }) << false << N << QString();
        // The id stays unchecked here; the later row named for its alternative adds a similar
        // record and demands the id as well as the mark for the save.
        QTest::newRow("addProCon") << Op([](ModelContext &m) {
            cPC pc;
            pc.PCid = 902;
            pc.PC4A = 1;
            pc.PCtype = QStringLiteral("CON");
            StructuringEdits::addProCon(m, pc);
        }) << true << D << QString();
        QTest::newRow("removeProCon") << Op([](ModelContext &m) { StructuringEdits::removeProCon(m, QStringLiteral("901")); }) << true << D
                                      << QString();
        // A QVERIFY inside the lambda returns from the lambda alone, so a failure here does not
        // end the test by itself. The test asks currentTestFailed right after the operation for
        // that reason.
        QTest::newRow("setProConDescription")
            << Op([](ModelContext &m) { QVERIFY(StructuringEdits::setProConDescription(m, QStringLiteral("901"), QStringLiteral("dear"))); })
            << true << D << QString();
        // No pro or con is filed under 907, as addPro puts in 901. The operation reports the
        // missing record by returning false, and the row demands silence from the signal as well.
        QTest::newRow("setProConDescription, no pro or con")
            << Op([](ModelContext &m) { QVERIFY(!StructuringEdits::setProConDescription(m, QStringLiteral("907"), QStringLiteral("dear"))); })
            << false << D << QString();
        // The new place has to differ from the one the pro has, because the next row shows that an
        // unchanged place is not noted.
        QTest::newRow("setProConPlace") << Op([](ModelContext &m) { StructuringEdits::setProConPlace(m, QStringLiteral("901"), 5, 6); }) << true
                                        << D << QString();
        QTest::newRow("setProConPlace, the place it has") << Op([](ModelContext &m) {
            const cPC &pc = m.mcProCons.Item(QStringLiteral("901"));
            StructuringEdits::setProConPlace(m, QStringLiteral("901"), pc.Top, pc.Left);
        }) << false << D << QString();
        QTest::newRow("setProConPlace, no pro or con")
            << Op([](ModelContext &m) { StructuringEdits::setProConPlace(m, QStringLiteral("907"), 5, 6); }) << false << D << QString();
        // The argument is a position counted from 1, so the collection's count names the last
        // record. That is the pro addPro put in just before, which makes the row independent of
        // how many the sample brings.
        QTest::newRow("markProConInHierarchy") << Op([](ModelContext &m) { StructuringEdits::markProConInHierarchy(m, m.mcProCons.Count()); }) << true << D
                                               << QString();
        QTest::newRow("toggleProConInHierarchy")
            << Op([](ModelContext &m) { QVERIFY(StructuringEdits::toggleProConInHierarchy(m, m.mcProCons.Count())); }) << true << D << QString();

        // The data links: a mapped datum, a column's link.
        QTest::newRow("setMappedDatum, new") << Op([](ModelContext &m) {
            // The datum is handed in with blanks around it. The change is noted under the
            // objective, N77, and not under the alternative A1 whose cell it is.
            ExternalEdits::setMappedDatum(m, QStringLiteral("A1"), QStringLiteral("N77"), QStringLiteral(" 5 "));
        }) << true << Data << QStringLiteral("N77");
        // The first call makes the datum, the second replaces it. The saved call between them puts
        // the model back to saved, so the unsaved state found at the end comes from the second
        // call alone. Both calls are heard, which is why the test expects two changes for this
        // row.
        QTest::newRow("setMappedDatum, kept") << Op([](ModelContext &m) {
            ExternalEdits::setMappedDatum(m, QStringLiteral("A1"), QStringLiteral("N77"), QStringLiteral("5"));
            m.changes().saved();
            ExternalEdits::setMappedDatum(m, QStringLiteral("A1"), QStringLiteral("N77"), QStringLiteral("6"));
        }) << true << Data << QStringLiteral("N77");
        // The link is described by a column record with just the connection filled in. The column
        // it goes to is named by the separate key, so the key inside the link record is left
        // empty.
        QTest::newRow("setColumnLink") << Op([](ModelContext &m) {
            clsGridColumn link;
            link.ColumnConnection = QStringLiteral("outside");
            QVERIFY(ExternalEdits::setColumnLink(m, firstColumn(m), link));
        }) << true << Data << QString();
        QTest::newRow("setColumnLink, no column") << Op([](ModelContext &m) {
            QVERIFY(!ExternalEdits::setColumnLink(m, QStringLiteral("no such column"), clsGridColumn{}));
        }) << false << Data << QString();
        // The row sets no link first: clearing is noted for a column that exists, whether or not
        // this test gave it a link. The next row shows that a missing column gives false and no
        // change.
        QTest::newRow("clearColumnLink") << Op([](ModelContext &m) { QVERIFY(ExternalEdits::clearColumnLink(m, firstColumn(m))); }) << true
                                         << Data << QString();
        QTest::newRow("clearColumnLink, no column")
            << Op([](ModelContext &m) { QVERIFY(!ExternalEdits::clearColumnLink(m, QStringLiteral("no such column"))); }) << false << Data
            << QString();

        // The main window's own edits.
        QTest::newRow("chooseNodeMode, no record")
            << Op([](ModelContext &m) { WindowEdits::chooseNodeMode(m, QStringLiteral("N99999"), QStringLiteral("V")); }) << false << J
            << QString();
        // The change is demanded under the key A0 although the operation is handed no key: it is
        // one of the operations that choose their record themselves.
        QTest::newRow("removeIdealAlternativeFromLists")
            << Op([](ModelContext &m) { WindowEdits::removeIdealAlternativeFromLists(m); }) << true << A << QStringLiteral("A0");
        QTest::newRow("removeRecordsOfUnlistedAlternatives")
            << Op([](ModelContext &m) { WindowEdits::removeRecordsOfUnlistedAlternatives(m); }) << true << Data << QString();

        // The group windows' edits.
        QTest::newRow("setExistingProperty") << Op([](ModelContext &m) {
            // Positions in the collections start at 1. The count is checked first so that a sample
            // without properties fails here with a plain message and not inside KeyAt.
            QVERIFY(m.mcProperties.Count() > 0);
            const QString name = m.mcProperties.KeyAt(1);
            QVERIFY(GroupEdits::setExistingProperty(m, name, QStringLiteral("7")));
        }) << true << P << QString();
        // The operation changes a property that exists and does not create one: an unknown name
        // gives false and leaves the model saved.
        QTest::newRow("setExistingProperty, no property") << Op([](ModelContext &m) {
            QVERIFY(!GroupEdits::setExistingProperty(m, QStringLiteral("NoSuchProperty"), QStringLiteral("7")));
        }) << false << P << QString();
        // Told as a change of the node, not of its judgments, although the judgments are what is
        // frozen. A view that follows only judgments is therefore not drawn by it.
        QTest::newRow("toggleJudgmentsFrozen") << Op([](ModelContext &m) { GroupEdits::toggleJudgmentsFrozen(m, QStringLiteral("N1")); })
                                               << true << N << QStringLiteral("N1");
        QTest::newRow("toggleJudgmentsFrozen, no node")
            << Op([](ModelContext &m) { GroupEdits::toggleJudgmentsFrozen(m, QStringLiteral("N99999")); }) << false << N << QString();

        // The hierarchy's and the restructuring's edits.
        QTest::newRow("setNodeName") << Op([](ModelContext &m) { HierarchyEdits::setNodeName(m, QStringLiteral("N1"), QStringLiteral("Goal")); })
                                     << true << N << QStringLiteral("N1");
        QTest::newRow("setNodeName, no definition")
            << Op([](ModelContext &m) { HierarchyEdits::setNodeName(m, QStringLiteral("N99999"), QStringLiteral("x")); }) << false << N
            << QString();
        // The alternative is taken by position and its key copied out before the call. Reading
        // position 1 again afterwards shows that a rename changes the name in place and moves
        // nothing.
        QTest::newRow("renameAlternative") << Op([](ModelContext &m) {
            QVERIFY(m.mcAltsGlobal.Count() > 0);
            const QString aid = m.mcAltsGlobal.Item(1).AID;
            QVERIFY(HierarchyEdits::renameAlternative(m, aid, QStringLiteral("Alpha")));
            QCOMPARE(m.mcAltsGlobal.Item(1).AltName, QStringLiteral("Alpha"));
        }) << true << A << QString();
        QTest::newRow("renameAlternative, no alternative")
            << Op([](ModelContext &m) { QVERIFY(!HierarchyEdits::renameAlternative(m, QStringLiteral("A999"), QStringLiteral("x"))); })
            << false << A << QString();
        // A901 has to be a key the sample does not use, as the next row shows that a key in use is
        // refused.
        QTest::newRow("addGlobalAlternative")
            << Op([](ModelContext &m) { HierarchyEdits::addGlobalAlternative(m, QStringLiteral("A901"), QStringLiteral("New")); }) << true
            << A << QStringLiteral("A901");
        // This refusal is an exception, where others return false or do nothing. The macro catches
        // it inside the lambda, so the test goes on to check that the failed call told nothing and
        // left the model saved.
        QTest::newRow("addGlobalAlternative, key in use") << Op([](ModelContext &m) {
            QVERIFY_THROWS_EXCEPTION(QvError, HierarchyEdits::addGlobalAlternative(m, m.mcAltsGlobal.Item(1).AID, QStringLiteral("x")));
        }) << false << A << QString();
        // The key is appended to the active list although no alternative A901 was added to the
        // global one: the active list holds keys, and the operation notes the change under the key
        // it was given.
        QTest::newRow("appendActiveAlternative")
            << Op([](ModelContext &m) { HierarchyEdits::appendActiveAlternative(m, QStringLiteral("A901")); }) << true << A
            << QStringLiteral("A901");
        // The alternative is named by its position in the active list, counted from 1. The count
        // is checked first because the row needs an alternative there to remove.
        QTest::newRow("removeActiveAlternativeAt") << Op([](ModelContext &m) {
            QVERIFY(m.mcAltsActive.Count() > 0);
            HierarchyEdits::removeActiveAlternativeAt(m, 1);
        }) << true << A << QString();
        QTest::newRow("clearActiveAlternatives") << Op([](ModelContext &m) {
            HierarchyEdits::clearActiveAlternatives(m);
            QCOMPARE(m.mcAltsActive.Count(), 0);
        }) << true << A << QString();
        // The list is emptied by assigning to the store, since clearing it through the operation
        // would note a change of its own and spoil the row. Clearing an empty list must then leave
        // the model saved.
        QTest::newRow("clearActiveAlternatives, none active") << Op([](ModelContext &m) {
            m.store().mcAltsActive = cAltsActive();
            HierarchyEdits::clearActiveAlternatives(m);
        }) << false << A << QString();
        QTest::newRow("removeAllAlternatives") << Op([](ModelContext &m) {
            RestructureEdits::removeAllAlternatives(m);
            QCOMPARE(m.mcAltsGlobal.Count(), 0);
        }) << true << A << QString();

        // A host session's notes.
        QTest::newRow("setNodeNote") << Op([](ModelContext &m) {
            // The operation returns whether the node has a record to carry the note. The next row
            // has the other case, where false comes back and nothing is told.
            QVERIFY(AutomationEdits::setNodeNote(m, QStringLiteral("N1"), QStringLiteral("{\\rtf1 note}")));
        }) << true << D << QStringLiteral("N1");
        QTest::newRow("setNodeNote, no record") << Op([](ModelContext &m) {
            QVERIFY(!AutomationEdits::setNodeNote(m, QStringLiteral("N99999"), QStringLiteral("{\\rtf1 note}")));
        }) << false << D << QString();
        // The operation is given the alternative's key and no objective. The record that carries
        // the note is put in beforehand under N1, the goal, with the key A901N1; without such a
        // record the operation returns false, as the next row shows with A999.
        QTest::newRow("setAlternativeNote") << Op([](ModelContext &m) {
            AltPrty r;
            r.AID = QStringLiteral("A901");
            r.WRT = QStringLiteral("N1");
            m.store().mcAltsPrty.Add(r, QStringLiteral("A901N1"));
            QVERIFY(AutomationEdits::setAlternativeNote(m, QStringLiteral("A901"), QStringLiteral("{\\rtf1 note}")));
        }) << true << D << QStringLiteral("A901");
        QTest::newRow("setAlternativeNote, no record") << Op([](ModelContext &m) {
            QVERIFY(!AutomationEdits::setAlternativeNote(m, QStringLiteral("A999"), QStringLiteral("{\\rtf1 note}")));
        }) << false << D << QString();

        // The data grid's edits of the alternatives' list.
        QTest::newRow("setAlternatives") << Op([](ModelContext &m) {
            // The same records are added from the last to the first, so with three alternatives
            // the new list reads 3, 2, 1. Content and keys stay as they were, and the changed
            // order alone has to be noted, as one change for the list.
            cAltsGlobal reversed;
            for (int i = m.mcAltsGlobal.Count(); i >= 1; --i) reversed.Add(m.mcAltsGlobal.Item(i), m.mcAltsGlobal.Item(i).AID);
            DataGridEdits::setAlternatives(m, reversed);
        }) << true << A << QString();
        QTest::newRow("clearAlternatives") << Op([](ModelContext &m) {
            DataGridEdits::clearAlternatives(m);
            QVERIFY(m.mcAltsGlobal.isEmpty());
        }) << true << A << QString();
        QTest::newRow("addAlternative") << Op([](ModelContext &m) {
            AltGlobal a;
            a.AID = QStringLiteral("A901");
            a.AltName = QStringLiteral("New");
            DataGridEdits::addAlternative(m, a);
        }) << true << A << QStringLiteral("A901");
        // The key is copied into a string before the call, as it is needed again for the check
        // once the record is gone. A key passed straight from the record has its own test further
        // down.
        QTest::newRow("removeAlternative") << Op([](ModelContext &m) {
            const QString aid = m.mcAltsGlobal.Item(1).AID;
            DataGridEdits::removeAlternative(m, aid);
            QVERIFY(!m.mcAltsGlobal.Exists(aid));
        }) << true << A << QString();
        QTest::newRow("removeAlternative, no alternative")
            << Op([](ModelContext &m) { DataGridEdits::removeAlternative(m, QStringLiteral("A999")); }) << false << A << QString();
        QTest::newRow("setAlternativeNames") << Op([](ModelContext &m) {
            DataGridEdits::setAlternativeNames(m, m.mcAltsGlobal.Item(1).AID, QStringLiteral("Named"), QStringLiteral("M1"), std::nullopt);
        }) << true << A << QString();
        QTest::newRow("setAlternativeNames, no alternative") << Op([](ModelContext &m) {
            DataGridEdits::setAlternativeNames(m, QStringLiteral("A999"), QStringLiteral("Named"), QString(), std::nullopt);
        }) << false << A << QString();
        // The key that maps the alternative can be set on its own as well as together with the
        // names; both ways are told as a change of the alternatives, not of the data.
        QTest::newRow("setAlternativeMapKey") << Op([](ModelContext &m) {
            DataGridEdits::setAlternativeMapKey(m, m.mcAltsGlobal.Item(1).AID, QStringLiteral("M2"));
        }) << true << A << QString();
        QTest::newRow("setAlternativeMapKey, no alternative")
            << Op([](ModelContext &m) { DataGridEdits::setAlternativeMapKey(m, QStringLiteral("A999"), QStringLiteral("M2")); }) << false << A
            << QString();

        // The documents' notes on records.
        QTest::newRow("setNote") << Op([](ModelContext &m) {
            QVERIFY(DocumentEdits::setNote(m, DocumentEdits::NoteRecord::Node, QStringLiteral("N1"), QStringLiteral("{\\rtf1 new}")));
        }) << true << D << QStringLiteral("N1");
        // The text is copied out of the record before it is handed back. The operation returns
        // true although nothing changed: the result says that the record was found, and the signal
        // alone says whether the text is new.
        QTest::newRow("setNote, the same text") << Op([](ModelContext &m) {
            const QString had = *DocumentEdits::noteOf(m, DocumentEdits::NoteRecord::Node, QStringLiteral("N1"));
            QVERIFY(DocumentEdits::setNote(m, DocumentEdits::NoteRecord::Node, QStringLiteral("N1"), had));
        }) << false << D << QString();
        QTest::newRow("setNote, no record") << Op([](ModelContext &m) {
            QVERIFY(!DocumentEdits::setNote(m, DocumentEdits::NoteRecord::Node, QStringLiteral("N99999"), QStringLiteral("x")));
        }) << false << D << QString();
        // The change carries the record's key, A901N1, which is the first argument. That differs
        // from setAlternativeNote above, which notes under the alternative's key alone, so a view
        // cannot treat the two ids alike.
        QTest::newRow("addAlternativeNote") << Op([](ModelContext &m) {
            DocumentEdits::addAlternativeNote(m, QStringLiteral("A901N1"), QStringLiteral("A901"), QStringLiteral("N1"), QStringLiteral("0"),
                                              QStringLiteral("x"));
        }) << true << D << QStringLiteral("A901N1");
        QTest::newRow("addCellNote") << Op([](ModelContext &m) {
            DocumentEdits::addCellNote(m, QStringLiteral("A901N77"), QStringLiteral("A901"), QStringLiteral("N77"), QStringLiteral("x"));
        }) << true << D << QStringLiteral("A901N77");
        // A judgment's key is the objective followed by the two elements compared: N1, N901 and
        // N902 give N1N901N902. The note is told under this whole key, while changes of the
        // judgments themselves are told under the objective alone.
        QTest::newRow("addJudgmentNote") << Op([](ModelContext &m) {
            DocumentEdits::addJudgmentNote(m, QStringLiteral("N1N901N902"), QStringLiteral("N1"), QStringLiteral("N901"), QStringLiteral("N902"),
                                           QStringLiteral("0"), QStringLiteral("x"));
        }) << true << D << QStringLiteral("N1N901N902");

        // A participant's field in the file.
        QTest::newRow("setPersonField") << Op([](ModelContext &m) {
            // This operation writes to the People table of the open file instead of the
            // collections, and still has to make the model unsaved like an edit in memory.
            GroupWrites::setPersonField(m, 0, QStringLiteral("PersonName"), QStringLiteral("Chair"));
        }) << true << People << QString();
        // The file has no participant 999, so the write reaches no row, and a write that reaches
        // no row must not count as an edit.
        QTest::newRow("setPersonField, no participant") << Op([](ModelContext &m) {
            GroupWrites::setPersonField(m, 999, QStringLiteral("PersonName"), QStringLiteral("Chair"));
        }) << false << People << QString();

        // A host session's documents and cells, and the allocation's costs.
        QTest::newRow("changeDocumentText") << Op([](ModelContext &m) {
            // The operation changes the text of a document the file already has. One is therefore
            // written first, directly over the connection, where no change is noted; the next row
            // shows the false returned for a node without a document.
            m.mAdoCn->Execute(QStringLiteral("INSERT OR REPLACE INTO Documents (NID, INFODOC) VALUES ('N1', '{\\rtf1 old}')"));
            QVERIFY(DocumentWrites::changeDocumentText(m, QStringLiteral("N1"), QStringLiteral("{\\rtf1 new}"), 2.0));
        }) << true << D << QStringLiteral("N1");
        QTest::newRow("changeDocumentText, no document") << Op([](ModelContext &m) {
            QVERIFY(!DocumentWrites::changeDocumentText(m, QStringLiteral("N99999"), QStringLiteral("{\\rtf1 new}"), 2.0));
        }) << false << D << QString();
        // One entry feeds two collections, the typed text and the number worked with, both filed
        // under the alternative followed by the column. Both marks have to be set, or the save
        // could leave one of the two behind; the signal still tells one change, under the column.
        QTest::newRow("setAlternativeCell") << Op([](ModelContext &m) {
            const QString aid = m.mcAltsGlobal.Item(1).AID;
            DataGridEdits::setAlternativeCell(m, aid, QStringLiteral("N0"), QStringLiteral("12"), 12.0);
            QCOMPARE(m.mcAltsData.Item(aid + QStringLiteral("N0")).Data, QStringLiteral("12"));
            QCOMPARE(m.mcAltsValues.Item(aid + QStringLiteral("N0")).Value, 12.0);
            QVERIFY(m.mAltDataChanged && m.mAltValuesChanged);
        }) << true << Data << QStringLiteral("N0");
        // The value is a copy of the first record raised by 1, so it is sure to differ from the
        // one held. It is matched by its key, the alternative followed by the objective, and
        // replaces the record at the same position.
        QTest::newRow("updateAlternativeValues") << Op([](ModelContext &m) {
            QVERIFY(m.mcAltsValues.Count() > 0);
            cAltValues values;
            AltValue v = m.mcAltsValues.Item(1);
            v.Value = v.Value + 1;
            values.Add(v, v.AID + v.WRT);
            QVERIFY(DataGridEdits::updateAlternativeValues(m, values));
            QCOMPARE(m.mcAltsValues.Item(1).Value, v.Value);
            QVERIFY(m.mAltValuesChanged);
        }) << true << Data << QString();
        // The stored mode is a number in which anything but 0 counts as ideal. The row asks for
        // the opposite of what the sample has, so it works whichever mode the sample was saved in.
        QTest::newRow("chooseSynthesisMode") << Op([](ModelContext &m) {
            const bool ideal = m.mSynIdeal != 0;
            QVERIFY(WindowEdits::chooseSynthesisMode(m, !ideal));
            QCOMPARE(m.mSynIdeal != 0, !ideal);
        }) << true << P << QString();
        // The stored number itself has to survive, not just its meaning. If the model held -1, a
        // call that wrote 1 for true would still be the same mode, but it would fail the
        // comparison with the number kept here.
        QTest::newRow("chooseSynthesisMode, the mode it has") << Op([](ModelContext &m) {
            const qint16 had = m.mSynIdeal;
            QVERIFY(!WindowEdits::chooseSynthesisMode(m, had != 0));
            QCOMPARE(m.mSynIdeal, had);
        }) << false << P << QString();
        // An update does not add records: A999N1 is not among the values, so the result is false,
        // and the mark that would have the values saved has to stay clear too.
        QTest::newRow("updateAlternativeValues, no such value") << Op([](ModelContext &m) {
            cAltValues values;
            AltValue v;
            v.AID = QStringLiteral("A999");
            v.WRT = QStringLiteral("N1");
            values.Add(v, v.AID + v.WRT);
            QVERIFY(!DataGridEdits::updateAlternativeValues(m, values));
            QVERIFY(!m.mAltValuesChanged);
        }) << false << Data << QString();

        // The participants window's and the group propagations' writes.
        QTest::newRow("copyPersonRowsToEach") << Op([](ModelContext &m) {
            // The rows of participant 0 are copied to 5 and 6. The last target is the one counted,
            // which shows that the copying did not stop after the first.
            GroupWrites::copyPersonRowsToEach(m, 0, {5, 6}, true, true);
            QVERIFY(m.mAdoCn->Scalar(QStringLiteral("SELECT COUNT(*) FROM NodeInfo WHERE PID = 6")).toInt() > 0);
        }) << true << People << QString();
        // The source is among its own targets, and the whole request is refused. Participant 5
        // comes first in the list and still has to end with no rows: a refusal may not leave the
        // copying half done.
        QTest::newRow("copyPersonRowsToEach, onto the source") << Op([](ModelContext &m) {
            QVERIFY_THROWS_EXCEPTION(QvError, GroupWrites::copyPersonRowsToEach(m, 0, {5, 0}, true, true));
            QCOMPARE(m.mAdoCn->Scalar(QStringLiteral("SELECT COUNT(*) FROM NodeInfo WHERE PID = 5")).toInt(), 0);
        }) << false << People << QString();
        // The result lists the participants made, so one name gives one entry. The next row uses
        // that number to delete the person again.
        QTest::newRow("addPeople") << Op([](ModelContext &m) {
            GroupWrites::NewPeople add;
            add.names = {QStringLiteral("Ann")};
            QCOMPARE(GroupWrites::addPeople(m, add).size(), 1);
        }) << true << People << QString();
        // The person is added first so that there is somebody to delete whatever the sample holds.
        // The saved call in between makes the final unsaved state the deletion's own, and the test
        // counts two changes for this row, the adding and the deleting.
        QTest::newRow("deletePerson") << Op([](ModelContext &m) {
            GroupWrites::NewPeople add;
            add.names = {QStringLiteral("Ann")};
            const int pid = GroupWrites::addPeople(m, add).constFirst();
            m.changes().saved();
            GroupWrites::deletePerson(m, float(pid));
        }) << true << People << QString();
        // Participant 0 cannot be deleted. The refusal is an exception, and neither the signal nor
        // the unsaved state may show any trace of the attempt.
        QTest::newRow("deletePerson, the facilitator")
            << Op([](ModelContext &m) { QVERIFY_THROWS_EXCEPTION(QvError, GroupWrites::deletePerson(m, 0)); }) << false << People
            << QString();
        QTest::newRow("deleteActivePeople") << Op([](ModelContext &m) { GroupWrites::deleteActivePeople(m); }) << true << People
                                            << QString();
        // The time is written to participant 1, the combined one, and read back from the file as
        // the same text.
        QTest::newRow("touchCombined") << Op([](ModelContext &m) {
            GroupWrites::touchCombined(m, QStringLiteral("2026-01-02T03:04:05"));
            QCOMPARE(m.mAdoCn->Scalar(QStringLiteral("SELECT LastChanged FROM People WHERE PID = 1")).toString(),
                     QStringLiteral("2026-01-02T03:04:05"));
        }) << true << People << QString();
        // The choice of active people is kept as the text of a query. The row compares the text
        // and does not run it.
        QTest::newRow("setActivePeopleQuery") << Op([](ModelContext &m) {
            GroupEdits::setActivePeopleQuery(m, QStringLiteral("SELECT * FROM People WHERE PID > 1"));
            QCOMPARE(m.mPeopleActive, QStringLiteral("SELECT * FROM People WHERE PID > 1"));
        }) << true << People << QString();
        // Told as a change of the priorities and not of the node: a view that draws priorities has
        // to follow it, one that draws just nodes does not hear its kind.
        QTest::newRow("storeNodeDormant") << Op([](ModelContext &m) { GroupWrites::storeNodeDormant(m, 0, QStringLiteral("N1"), -1); })
                                          << true << ModelChange::Priorities << QStringLiteral("N1");
        QTest::newRow("storeJudgment") << Op([](ModelContext &m) {
            GroupWrites::storeJudgment(m, 0, QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3"), 3.0);
        }) << true << J << QStringLiteral("N1");

        // The allocation window's save of its tables: one change when the transaction commits.
        QTest::newRow("saveTables") << Op([](ModelContext &m) {
            // The writes are handed over as a function so that saveTables can put its transaction
            // around them and note the change itself after the commit. Both tables are replaced in
            // the one call, and the row still has to hear a single change.
            AllocationWrites::saveTables(m, *m.mAdoCn, [&] {
                AllocationWrites::replaceBudgetLimit(*m.mAdoCn, 5);
                AllocationWrites::replaceRisks(*m.mAdoCn, {{QStringLiteral("A1"), 0.5}}, false);
            });
            // The column's name is in quotes because LIMIT is a word of SQL; unquoted, the
            // statement would not parse.
            QCOMPARE(m.mAdoCn->Scalar(QStringLiteral("SELECT \"Limit\" FROM BXBudgetLimits")).toDouble(), 5.0);
        }) << true << ModelChange::Allocation << QString();
        QTest::newRow("saveTables, a write fails") << Op([](ModelContext &m) {
            // The state of the table as one text, taken before and after. The table may not exist
            // yet, and that has to be comparable too: if the text was "no table" before, the
            // failed save must not leave an empty table behind. Joining the rows also covers a
            // table with more than one.
            auto limits = [&] {
                return m.mAdoCn->TableExists(QStringLiteral("BXBudgetLimits"), false)
                           ? m.mAdoCn->Scalar(QStringLiteral("SELECT group_concat(\"Limit\") FROM BXBudgetLimits")).toString()
                           : QStringLiteral("no table");
            };
            const QString before = limits();
            // The exception is thrown after the first write went through, so there is something to
            // undo. The exception has to reach the caller, the tables have to be as before, and no
            // change may be told.
            QVERIFY_THROWS_EXCEPTION(QvError, AllocationWrites::saveTables(m, *m.mAdoCn, [&] {
                AllocationWrites::replaceBudgetLimit(*m.mAdoCn, 5);
                throw QvError(QvError::Generic, QStringLiteral("disk full"));
            }));
            QCOMPARE(limits(), before);
        }) << false << ModelChange::Allocation << QString();
        // The host's judgments, the documents' and pictures' writes, the
        // imports, the options dialog's settings and the load's own changes.
        QTest::newRow("writeJudgment") << Op([](ModelContext &m) {
            // The result says what was done with the judgment; anything but Nothing means the
            // collection was touched. The elements are given as N3 and then N2, and the change is
            // noted under the objective whichever way round they come.
            QVERIFY(AutomationEdits::writeJudgment(m, QStringLiteral("N1"), QStringLiteral("N3"), QStringLiteral("N2"), 3.0,
                                                   Engine::JudgmentWrite()) != Engine::JudgmentWritten::Nothing);
            QVERIFY(m.mJdgChanged);
        }) << true << J << QStringLiteral("N1");
        // A judgment of 0 stands for a missing one, and what happens to it is the caller's choice.
        // With Ignored the call writes nothing, so neither the mark for the save nor the signal
        // may move.
        QTest::newRow("writeJudgment, nothing written") << Op([](ModelContext &m) {
            Engine::JudgmentWrite how;
            how.missing = Engine::JudgmentWrite::Missing::Ignored;
            QCOMPARE(AutomationEdits::writeJudgment(m, QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3"), 0.0, how),
                     Engine::JudgmentWritten::Nothing);
            QVERIFY(!m.mJdgChanged);
        }) << false << J << QString();
        QTest::newRow("storeDocument") << Op([](ModelContext &m) {
            DocumentWrites::storeDocument(m, QStringLiteral("N1"), QStringLiteral("{\\rtf1 doc}"), false, 1.0, QString(), nullptr);
        }) << true << D << QStringLiteral("N1");
        // The trigger makes the file itself refuse the insert, the nearest thing to a failing
        // disk. It shows the order inside the operation: the note has to come after the write,
        // since one made before it would already have told a change that never happened.
        QTest::newRow("storeDocument, refused by the file") << Op([](ModelContext &m) {
            m.mAdoCn->Execute(QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON Documents BEGIN SELECT RAISE(ABORT, 'full'); END"));
            QVERIFY_THROWS_EXCEPTION(QvError, DocumentWrites::storeDocument(m, QStringLiteral("N1"), QStringLiteral("x"), false, 1.0,
                                                                            QString(), nullptr));
        }) << false << D << QString();
        // Two keys go in, the node N1 and the text 0N1 the links belong to. The change is told
        // under the node.
        QTest::newRow("storeLinks") << Op([](ModelContext &m) {
            DocumentWrites::storeLinks(m, QStringLiteral("N1"), QStringLiteral("0N1"), {{QStringLiteral("site"), QStringLiteral("https://example.org")}});
        }) << true << D << QStringLiteral("N1");
        // Two documents are written and one change is told for both, at the commit. No id is
        // demanded, as the batch touches more than one node.
        QTest::newRow("TextsBatch, committed") << Op([](ModelContext &m) {
            DocumentWrites::TextsBatch batch(m);
            batch.storeDocument(QStringLiteral("N1"), QStringLiteral("{\\rtf1 one}"), 1.0);
            batch.storeDocument(QStringLiteral("N2"), QStringLiteral("{\\rtf1 two}"), 1.0);
            QVERIFY(!m.changes().unsaved());   // nothing told before the commit
            batch.commit();
            QCOMPARE(m.mAdoCn->Scalar(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE INFODOC IN ('{\\rtf1 one}', '{\\rtf1 two}')")).toInt(), 2);
        }) << true << D << QString();
        QTest::newRow("TextsBatch, not committed") << Op([](ModelContext &m) {
            {
                // The inner block ends the batch before the file is asked. A batch that goes out
                // of scope without a commit has to take its writes back, so the count is 0 and
                // nothing is told; an early return or an exception in a caller has the same
                // effect.
                DocumentWrites::TextsBatch batch(m);
                batch.storeDocument(QStringLiteral("N1"), QStringLiteral("{\\rtf1 one}"), 1.0);
            }
            QCOMPARE(m.mAdoCn->Scalar(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE INFODOC = '{\\rtf1 one}'")).toInt(), 0);
        }) << false << D << QString();
        // The picture tables have to exist before a picture is written. Making them is heard as a
        // change as well, so this row and the other three picture rows expect two changes, of
        // which the last is checked. The result is the number of the picture stored and has to be
        // above 0.
        QTest::newRow("addPicture") << Op([](ModelContext &m) {
            m.SetupImageTables();
            QVERIFY(DocumentWrites::addPicture(m, *m.mAdoCn, QByteArray("png"), QDateTime::currentDateTime(), QStringLiteral("a.png")) > 0);
        }) << true << D << QString();
        QTest::newRow("attachPicture") << Op([](ModelContext &m) {
            m.SetupImageTables();
            DocumentWrites::attachPicture(m, *m.mAdoCn, QStringLiteral("N1"), 1);
        }) << true << D << QStringLiteral("N1");
        // The row attaches nothing itself before it detaches: the operation notes its change
        // without telling the two cases apart.
        QTest::newRow("detachPicture") << Op([](ModelContext &m) {
            m.SetupImageTables();
            DocumentWrites::detachPicture(m, *m.mAdoCn, QStringLiteral("N1"));
        }) << true << D << QStringLiteral("N1");
        QTest::newRow("removePicture") << Op([](ModelContext &m) {
            m.SetupImageTables();
            DocumentWrites::removePicture(m, *m.mAdoCn, 1);
        }) << true << D << QString();
        QTest::newRow("markTextTyped") << Op([](ModelContext &m) { DocumentEdits::markTextTyped(m, QStringLiteral("N1")); }) << true << D
                                       << QStringLiteral("N1");
        // A cell's note lies on the datum record, so the mark that saves the data has to be set
        // along with it. The signal tells it as a change of the documents all the same, because
        // the value in the cell is untouched.
        QTest::newRow("setNote, a cell") << Op([](ModelContext &m) {
            QVERIFY(m.mcAltsData.Count() > 0);
            const AltData &d = m.mcAltsData.Item(1);
            QVERIFY(DocumentEdits::setNote(m, DocumentEdits::NoteRecord::AlternativeDatum, d.AID + d.WRT, QStringLiteral("{\\rtf1 cell}")));
            QVERIFY(m.mAltDataChanged);
        }) << true << D << QString();
        QTest::newRow("setMappedDatum, marks the data") << Op([](ModelContext &m) {
            ExternalEdits::setMappedDatum(m, QStringLiteral("A1"), QStringLiteral("N77"), QStringLiteral("5"));
            QVERIFY(m.mAltDataChanged);
        }) << true << Data << QStringLiteral("N77");
        // The arguments are participant, alternative and column, and joined in that order they
        // make the cell's key: 0, A1 and C901 give 0A1C901. The change is noted under the column.
        QTest::newRow("setMappedUserCell") << Op([](ModelContext &m) {
            ExternalEdits::setMappedUserCell(m, QStringLiteral("0"), QStringLiteral("A1"), QStringLiteral("C901"), QStringLiteral("x"));
            QCOMPARE(m.mcUDColsData.Item(QStringLiteral("0A1C901")).Data, QStringLiteral("x"));
        }) << true << Data << QStringLiteral("C901");
        // The result is true when the setting changed. The row asks for the opposite of the
        // present one, the next row for the present one again, which has to give false and leave
        // the model saved.
        QTest::newRow("setIdealAlternativeInDataGrid") << Op([](ModelContext &m) {
            const bool had = m.mIdealAltInDataGrid;
            QVERIFY(WindowEdits::setIdealAlternativeInDataGrid(m, !had));
            QCOMPARE(m.mIdealAltInDataGrid, !had);
        }) << true << P << QString();
        QTest::newRow("setIdealAlternativeInDataGrid, as it is")
            << Op([](ModelContext &m) { QVERIFY(!WindowEdits::setIdealAlternativeInDataGrid(m, m.mIdealAltInDataGrid)); }) << false << P
            << QString();
        QTest::newRow("setParticipantSettings") << Op([](ModelContext &m) {
            // The fields are filled by their order, so the settings the model has are repeated in
            // place and just the last one is turned round. One difference among five has to be
            // enough for a change; the next row passes all five as they are and expects none.
            WindowEdits::ParticipantSettings s{m.mOpenOption, m.mCopyToPartcipantOption, m.mNewUserPassword,
                                               m.mAllowViewIndivPairwise, !m.mAllowViewIndivData};
            QVERIFY(WindowEdits::setParticipantSettings(m, s));
            QCOMPARE(m.mAllowViewIndivData, s.viewIndividualData);
        }) << true << P << QString();
        QTest::newRow("setParticipantSettings, as they are") << Op([](ModelContext &m) {
            const WindowEdits::ParticipantSettings s{m.mOpenOption, m.mCopyToPartcipantOption, m.mNewUserPassword,
                                                     m.mAllowViewIndivPairwise, m.mAllowViewIndivData};
            QVERIFY(!WindowEdits::setParticipantSettings(m, s));
        }) << false << P << QString();
        QTest::newRow("checkReadLimits, a name shortened") << Op([](ModelContext &m) {
            // The name is written straight into the record, as a file with an overlong one would
            // bring it. With 4000 letters it is above the limit, gets cut and is listed once in
            // mOpenShortened; since the model in memory now differs from what was read, it counts
            // as edited.
            m.store().mcNodeDefs.Item(QStringLiteral("N1")).NodeName = QString(4000, QLatin1Char('G'));
            ModelLoad::checkReadLimits(m);
            QCOMPARE(m.mOpenShortened.size(), 1);
        }) << true << N << QString();
        // Relies on the sample having no text above the limits. Were one added to it, this row
        // would fail although the operation is right.
        QTest::newRow("checkReadLimits, none shortened") << Op([](ModelContext &m) { ModelLoad::checkReadLimits(m); })
                                                         << false << N << QString();
        QTest::newRow("addParticipant, registered at the login") << Op([](ModelContext &m) {
            LoginWrites::addParticipant(m, 9, QStringLiteral("Registered"), QStringLiteral("scrambled"));
        }) << true << ModelChange::Participants << QString();
        // The hierarchy and the structuring panes: the pros and cons name
        // their alternative and mark themselves for the save; a plex's
        // records copied mark the judgments.
        QTest::newRow("addProCon, its alternative") << Op([](ModelContext &m) {
            // PC4A holds the alternative's number and the change names its key: 2 becomes A2.
            // These rows repeat the earlier ones with the id and the mark for the save added.
            cPC pc;
            pc.PCid = 903;
            pc.PC4A = 2;
            pc.PCtype = QStringLiteral("PRO");
            StructuringEdits::addProCon(m, pc);
            QVERIFY(m.mProConsChanged);
        }) << true << D << QStringLiteral("A2");
        // The alternative has to be read from the record before the record goes, or there would be
        // nothing left to name A1 from.
        QTest::newRow("removeProCon, its alternative") << Op([](ModelContext &m) {
            StructuringEdits::removeProCon(m, QStringLiteral("901"));
            QVERIFY(m.mProConsChanged);
        }) << true << D << QStringLiteral("A1");
        // The mark can be relied on to be clear here because the test resets it after it has put
        // in the pro.
        QTest::newRow("removeProCon, no pro or con") << Op([](ModelContext &m) {
            StructuringEdits::removeProCon(m, QStringLiteral("907"));
            QVERIFY(!m.mProConsChanged);
        }) << false << D << QString();
        QTest::newRow("setProConDescription, marked") << Op([](ModelContext &m) {
            QVERIFY(StructuringEdits::setProConDescription(m, QStringLiteral("901"), QStringLiteral("dear")));
            QVERIFY(m.mProConsChanged);
        }) << true << D << QStringLiteral("A1");
        QTest::newRow("setProConPlace, marked") << Op([](ModelContext &m) {
            StructuringEdits::setProConPlace(m, QStringLiteral("901"), 5, 6);
            QVERIFY(m.mProConsChanged);
        }) << true << D << QStringLiteral("A1");
        QTest::newRow("markProConInHierarchy, marked") << Op([](ModelContext &m) {
            StructuringEdits::markProConInHierarchy(m, m.mcProCons.Count());
            QVERIFY(m.mProConsChanged);
        }) << true << D << QStringLiteral("A1");
        QTest::newRow("toggleProConInHierarchy, marked") << Op([](ModelContext &m) {
            StructuringEdits::toggleProConInHierarchy(m, m.mcProCons.Count());
            QVERIFY(m.mProConsChanged);
        }) << true << D << QStringLiteral("A1");
        // The map pairs the node copied, N1, with the one that receives the copy, N9901, and is
        // filed under the first. Existing judgments have to stay, so their number may not fall.
        // The next row passes an empty map, which may not even set the mark.
        QTest::newRow("copyNodesRecords") << Op([](ModelContext &m) {
            const int before = m.mcJudgments.Count();
            KeyedCollection<ModelContext::ObjOfElements> map;
            map.Add(ModelContext::ObjOfElements{QStringLiteral("N1"), QStringLiteral("N9901")}, QStringLiteral("N1"));
            HierarchyEdits::copyNodesRecords(m, map);
            QVERIFY(m.mJdgChanged);
            QVERIFY(m.mcJudgments.Count() >= before);
        }) << true << J << QString();
        QTest::newRow("copyNodesRecords, nothing to copy") << Op([](ModelContext &m) {
            HierarchyEdits::copyNodesRecords(m, KeyedCollection<ModelContext::ObjOfElements>());
            QVERIFY(!m.mJdgChanged);
        }) << false << J << QString();
        // The group windows' entries, the combine and the questionnaire.
        const auto twoToCombine = [](ModelContext &m) {
            // Entries of single people lie in arrays counted from 1, so two people need three
            // places and place 0 is not used. All four arrays have to be sized together with the
            // number to combine, since the entry operations write to the same place in several of
            // them.
            Engine::setNumToCombine(m, 2);
            m.KeyPadEntry.assign(3, false);
            m.NeedToCalculateForIndiv.assign(3, false);
            m.IndivData.assign(3, QString());
            m.IndivValues.assign(3, 0.0);
        };
        QTest::newRow("enterIndividualVote") << Op([twoToCombine](ModelContext &m) {
            twoToCombine(m);
            // Number 2 is the last valid one for two people, the upper edge of the range. The vote
            // marks the person as having entered and as needing calculation.
            GroupEdits::enterIndividualVote(m, QStringLiteral("N1"), 2);
            QVERIFY(m.KeyPadEntry[2] && m.NeedToCalculateForIndiv[2] && m.mJdgInClusterChanged);
        }) << true << J << QStringLiteral("N1");
        // Number 3 is one past the end of the arrays made for two people. The operation has to
        // check it before it writes, as there is no such place.
        QTest::newRow("enterIndividualVote, nobody of that number") << Op([twoToCombine](ModelContext &m) {
            twoToCombine(m);
            GroupEdits::enterIndividualVote(m, QStringLiteral("N1"), 3);
            QVERIFY(!m.mJdgInClusterChanged);
        }) << false << J << QString();
        // The judgment is found under the objective and the two elements joined, N1N2N3. Showing a
        // judgment that is already stored still changes the collection, so it is marked and noted
        // like an entered one.
        QTest::newRow("showStoredPairJudgment") << Op([](ModelContext &m) {
            GroupEdits::showStoredPairJudgment(m, QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3"), 4.0);
            const Judgment *j = m.mcJudgments.Find(QStringLiteral("N1N2N3"));
            QVERIFY(j && j->j == 4.0 && m.mJdgChanged);
        }) << true << J << QStringLiteral("N1");
        // In addition to the mark on the judgments, this row demands the mark on the cluster,
        // which the row for a stored judgment does not ask for.
        QTest::newRow("showPropagatedJudgment") << Op([](ModelContext &m) {
            GroupEdits::showPropagatedJudgment(m, QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3"), 6.0, QString(), 1);
            const Judgment *j = m.mcJudgments.Find(QStringLiteral("N1N2N3"));
            QVERIFY(j && j->j == 6.0 && m.mJdgChanged && m.mJdgInClusterChanged);
        }) << true << J << QStringLiteral("N1");
        // A person's entry is kept twice, as the text typed and as the number it stands for, in
        // the same place of two arrays. It has a mark of its own, mNotSavedIndiv, apart from those
        // of the collections.
        QTest::newRow("setIndividualEntry") << Op([twoToCombine](ModelContext &m) {
            twoToCombine(m);
            GroupEdits::setIndividualEntry(m, QStringLiteral("N77"), 1, QStringLiteral("0.5"), 0.5);
            QCOMPARE(m.IndivData[1], QStringLiteral("0.5"));
            QCOMPARE(m.IndivValues[1], 0.5);
            QVERIFY(m.mNotSavedIndiv);
        }) << true << Data << QStringLiteral("N77");
        QTest::newRow("setIndividualEntry, nobody of that number") << Op([twoToCombine](ModelContext &m) {
            twoToCombine(m);
            GroupEdits::setIndividualEntry(m, QStringLiteral("N77"), 3, QStringLiteral("0.5"), 0.5);
            QVERIFY(!m.mNotSavedIndiv);
        }) << false << Data << QString();
        QTest::newRow("combineClusterJudgments") << Op([](ModelContext &m) {
            GroupEdits::combineClusterJudgments(m, QStringLiteral("N1"), nullptr);
        }) << true << J << QStringLiteral("N1");
        // The key is looked up before anything is combined. An unknown node has no cluster, and
        // the call ends without a change.
        QTest::newRow("combineClusterJudgments, no such node") << Op([](ModelContext &m) {
            GroupEdits::combineClusterJudgments(m, QStringLiteral("N99999"), nullptr);
        }) << false << J << QString();
        // The formula record of N77 carries the type 9 afterwards, as text, the same value
        // makeFormulaPairwise writes. The change is told as one of the formulas, not of the
        // judgments.
        QTest::newRow("setObjectiveJudgedPairwise") << Op([](ModelContext &m) {
            GroupEdits::setObjectiveJudgedPairwise(m, QStringLiteral("N77"));
            QCOMPARE(m.mcLLcritFormulas.Find(QStringLiteral("N77"))->FType, QStringLiteral("9"));
            QVERIFY(m.mLLcritFormulasChanged);
        }) << true << ModelChange::Formulas << QStringLiteral("N77");
        // Three marks have to be set: on the judgment itself, on the collection and on the
        // cluster. The change is noted under the objective.
        QTest::newRow("QuestionnaireEdits::enterJudgment") << Op([](ModelContext &m) {
            QuestionnaireEdits::enterJudgment(m, QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3"), 5.0, QString());
            const Judgment *j = m.mcJudgments.Find(QStringLiteral("N1N2N3"));
            QVERIFY(j && j->j == 5.0 && j->Changed && m.mJdgChanged && m.mJdgInClusterChanged);
        }) << true << J << QStringLiteral("N1");
        // The type is kept on the node's record but told as a change of the judgments, as it
        // decides how the cluster is judged. The next row has a node without a record, where
        // nothing may be created.
        QTest::newRow("QuestionnaireEdits::setComparisonType") << Op([](ModelContext &m) {
            QuestionnaireEdits::setComparisonType(m, QStringLiteral("N1"), QStringLiteral("P"));
            QCOMPARE(m.mcNodeinfo.Find(QStringLiteral("N1"))->jType, QStringLiteral("P"));
        }) << true << J << QStringLiteral("N1");
        QTest::newRow("QuestionnaireEdits::setComparisonType, no record") << Op([](ModelContext &m) {
            QuestionnaireEdits::setComparisonType(m, QStringLiteral("N99999"), QStringLiteral("P"));
        }) << false << J << QString();
        // Each judgment to restore is named by its full key with the value it had. The next row
        // hands in an empty list, which is a normal case: when nothing was kept, there is nothing
        // to undo and no change.
        QTest::newRow("QuestionnaireEdits::restoreJudgments") << Op([](ModelContext &m) {
            QuestionnaireEdits::restoreJudgments(m, QStringLiteral("N1"), {{QStringLiteral("N1N2N3"), 2.0, false}});
        }) << true << J << QStringLiteral("N1");
        QTest::newRow("QuestionnaireEdits::restoreJudgments, none kept") << Op([](ModelContext &m) {
            QuestionnaireEdits::restoreJudgments(m, QStringLiteral("N1"), {});
        }) << false << J << QString();
        // The data grid's edits of cells, rows, columns and musts, and the linking's judgments.
        QTest::newRow("enterAlternativeDatum") << Op([](ModelContext &m) {
            DataGridEdits::enterAlternativeDatum(m, m.mcAltsGlobal.Item(1).AID, QStringLiteral("N2"), QStringLiteral("7"));
            QVERIFY(m.mAltDataChanged);
        }) << true << Data << QStringLiteral("N2");
        // Two cells under two objectives go in with one call, and the test demands exactly one
        // change for them. Checking the second cell shows that the call worked through the list.
        QTest::newRow("enterAlternativeData") << Op([](ModelContext &m) {
            const QString aid = m.mcAltsGlobal.Item(1).AID;
            DataGridEdits::enterAlternativeData(m, {{aid, QStringLiteral("N2"), QStringLiteral("7")}, {aid, QStringLiteral("N3"), QStringLiteral("8")}});
            QCOMPARE(m.mcAltsData.Item(aid + QStringLiteral("N3")).Data, QStringLiteral("8"));
            QVERIFY(m.mAltDataChanged);
        }) << true << Data << QString();
        QTest::newRow("enterAlternativeData, none") << Op([](ModelContext &m) { DataGridEdits::enterAlternativeData(m, {}); }) << false
                                                    << Data << QString();
        QTest::newRow("enterCostValue") << Op([](ModelContext &m) {
            DataGridEdits::enterCostValue(m, m.mcAltsGlobal.Item(1).AID, 250.0);
            QVERIFY(m.mAltValuesChanged);
        }) << true << Data << QStringLiteral("N0");
        // Clearing a cell touches the text and the number derived from it, so both marks are set,
        // together with the one that asks for the values to be extracted anew.
        QTest::newRow("clearTypedCell") << Op([](ModelContext &m) {
            DataGridEdits::clearTypedCell(m, m.mcAltsGlobal.Item(1).AID, QStringLiteral("N2"));
            QVERIFY(m.mAltDataChanged && m.mAltValuesChanged && m.mNeedsReExtraction);
        }) << true << Data << QStringLiteral("N2");
        // The cell is written for both participants listed. The second is the one looked up, under
        // participant, alternative and column joined, such as 5A1C901 for an alternative A1.
        QTest::newRow("enterUserCell") << Op([](ModelContext &m) {
            DataGridEdits::enterUserCell(m, {QStringLiteral("0"), QStringLiteral("5")}, m.mcAltsGlobal.Item(1).AID, firstColumn(m),
                                         QStringLiteral("red"), QStringLiteral("Cost"));
            QVERIFY(m.mcUDColsData.Exists(QStringLiteral("5") + m.mcAltsGlobal.Item(1).AID + firstColumn(m)));
        }) << true << Data << QStringLiteral("C901");
        // The same cell is handed in twice on purpose: a repeated key has to be taken without
        // failing, and the call still tells one change.
        QTest::newRow("putUserCells") << Op([](ModelContext &m) {
            clsUDColData cell;
            cell.PID = QStringLiteral("0");
            cell.AID = m.mcAltsGlobal.Item(1).AID;
            cell.UID = firstColumn(m);
            cell.Data = QStringLiteral("red");
            DataGridEdits::putUserCells(m, {cell, cell});
        }) << true << Data << QString();
        QTest::newRow("putUserCells, none") << Op([](ModelContext &m) { DataGridEdits::putUserCells(m, {}); }) << false << Data << QString();
        // Unlike the rows of plain renaming above, this one also demands the mark on the data, as
        // the name was edited in a row of the grid. For an unknown alternative, in the next row,
        // that mark has to stay clear.
        QTest::newRow("renameAlternativeFromRow") << Op([](ModelContext &m) {
            const QString aid = m.mcAltsGlobal.Item(1).AID;
            DataGridEdits::renameAlternativeFromRow(m, aid, QStringLiteral("Tower"), QString(), std::nullopt);
            QCOMPARE(m.mcAltsGlobal.Item(aid).AltName, QStringLiteral("Tower"));
            QVERIFY(m.mAltDataChanged);
        }) << true << A << QString();
        QTest::newRow("renameAlternativeFromRow, no alternative") << Op([](ModelContext &m) {
            DataGridEdits::renameAlternativeFromRow(m, QStringLiteral("A999"), QStringLiteral("Tower"), QString(), std::nullopt);
            QVERIFY(!m.mAltDataChanged);
        }) << false << A << QString();
        QTest::newRow("addAlternativeFromRow") << Op([](ModelContext &m) {
            AltGlobal alt;
            alt.AID = QStringLiteral("A901");
            alt.AltName = QStringLiteral("Loft");
            DataGridEdits::addAlternativeFromRow(m, alt);
            QVERIFY(m.mcAltsGlobal.Exists(QStringLiteral("A901")) && m.mAltDataChanged);
        }) << true << A << QStringLiteral("A901");
        QTest::newRow("removeAlternativeFromRow") << Op([](ModelContext &m) {
            const QString aid = m.mcAltsGlobal.Item(1).AID;
            DataGridEdits::removeAlternativeFromRow(m, aid);
            QVERIFY(!m.mcAltsGlobal.Exists(aid) && m.mAltDataChanged);
        }) << true << A << QString();
        QTest::newRow("removeAlternativeFromRow, no alternative") << Op([](ModelContext &m) {
            DataGridEdits::removeAlternativeFromRow(m, QStringLiteral("A999"));
            QVERIFY(!m.mAltDataChanged);
        }) << false << A << QString();
        // As in the setAlternatives row, the records are the same and just the order is turned
        // round; here the mark on the data is demanded as well.
        QTest::newRow("orderAlternativesByRows") << Op([](ModelContext &m) {
            cAltsGlobal reversed;
            for (int k = m.mcAltsGlobal.Count(); k >= 1; --k) reversed.Add(m.mcAltsGlobal.Item(k), m.mcAltsGlobal.Item(k).AID);
            DataGridEdits::orderAlternativesByRows(m, reversed);
            QVERIFY(m.mAltDataChanged);
        }) << true << A << QString();
        // The selection is a list of its own beside the active alternatives. It is told as a
        // change of the alternatives and replaces the former selection, so exactly one is left.
        QTest::newRow("setSelectedAlternatives") << Op([](ModelContext &m) {
            cAltsActive marked;
            marked.Add(m.mcAltsGlobal.Item(1).AID, m.mcAltsGlobal.Item(1).AID);
            DataGridEdits::setSelectedAlternatives(m, marked);
            QCOMPARE(m.mcAltsSelected.Count(), 1);
        }) << true << A << QString();
        QTest::newRow("renameUserColumn") << Op([](ModelContext &m) {
            DataGridEdits::renameUserColumn(m, firstColumn(m), QStringLiteral("Price"));
            QCOMPARE(m.mcGridColsDefs.Item(firstColumn(m)).ColumnName, QStringLiteral("Price"));
        }) << true << Data << QStringLiteral("C901");
        QTest::newRow("renameUserColumn, no column")
            << Op([](ModelContext &m) { DataGridEdits::renameUserColumn(m, QStringLiteral("C999"), QStringLiteral("Price")); }) << false
            << Data << QString();
        // A user column has two definitions, one for its place in the grid and one for its data,
        // tied by the same key. Both go in with one call so that neither exists without the other.
        QTest::newRow("addUserColumn") << Op([](ModelContext &m) {
            clsGridColumn col;
            col.ColumnKey = QStringLiteral("U902");
            col.ColumnPos = 3;
            col.UserDefined = true;
            clsUDColDefs ud;
            ud.UID = col.ColumnKey;
            DataGridEdits::addUserColumn(m, col, ud);
            QVERIFY(m.mcGridColsDefs.Exists(QStringLiteral("U902")));
        }) << true << Data << QStringLiteral("U902");
        QTest::newRow("removeUserColumnRecords") << Op([](ModelContext &m) {
            DataGridEdits::removeUserColumnRecords(m, firstColumn(m), 3);
            QVERIFY(!m.mcGridColsDefs.Exists(firstColumn(m)));
        }) << true << Data << QStringLiteral("C901");
        QTest::newRow("setUserColumnPosition") << Op([](ModelContext &m) {
            DataGridEdits::setUserColumnPosition(m, firstColumn(m), 4);
            QCOMPARE(m.mcGridColsDefs.Item(firstColumn(m)).ColumnPos, qint16(4));
        }) << true << Data << QStringLiteral("C901");
        // The limit number 0 picks the field GE of the objective's formula record. So the formulas
        // are what is marked for the save, while the views are told of a change of the data.
        QTest::newRow("setMustLimit") << Op([](ModelContext &m) {
            DataGridEdits::setMustLimit(m, QStringLiteral("N2"), 0, QStringLiteral("5"));
            QCOMPARE(m.mcLLcritFormulas.Item(QStringLiteral("N2")).GE, QStringLiteral("5"));
            QVERIFY(m.mLLcritFormulasChanged);
        }) << true << Data << QStringLiteral("N2");
        // The pasted datum names its objective by index in the second list, whose place 0 is
        // empty: objective 1 is N2. A single datum is left afterwards, which shows that a paste
        // replaces the data held and does not add to them.
        QTest::newRow("putPastedData") << Op([](ModelContext &m) {
            const QString aid = m.mcAltsGlobal.Item(1).AID;
            static const QString text = QStringLiteral("9");
            DataGridEdits::PastedDatum d;
            d.objective = 1;
            d.data = text;
            d.hasValue = true;
            d.value = 0.9;
            DataGridEdits::putPastedData(m, {aid}, {QString(), QStringLiteral("N2")}, {d}, 1);
            QCOMPARE(m.mcAltsData.Count(), 1);
            QVERIFY(m.mAltDataChanged && m.mAltValuesChanged);
        }) << true << Data << QString();
        // What is handed in is what remains after the erase. With nothing remaining the values
        // have to go as well, since a value without its datum would still be counted.
        QTest::newRow("putDataAfterErase") << Op([](ModelContext &m) {
            DataGridEdits::putDataAfterErase(m, cAltData());
            QVERIFY(m.mcAltsData.isEmpty() && m.mcAltsValues.isEmpty() && m.mAltDataChanged);
        }) << true << Data << QString();
        QTest::newRow("removeObjectiveJudgments") << Op([](ModelContext &m) {
            DataGridEdits::removeObjectiveJudgments(m, QStringLiteral("N1"));
            QVERIFY(m.mJdgChanged);
        }) << true << J << QStringLiteral("N1");
        QTest::newRow("writeLinkedJudgment") << Op([](ModelContext &m) {
            DataGridEdits::writeLinkedJudgment(m, QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3"), 4.0);
            QVERIFY(m.mJdgChanged);
        }) << true << J << QStringLiteral("N1");
        // The assessment's edits: modes, data and values, judgments, formulas, intensities.
        const auto F = ModelChange::Formulas;
        QTest::newRow("setEnforceMode") << Op([](ModelContext &m) { AssessmentEdits::setEnforceMode(m, QStringLiteral("N1"), true); })
                                        << true << N << QStringLiteral("N1");
        // The modes are told as a change of the judgments, whereas setEnforceMode just above is
        // told as one of the node.
        QTest::newRow("setNodeModes") << Op([](ModelContext &m) {
            AssessmentEdits::setNodeModes(m, QStringLiteral("N1"), QStringLiteral("V"), QStringLiteral("I"), QStringLiteral("2"));
        }) << true << J << QStringLiteral("N1");
        QTest::newRow("setNodeTypeCode") << Op([](ModelContext &m) { AssessmentEdits::setNodeTypeCode(m, QStringLiteral("N1"), QStringLiteral("P")); })
                                         << true << J << QStringLiteral("N1");
        QTest::newRow("markClusterReset") << Op([](ModelContext &m) { AssessmentEdits::markClusterReset(m, QStringLiteral("N1"), Engine::ShownComparison()); })
                                          << true << ModelChange::Priorities << QStringLiteral("N1");
        QTest::newRow("enterDatum") << Op([](ModelContext &m) {
            AssessmentEdits::enterDatum(m, m.mcAltsGlobal.Item(1).AID, QStringLiteral("N77"), QStringLiteral("5"));
            QVERIFY(m.mAltDataChanged);
        }) << true << Data << QStringLiteral("N77");
        // The note and the datum share one record and the value lies in another collection. All
        // three arrive together as one change of the data, even though a note set on its own is
        // told as a change of the documents.
        QTest::newRow("putHostCell") << Op([](ModelContext &m) {
            AssessmentEdits::HostCell cell;
            cell.datum = QStringLiteral("7");
            cell.note = QStringLiteral("a note");
            cell.value = 7.0;
            const QString aid = m.mcAltsGlobal.Item(1).AID;
            AssessmentEdits::putHostCell(m, aid, QStringLiteral("N77"), cell);
            QCOMPARE(m.mcAltsData.Item(aid + QStringLiteral("N77")).Note, QStringLiteral("a note"));
            QCOMPARE(m.mcAltsValues.Item(aid + QStringLiteral("N77")).Value, 7.0);
            QVERIFY(m.mAltDataChanged && m.mAltValuesChanged);
        }) << true << Data << QStringLiteral("N77");
        // The object stands for one pass over the alternatives. It collects what set writes and
        // notes it when it is destroyed, at the end of this lambda, so a pass over many
        // alternatives tells one change instead of one for each.
        QTest::newRow("FormulaValues") << Op([](ModelContext &m) {
            AssessmentEdits::FormulaValues values(m);
            for (int i = 1; i <= m.mcAltsGlobal.Count(); ++i) values.set(m.mcAltsGlobal.Item(i).AID, QStringLiteral("N77"), 0.5);
            QVERIFY(!m.changes().unsaved());   // noted once, as the pass ends
        }) << true << Data << QStringLiteral("N77");
        // Update changes a value that exists and does not add one. A999N77 is not there, so the
        // pass wrote nothing and its end has to be silent too.
        QTest::newRow("FormulaValues, nothing written") << Op([](ModelContext &m) {
            AssessmentEdits::FormulaValues values(m);
            values.update(QStringLiteral("A999"), QStringLiteral("N77"), 0.5);
        }) << false << Data << QString();
        // The objective is read from a value the sample holds, so there is something to remove
        // whatever keys it uses. The following row names an objective without values and has to
        // find nothing to note.
        QTest::newRow("removeAlternativeValuesUnder") << Op([](ModelContext &m) {
            QVERIFY(m.mcAltsValues.Count() > 0);
            AssessmentEdits::removeAlternativeValuesUnder(m, m.mcAltsValues.Item(1).WRT);
        }) << true << Data << QString();
        QTest::newRow("removeAlternativeValuesUnder, none") << Op([](ModelContext &m) {
            AssessmentEdits::removeAlternativeValuesUnder(m, QStringLiteral("N99999"));
        }) << false << Data << QString();
        QTest::newRow("removeAlternativeDataUnder, none") << Op([](ModelContext &m) {
            AssessmentEdits::removeAlternativeDataUnder(m, QStringLiteral("N99999"));
        }) << false << Data << QString();
        QTest::newRow("removeJudgmentsUnder") << Op([](ModelContext &m) {
            QVERIFY(m.mcJudgments.Count() > 0);
            AssessmentEdits::removeJudgmentsUnder(m, m.mcJudgments.Item(1).WRT.value());
            QVERIFY(m.mJdgChanged);
        }) << true << J << QString();
        QTest::newRow("removeDataNamingIntensity, none") << Op([](ModelContext &m) {
            AssessmentEdits::removeDataNamingIntensity(m, QStringLiteral("N1"), QStringLiteral("I999"));
        }) << false << Data << QString();
        QTest::newRow("writeJudgments") << Op([](ModelContext &m) {
            const std::vector<AssessmentEdits::PairJudgment> one{{QStringLiteral("N901"), QStringLiteral("N902"), 3.0}};
            const bool changed = AssessmentEdits::writeJudgments(m, QStringLiteral("N1"), one, Engine::JudgmentWrite());
            QVERIFY(changed);
            QVERIFY(m.mJdgChanged);
        }) << true << J << QStringLiteral("N1");
        // The judgment is copied first and its own value written back. With LeavesAlone an equal
        // value is not a write: the result is false and the mark stays clear, so a window closed
        // without an edit does not make the model unsaved.
        QTest::newRow("writeJudgments, the values they hold") << Op([](ModelContext &m) {
            const Judgment j = m.mcJudgments.Item(1);
            Engine::JudgmentWrite same;
            same.same = Engine::JudgmentWrite::Same::LeavesAlone;
            const std::vector<AssessmentEdits::PairJudgment> one{{j.N1.value(), j.N2.value(), j.j.value()}};
            const bool changed = AssessmentEdits::writeJudgments(m, j.WRT.value(), one, same);
            QVERIFY(!changed);
            QVERIFY(!m.mJdgChanged);
        }) << false << J << QString();
        // The pair N901 and N902 has no judgment under N1 yet, so it is added. The next row hands
        // in the first judgment the model holds, which is found by its key and left alone.
        QTest::newRow("addJudgmentUnlessPresent") << Op([](ModelContext &m) {
            Judgment j;
            j.WRT = QStringLiteral("N1");
            j.N1 = QStringLiteral("N901");
            j.N2 = QStringLiteral("N902");
            j.j = 2.0;
            AssessmentEdits::addJudgmentUnlessPresent(m, j);
        }) << true << J << QStringLiteral("N1");
        QTest::newRow("addJudgmentUnlessPresent, present")
            << Op([](ModelContext &m) { AssessmentEdits::addJudgmentUnlessPresent(m, m.mcJudgments.Item(1)); }) << false << J << QString();
        // The formula under edit is a separate copy, reached through the reference returned here,
        // and changing it notes nothing. Recording files it under its objective in the collection,
        // and that is the edit.
        QTest::newRow("recordEditedFormula") << Op([](ModelContext &m) {
            m.setNewCurrentObjFormula(QStringLiteral("N77")).FType = QStringLiteral("3");
            AssessmentEdits::recordEditedFormula(m);
            QVERIFY(m.mcLLcritFormulas.Exists(QStringLiteral("N77")));
            QVERIFY(m.mLLcritFormulasChanged);
        }) << true << F << QStringLiteral("N77");
        // Loading the model may leave a formula under edit, so it is taken away first. Recording
        // with none has to do nothing.
        QTest::newRow("recordEditedFormula, none edited") << Op([](ModelContext &m) {
            m.unsetCurrentObjFormula();
            AssessmentEdits::recordEditedFormula(m);
        }) << false << F << QString();
        QTest::newRow("makeFormulaPairwise") << Op([](ModelContext &m) {
            AssessmentEdits::makeFormulaPairwise(m, QStringLiteral("N77"));
            QCOMPARE(m.mcLLcritFormulas.Item(QStringLiteral("N77")).FType, QStringLiteral("9"));
        }) << true << F << QStringLiteral("N77");
        // The record is made pairwise through the store and the mark cleared, so a mark found
        // afterwards could come from the operation alone. Making it pairwise a second time is no
        // edit.
        QTest::newRow("makeFormulaPairwise, pairwise already") << Op([](ModelContext &m) {
            llCritFormula r;
            r.WRT = QStringLiteral("N77");
            r.FType = QStringLiteral("9");
            m.store().mcLLcritFormulas.Add(r, r.WRT);
            m.mLLcritFormulasChanged = false;
            AssessmentEdits::makeFormulaPairwise(m, QStringLiteral("N77"));
            QVERIFY(!m.mLLcritFormulasChanged);
        }) << false << F << QString();
        QTest::newRow("formulaCellEdited") << Op([](ModelContext &m) { AssessmentEdits::formulaCellEdited(m, QStringLiteral("N77")); })
                                           << true << F << QStringLiteral("N77");
        // The source formula names no objective: the fields are copied onto the formula of the
        // objective given, and the change is noted under that one.
        QTest::newRow("copyFormulaFields") << Op([](ModelContext &m) {
            llCritFormula from;
            from.FType = QStringLiteral("3");
            AssessmentEdits::copyFormulaFields(m, QStringLiteral("N77"), from);
        }) << true << F << QStringLiteral("N77");
        QTest::newRow("setEditedFormulaCurve") << Op([](ModelContext &m) {
            m.setNewCurrentObjFormula(QStringLiteral("N77"));
            AssessmentEdits::setEditedFormulaCurve(m, QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("10"), QString());
        }) << true << F << QStringLiteral("N77");
        QTest::newRow("setEditedFormulaCurve, none edited") << Op([](ModelContext &m) {
            m.unsetCurrentObjFormula();
            AssessmentEdits::setEditedFormulaCurve(m, QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("10"), QString());
        }) << false << F << QString();
        // The operation is given a name and makes the key itself, so the row cannot know the id in
        // advance and leaves it unchecked.
        QTest::newRow("addIntensity") << Op([](ModelContext &m) { AssessmentEdits::addIntensity(m, QStringLiteral("Good")); }) << true << F
                                      << QString();
        QTest::newRow("addObjectiveIntensity") << Op([](ModelContext &m) {
            llCritIntensity r;
            r.WRT = QStringLiteral("N77");
            r.IID = QStringLiteral("I901");
            AssessmentEdits::addObjectiveIntensity(m, r);
            QVERIFY(m.mLLcritFormulasChanged);
        }) << true << F << QStringLiteral("N77");
        // N77 has no intensity I901 in the sample. This and the two rows after it cover a missing
        // record; the same operations come again below with the record put in first.
        QTest::newRow("setIntensityScale, no intensity")
            << Op([](ModelContext &m) { AssessmentEdits::setIntensityScale(m, QStringLiteral("N77"), QStringLiteral("I901"), 0.5); }) << false
            << F << QString();
        QTest::newRow("removeObjectiveIntensity, no intensity")
            << Op([](ModelContext &m) { AssessmentEdits::removeObjectiveIntensity(m, QStringLiteral("N77"), QStringLiteral("I901")); })
            << false << F << QString();
        QTest::newRow("removeIntensitiesOf, none")
            << Op([](ModelContext &m) { AssessmentEdits::removeIntensitiesOf(m, QStringLiteral("N99999")); }) << false << F << QString();
        QTest::newRow("renameIntensity") << Op([](ModelContext &m) {
            Intensity i;
            i.IID = QStringLiteral("I901");
            m.store().mcIntensities.Add(i, i.IID);
            AssessmentEdits::renameIntensity(m, QStringLiteral("I901"), QStringLiteral("Fair"));
        }) << true << F << QString();
        QTest::newRow("setIntensityScale") << Op([](ModelContext &m) {
            addN77Intensity(m);
            AssessmentEdits::setIntensityScale(m, QStringLiteral("N77"), QStringLiteral("I901"), 0.5);
        }) << true << F << QStringLiteral("N77");
        QTest::newRow("removeObjectiveIntensity") << Op([](ModelContext &m) {
            addN77Intensity(m);
            AssessmentEdits::removeObjectiveIntensity(m, QStringLiteral("N77"), QStringLiteral("I901"));
        }) << true << F << QStringLiteral("N77");
        QTest::newRow("removeIntensitiesOf") << Op([](ModelContext &m) {
            addN77Intensity(m);
            AssessmentEdits::removeIntensitiesOf(m, QStringLiteral("N77"));
        }) << true << F << QStringLiteral("N77");
        QTest::newRow("removeAlternativeDataUnder") << Op([](ModelContext &m) {
            addN77DatumOfIntensity(m);
            AssessmentEdits::removeAlternativeDataUnder(m, QStringLiteral("N77"));
            QVERIFY(m.mAltDataChanged);
        }) << true << Data << QStringLiteral("N77");
        // The objective and the intensity both have to match the datum put in, N77 and I901. The
        // change is told as one of the data, as the intensity itself stays.
        QTest::newRow("removeDataNamingIntensity") << Op([](ModelContext &m) {
            addN77DatumOfIntensity(m);
            AssessmentEdits::removeDataNamingIntensity(m, QStringLiteral("N77"), QStringLiteral("I901"));
        }) << true << Data << QStringLiteral("N77");

        // The assessment, second round: the erase, the saves that follow a
        // formula's change, the recalculation, the edited formula's type and
        // the intensities taken back.
        const auto Pri = ModelChange::Priorities;
        // An erase is a write of 0 with NotAdded: an existing judgment is emptied, and a pair
        // without one would not gain an empty record. Compare the earlier row where a 0 that is
        // Ignored counts as nothing written.
        QTest::newRow("writeJudgments, a cluster's erase") << Op([](ModelContext &m) {
            const Judgment j = m.mcJudgments.Item(1);
            Engine::JudgmentWrite emptied;
            emptied.missing = Engine::JudgmentWrite::Missing::NotAdded;
            const std::vector<AssessmentEdits::PairJudgment> one{{j.N1.value(), j.N2.value(), 0.0}};
            QVERIFY(AssessmentEdits::writeJudgments(m, j.WRT.value(), one, emptied));
            QVERIFY(m.mJdgChanged);
        }) << true << J << QString();
        // Removing an objective's judgments has to mark the data too, so that its column is saved
        // again. The mark is cleared first to show that this operation sets it.
        QTest::newRow("removeJudgmentsUnder, the column's data") << Op([](ModelContext &m) {
            m.mAltDataChanged = false;
            AssessmentEdits::removeJudgmentsUnder(m, QStringLiteral("N1"));
            QVERIFY(m.mAltDataChanged && m.mJdgChanged);
        }) << true << J << QStringLiteral("N1");
        QTest::newRow("Recalculation, the plex") << Op([](ModelContext &m) {
            // A priority the judgments do not give: the recalculation writes it anew.
            m.store().mcNodeinfo.Item(QStringLiteral("N2")).Lpriority = 0.0;
            const Engine::PlexRun run(m, QStringLiteral("N1"), Engine::ShownComparison());
            AssessmentEdits::Recalculation r(m);
            QVERIFY(r.plex(run, {}, 1000));
        }) << true << Pri << QString();
        // The engine's own run brings the priorities to what the judgments give, without a note.
        // The second run then writes the same results, finds no difference and returns false, and
        // the end of the recalculation tells nothing.
        QTest::newRow("Recalculation, none changed") << Op([](ModelContext &m) {
            const Engine::PlexRun run(m, QStringLiteral("N1"), Engine::ShownComparison());
            Engine::recalculatePlex(m, run);   // the engine's own steps note nothing
            AssessmentEdits::Recalculation r(m);
            QVERIFY(!r.plex(run, {}, 1000));
        }) << false << Pri << QString();
        // The type is first set through the reference, which notes nothing, and then changed from
        // 3 to 4 by the operation. The next row asks for the 3 it has and expects no change.
        QTest::newRow("setEditedFormulaType") << Op([](ModelContext &m) {
            m.setNewCurrentObjFormula(QStringLiteral("N77")).FType = QStringLiteral("3");
            AssessmentEdits::setEditedFormulaType(m, QStringLiteral("4"));
        }) << true << F << QStringLiteral("N77");
        QTest::newRow("setEditedFormulaType, the same") << Op([](ModelContext &m) {
            m.setNewCurrentObjFormula(QStringLiteral("N77")).FType = QStringLiteral("3");
            AssessmentEdits::setEditedFormulaType(m, QStringLiteral("3"));
        }) << false << F << QString();
        // The two collections are copied by value before the intensity is put in, so they are a
        // picture of the state before. Restoring replaces the present ones with the copies, and
        // the added record is gone.
        QTest::newRow("restoreIntensities") << Op([](ModelContext &m) {
            const cIntensities intensities = m.mcIntensities;
            const cLLcritIntensities objectives = m.mcLLcritIntensities;
            addN77Intensity(m);
            AssessmentEdits::restoreIntensities(m, intensities, objectives);
            QVERIFY(!m.mcLLcritIntensities.Exists(QStringLiteral("N77I901")));
        }) << true << F << QString();
        // data grid, second round: the active set chosen, every mark set, an extraction's end.
        QTest::newRow("chooseActiveAlternatives") << Op([](ModelContext &m) {
            cAltsActive active;
            active.Add(m.mcAltsGlobal.Item(1).AID);
            DataGridEdits::chooseActiveAlternatives(m, active);
            QCOMPARE(m.mcAltsActive.Count(), 1);
        }) << true << A << QString();
        // The same list is set as in the row above, but by a restore and not by a choice of the
        // user: it has to take effect without a note. Code that acts for the user must call
        // chooseActiveAlternatives instead, or the model would count as saved.
        QTest::newRow("setActiveAlternatives, the tabs' restore") << Op([](ModelContext &m) {
            cAltsActive active;
            active.Add(m.mcAltsGlobal.Item(1).AID);
            DataGridEdits::setActiveAlternatives(m, active);
            QCOMPARE(m.mcAltsActive.Count(), 1);
        }) << false << A << QString();
        // The hierarchy and group windows, second round: the restructuring's
        // edits of the records, and the group pairwise window's calculation.
        {
            const auto Prty = ModelChange::Priorities;
            // A cell of participant 1 for alternative A1 in column C901, filed as 1A1C901. It is
            // put in through the store, so the operation's change is the one heard.
            const auto userCell = [](ModelContext &m) {
                clsUDColData d;
                d.PID = QStringLiteral("1");
                d.AID = QStringLiteral("A1");
                d.UID = QStringLiteral("C901");
                m.store().mcUDColsData.Add(d, d.PID + d.AID + d.UID);
            };
            // A node has a definition and an information record, both under the same key. They are
            // added by one call and told as one change.
            QTest::newRow("addGivenNodeRecords") << Op([](ModelContext &m) {
                NodeDefs d;
                d.NID = QStringLiteral("N901");
                NodeInfo r;
                r.NID = QStringLiteral("N901");
                RestructureEdits::addGivenNodeRecords(m, d, r);
            }) << true << N << QStringLiteral("N901");
            QTest::newRow("removeRecordsOfNodes")
                << Op([](ModelContext &m) { RestructureEdits::removeRecordsOfNodes(m, {QStringLiteral("N2")}); }) << true << N << QString();
            QTest::newRow("removeRecordsOfNodes, none")
                << Op([](ModelContext &m) { RestructureEdits::removeRecordsOfNodes(m, {}); }) << false << N << QString();
            QTest::newRow("addAltPriority") << Op([](ModelContext &m) {
                AltPrty p;
                p.AID = QStringLiteral("A901");
                p.WRT = QStringLiteral("N2");
                RestructureEdits::addAltPriority(m, p);
            }) << true << Prty << QStringLiteral("N2");
            // The note ends on the alternative's record under the goal, A901N1, which did not
            // exist before in this row. The change is noted under the alternative, not under the
            // goal or the objective it came from.
            QTest::newRow("moveAltNoteToGoal") << Op([](ModelContext &m) {
                RestructureEdits::moveAltNoteToGoal(m, QStringLiteral("A901"), {QStringLiteral("N2")}, QStringLiteral("N1"),
                                                    QStringLiteral("1"), QStringLiteral("its own"));
                QCOMPARE(m.mcAltsPrty.Item(QStringLiteral("A901N1")).Note, QStringLiteral("its own"));
            }) << true << D << QStringLiteral("A901");
            // The judgment is removed under its old key and filed under the one its new elements
            // give: with N903 for N902 it becomes N77N901N903. The old key has to be passed
            // separately, as the changed copy no longer tells it. Both steps are one change, and
            // the helper that adds the judgment notes none.
            QTest::newRow("moveJudgment") << Op([](ModelContext &m) {
                QvTest::addJudgment(m, QStringLiteral("N77"), QStringLiteral("N901"), QStringLiteral("N902"), 3);
                Judgment to = m.mcJudgments.Item(QStringLiteral("N77N901N902"));
                to.N2 = QStringLiteral("N903");
                RestructureEdits::moveJudgment(m, QStringLiteral("N77N901N902"), to);
            }) << true << J << QStringLiteral("N77");
            QTest::newRow("addJudgmentUnlessHeld") << Op([](ModelContext &m) {
                Judgment j;
                j.WRT = QStringLiteral("N77");
                j.N1 = QStringLiteral("N901");
                j.N2 = QStringLiteral("N902");
                j.j = 3.0;
                RestructureEdits::addJudgmentUnlessHeld(m, j);
            }) << true << J << QStringLiteral("N77");
            QTest::newRow("addJudgmentUnlessHeld, held") << Op([](ModelContext &m) {
                QvTest::addJudgment(m, QStringLiteral("N77"), QStringLiteral("N901"), QStringLiteral("N902"), 3);
                RestructureEdits::addJudgmentUnlessHeld(m, m.mcJudgments.Item(QStringLiteral("N77N901N902")));
            }) << false << J << QString();
            QTest::newRow("removeJudgmentsNaming") << Op([](ModelContext &m) {
                QvTest::addJudgment(m, QStringLiteral("N77"), QStringLiteral("N901"), QStringLiteral("N902"), 3);
                RestructureEdits::removeJudgmentsNaming(m, {QStringLiteral("N902")});
                QVERIFY(!m.mcJudgments.Exists(QStringLiteral("N77N901N902")));
            }) << true << J << QString();
            QTest::newRow("removeJudgmentsNaming, none")
                << Op([](ModelContext &m) { RestructureEdits::removeJudgmentsNaming(m, {QStringLiteral("N99999")}); }) << false << J
                << QString();
            // The pairs lead from the old owner to the new. The pro put in by addPro belongs to
            // A1, so one record moves; the next row names an owner without any.
            QTest::newRow("moveProConOwners") << Op([](ModelContext &m) {
                RestructureEdits::moveProConOwners(m, {{QStringLiteral("A1"), QStringLiteral("N77")}});
                QVERIFY(m.mProConsChanged);
            }) << true << D << QString();
            QTest::newRow("moveProConOwners, none")
                << Op([](ModelContext &m) { RestructureEdits::moveProConOwners(m, {{QStringLiteral("A99999"), QStringLiteral("N77")}}); })
                << false << D << QString();
            QTest::newRow("removeProConsOf")
                << Op([](ModelContext &m) { RestructureEdits::removeProConsOf(m, {QStringLiteral("A1")}); }) << true << D << QString();
            QTest::newRow("removeProConsOf, none")
                << Op([](ModelContext &m) { RestructureEdits::removeProConsOf(m, {QStringLiteral("A99999")}); }) << false << D << QString();
            // A cell's key contains its alternative, so moving it to another owner means filing it
            // anew: 1A1C901 becomes 1N77C901. Changing the field alone would leave it under a key
            // nobody looks up.
            QTest::newRow("moveUserColumnCells") << Op([userCell](ModelContext &m) {
                userCell(m);
                RestructureEdits::moveUserColumnCells(m, {{QStringLiteral("A1"), QStringLiteral("N77")}});
                QVERIFY(m.mcUDColsData.Exists(QStringLiteral("1N77C901")));
            }) << true << Data << QString();
            QTest::newRow("moveUserColumnCells, none") << Op([userCell](ModelContext &m) {
                userCell(m);
                RestructureEdits::moveUserColumnCells(m, {{QStringLiteral("A99999"), QStringLiteral("N77")}});
            }) << false << Data << QString();
            QTest::newRow("removeUserColumnCellsOf") << Op([userCell](ModelContext &m) {
                userCell(m);
                RestructureEdits::removeUserColumnCellsOf(m, {QStringLiteral("A1")});
            }) << true << Data << QString();
            QTest::newRow("removeUserColumnCellsOf, none") << Op([userCell](ModelContext &m) {
                userCell(m);
                RestructureEdits::removeUserColumnCellsOf(m, {QStringLiteral("A99999")});
            }) << false << Data << QString();
            // The calculation is handed in as a function and has to be run before the call
            // returns, as the local variable it sets is checked right after. The operation adds
            // the note around it.
            QTest::newRow("recalculateShownPriorities") << Op([](ModelContext &m) {
                bool calculated = false;
                GroupEdits::recalculateShownPriorities(m, [&] { calculated = true; });
                QVERIFY(calculated);
            }) << true << Prty << QString();
        }
    }

    // The participant shown read again from the file is heard by the views
    // (the priorities they show changed) and is no edit: the model stays saved.
    void aReadingIsHeardAndLeavesTheModelSaved() {
        // The first reading starts from a saved model and must leave it saved. The second starts
        // from an unsaved one, because a reading may not clear that state either: the edits not
        // yet in the file would be lost without a question.
        OpenModel o(sample);
        QVERIFY(o.opened);
        ModelContext &m = o.m;
        m.changes().saved();
        Heard heard(m);
        GroupEdits::reloadParticipantShown(m);
        QCOMPARE(heard.changes.size(), 1);
        QCOMPARE(heard.changes.first().kind, ModelChange::Priorities);
        QVERIFY(heard.changes.first().id.isEmpty());
        QVERIFY(!m.changes().unsaved());
        // After a combine whose save failed the rows stay unsaved in memory, and are shown.
        m.changes().setUnsavedByHand(true);
        GroupEdits::showCombination(m);
        QCOMPARE(heard.changes.size(), 2);
        QVERIFY(m.changes().unsaved());
    }

    // A cluster calculated by the caller while a recalculation runs notes the
    // priorities as no edit of its own; the recalculation hears it and notes
    // its one change of the priorities, the user's, as it ends.
    void aRecalculationHearsAClusterCalculatedInIt() {
        // The recalculation listens to the same signal as the views. The first change heard is the
        // cluster's own, which leaves the model saved; the second comes from the recalculation's
        // end at the closing brace, has no id and makes the model unsaved.
        OpenModel o(sample);
        QVERIFY(o.opened);
        ModelContext &m = o.m;
        m.changes().saved();
        Heard heard(m);
        {
            AssessmentEdits::Recalculation r(m);
            // Stands for a caller that calculates a cluster during the run. The recalculation has
            // not written anything itself here, so its changed state can come from hearing this
            // note alone.
            HierarchyEdits::markClusterAssessedInMode(m, QStringLiteral("N1"), QStringLiteral("N"));
            QVERIFY(!m.changes().unsaved());
            QVERIFY(r.changed());
        }
        QVERIFY(m.changes().unsaved());
        QCOMPARE(heard.changes.size(), 2);
        QCOMPARE(heard.changes.last(), (ModelChange{ModelChange::Priorities, QString(), ModelChange::AnyParticipant}));
    }

    // The mode a tab is viewed in: kept for the next save and heard by the
    // views, but viewing leaves the model as saved as it was; the mode it
    // has already changes nothing.
    void aModeChosenIsKeptAndLeavesTheModelAsSaved() {
        OpenModel o(sample);
        QVERIFY(o.opened);
        ModelContext &m = o.m;
        m.changes().saved();
        // Picks a mode the node does not have, V or else G, since choosing the present one would
        // change nothing and the test would prove nothing.
        const QString mode = m.mcNodeinfo.Item(QStringLiteral("N1")).jMode == QLatin1String("V") ? QStringLiteral("G") : QStringLiteral("V");
        Heard heard(m);
        WindowEdits::chooseNodeMode(m, QStringLiteral("N1"), mode);
        QCOMPARE(m.mcNodeinfo.Item(QStringLiteral("N1")).jMode, mode);
        // The record carries its own mark, so the next save writes the mode although the model as
        // a whole does not count as edited.
        QVERIFY(m.mcNodeinfo.Item(QStringLiteral("N1")).Changed);
        QCOMPARE(heard.changes.size(), 1);
        QCOMPARE(heard.changes.last().kind, ModelChange::Judgments);
        QVERIFY(!m.changes().unsaved());
        QVERIFY(!m.mEditsNotInWorkingCopy);
        WindowEdits::chooseNodeMode(m, QStringLiteral("N1"), mode);
        QCOMPARE(heard.changes.size(), 1);
    }

    // Runs one row: opens the sample, prepares it, brings it back to saved, runs the operation and
    // compares what was told. The order matters, since a mark or a note left from the preparation
    // would be taken for the operation's.
    void eachOperationNotesItsChange() {
        QFETCH(Op, op);
        QFETCH(bool, changes);
        QFETCH(ModelChange::Kind, kind);
        QFETCH(QString, id);
        OpenModel o(sample);
        QVERIFY(o.opened);
        ModelContext &m = o.m;
        m.mFacilitator = true;
        addPro(m);
        addColumn(m);
        // Puts the model back to saved after the preparation, so that an unsaved state found below
        // can come from the operation alone.
        m.changes().saved();
        // Rows assert these two marks in both directions, set after an edit and clear after a
        // refusal, so they need a known start.
        m.mProConsChanged = m.mJdgChanged = false;

        Heard heard(m);
        op(m);
        // A failed check inside the operation returned from its lambda alone. Without this line
        // the test would run on and add misleading failures about missing changes to the real one.
        if (QTest::currentTestFailed()) return;
        if (!changes) {
            // A refused operation must leave no trace in any of the three places: the signal, the
            // unsaved state, and the model's own flag for edits not yet in its working copy.
            QVERIFY(heard.changes.isEmpty());
            QVERIFY(!m.changes().unsaved());
            QVERIFY(!m.mEditsNotInWorkingCopy);
            return;
        }
        QVERIFY(m.changes().unsaved());
        QVERIFY(m.mEditsNotInWorkingCopy);
        QVERIFY(!heard.changes.isEmpty());
        // The last change is the operation's own, also in the rows that run something else first
        // and so hear two.
        const ModelChange &last = heard.changes.last();
        QCOMPARE(last.kind, kind);
        if (!id.isEmpty()) QCOMPARE(last.id, id);
        // One change for the operation (a row that runs one first heard its own too).
        const QByteArray tag = QTest::currentDataTag();
        // (The picture rows make the model's picture tables first.)
        QCOMPARE(heard.changes.size(), tag == "setMappedDatum, kept" || tag == "deletePerson" || tag.endsWith("Picture") ? 2 : 1);
    }

    // An operation that removes records may be handed a key read from one of
    // the records it removes (a value's WRT, the definition's NID): the key
    // outlives the record, the records under it all go, and the change is
    // noted under it. (A key that dangled reads freed memory here, which the
    // sanitized build reports.)
    void aKeyReadFromARemovedRecordOutlivesIt_data() {
        QTest::addColumn<Op>("op");
        // An empty text ends the test after the row's own checks, so for those rows the records
        // are checked and the changes are not.
        QTest::addColumn<QString>("noted");   // the id of the change heard last; empty: none heard
        const QString n77 = QStringLiteral("N77");
        // The key passed is the field of A901N77, a record the call removes. If the operation went
        // on reading it after that, the value of A902 under the same objective could stay behind;
        // its absence shows that the search went through to the end.
        QTest::newRow("removeAlternativeValuesUnder") << Op([](ModelContext &m) {
            AssessmentEdits::removeAlternativeValuesUnder(m, m.mcAltsValues.Item(QStringLiteral("A901N77")).WRT);
            QVERIFY(!m.mcAltsValues.Exists(QStringLiteral("A902N77")));
        }) << n77;
        QTest::newRow("removeAlternativeDataUnder") << Op([](ModelContext &m) {
            AssessmentEdits::removeAlternativeDataUnder(m, m.mcAltsData.Item(QStringLiteral("A901N77")).WRT);
            QVERIFY(!m.mcAltsData.Exists(QStringLiteral("A902N77")));
        }) << n77;
        QTest::newRow("removeJudgmentsUnder") << Op([](ModelContext &m) {
            AssessmentEdits::removeJudgmentsUnder(m, m.mcJudgments.Item(QStringLiteral("N77N901N902")).WRT.value());
            QVERIFY(!m.mcJudgments.Exists(QStringLiteral("N77N901N903")));
        }) << n77;
        // Both arguments come from the record to be removed. A901's datum names I901 and goes;
        // A902's names I902 and has to stay, which also shows that the text compared was not
        // damaged on the way.
        QTest::newRow("removeDataNamingIntensity") << Op([](ModelContext &m) {
            const AltData &d = m.mcAltsData.Item(QStringLiteral("A901N77"));
            AssessmentEdits::removeDataNamingIntensity(m, d.WRT, d.Data);
            QVERIFY(!m.mcAltsData.Exists(QStringLiteral("A901N77")));
            QVERIFY(m.mcAltsData.Exists(QStringLiteral("A902N77")));
        }) << n77;
        QTest::newRow("removeObjectiveIntensity") << Op([](ModelContext &m) {
            const llCritIntensity &i = m.mcLLcritIntensities.Item(QStringLiteral("N77I901"));
            AssessmentEdits::removeObjectiveIntensity(m, i.WRT, i.IID);
            QVERIFY(!m.mcLLcritIntensities.Exists(QStringLiteral("N77I901")));
        }) << n77;
        QTest::newRow("removeIntensitiesOf") << Op([](ModelContext &m) {
            AssessmentEdits::removeIntensitiesOf(m, m.mcLLcritIntensities.Item(QStringLiteral("N77I901")).WRT);
            QVERIFY(!m.mcLLcritIntensities.Exists(QStringLiteral("N77I902")));
        }) << n77;
        QTest::newRow("removeAlternative") << Op([](ModelContext &m) {
            DataGridEdits::removeAlternative(m, m.mcAltsGlobal.Item(QStringLiteral("A901")).AID);
            QVERIFY(!m.mcAltsGlobal.Exists(QStringLiteral("A901")));
        }) << QStringLiteral("A901");
        // The cell lies in two collections, and the keys belong to the datum. Once that is removed
        // the value still has to be found by them, so the operation needs them intact for its
        // second step.
        QTest::newRow("removeCellRecords") << Op([](ModelContext &m) {
            const AltData &d = m.mcAltsData.Item(QStringLiteral("A901N77"));
            DataGridEdits::removeCellRecords(m, d.AID, d.WRT);
            QVERIFY(!m.mcAltsData.Exists(QStringLiteral("A901N77")));
            QVERIFY(!m.mcAltsValues.Exists(QStringLiteral("A901N77")));
        }) << QString();
        // A901 has values under N77 and N78. The key is read from the first, and the second has to
        // go too.
        QTest::newRow("removeAlternativeValueRecords") << Op([](ModelContext &m) {
            QVERIFY(DataGridEdits::removeAlternativeValueRecords(m, m.mcAltsValues.Item(QStringLiteral("A901N77")).AID));
            QVERIFY(!m.mcAltsValues.Exists(QStringLiteral("A901N78")));
        }) << QString();
        QTest::newRow("removeAlternativeUserCells") << Op([](ModelContext &m) {
            const clsUDColData &c = m.mcUDColsData.Item(QStringLiteral("0A901C901"));
            DataGridEdits::removeAlternativeUserCells(m, c.PID, c.AID);
            QVERIFY(m.mcUDColsData.isEmpty());
        }) << QString();
        // The column's definition owns the key that is still needed to find the cells, so the
        // emptied cells collection shows that the key was good after the definition had gone.
        QTest::newRow("removeUserColumnRecords") << Op([](ModelContext &m) {
            DataGridEdits::removeUserColumnRecords(m, m.mcGridColsDefs.Item(QStringLiteral("C901")).ColumnKey, 3);
            QVERIFY(!m.mcGridColsDefs.Exists(QStringLiteral("C901")));
            QVERIFY(m.mcUDColsData.isEmpty());
        }) << QStringLiteral("C901");
        QTest::newRow("removeObjectiveJudgments") << Op([](ModelContext &m) {
            DataGridEdits::removeObjectiveJudgments(m, m.mcJudgments.Item(QStringLiteral("N77N901N902")).WRT.value());
            QVERIFY(!m.mcJudgments.Exists(QStringLiteral("N77N901N903")));
        }) << n77;
        QTest::newRow("removeNodeRecords") << Op([](ModelContext &m) {
            HierarchyEdits::removeNodeRecords(m, m.mcNodeDefs.Item(QStringLiteral("N77")).NID);
            QVERIFY(!m.mcNodeDefs.Exists(QStringLiteral("N77")));
            QVERIFY(!m.mcNodeinfo.Exists(QStringLiteral("N77")));
        }) << QString();
        // The record handed in is the one being replaced. The name has to come through: were the
        // old record removed before the new one is copied, High would be lost.
        QTest::newRow("setIntensity") << Op([](ModelContext &m) {
            AutomationEdits::setIntensity(m, m.mcIntensities.Item(QStringLiteral("I901")));
            QCOMPARE(m.mcIntensities.Item(QStringLiteral("I901")).IntensityName, QStringLiteral("High"));
        }) << QString();
        QTest::newRow("setFormulaIntensity") << Op([](ModelContext &m) {
            AutomationEdits::setFormulaIntensity(m, m.mcLLcritIntensities.Item(QStringLiteral("N77I901")));
            QCOMPARE(m.mcLLcritIntensities.Item(QStringLiteral("N77I901")).IID, QStringLiteral("I901"));
        }) << n77;
        // The replaced intensity is found at the last position afterwards, so it is taken out and
        // added at the end. Its key has to survive the gap between the two steps.
        QTest::newRow("replaceObjectiveIntensity") << Op([](ModelContext &m) {
            GroupEdits::replaceObjectiveIntensity(m, m.mcLLcritIntensities.Item(QStringLiteral("N77I901")));
            QCOMPARE(m.mcLLcritIntensities.Item(m.mcLLcritIntensities.Count()).IID, QStringLiteral("I901"));
        }) << QString();
        // The judgment is moved onto its own key, handed in straight from the collection. Removing
        // comes before adding, so the value 3 is there afterwards only if the operation kept a
        // copy.
        QTest::newRow("moveJudgment") << Op([](ModelContext &m) {
            const QString key = QStringLiteral("N77N901N902");
            RestructureEdits::moveJudgment(m, key, m.mcJudgments.Item(key));
            QCOMPARE(m.mcJudgments.Item(key).j.value(), 3.0);
        }) << n77;
    }

    // The records are built once for all rows, in pairs, so that one of them can supply the key
    // and the other show whether the removal went on correctly after the first was gone.
    void aKeyReadFromARemovedRecordOutlivesIt() {
        QFETCH(Op, op);
        QFETCH(QString, noted);
        OpenModel o(sample);
        QVERIFY(o.opened);
        ModelContext &m = o.m;
        // Writing through the store tells nothing and checks nothing, so the keys have to be put
        // together here exactly as the operations will look them up.
        ModelCollections &s = m.store();
        // Objective N77 with two alternatives' data and values, two intensities,
        // two judgments, and a user column's cell of A901.
        NodeDefs def;
        def.NID = QStringLiteral("N77");
        s.mcNodeDefs.Add(def, def.NID);
        NodeInfo info;
        info.NID = def.NID;
        s.mcNodeinfo.Add(info, info.NID);
        for (const QString &aid : {QStringLiteral("A901"), QStringLiteral("A902")}) {
            AltGlobal a;
            a.AID = aid;
            s.mcAltsGlobal.Add(a, aid);
            // N78 gets data and values but no node. It is there so that a removal by alternative
            // has more than one objective to go through.
            for (const QString &wrt : {QStringLiteral("N77"), QStringLiteral("N78")}) {
                AltData d;
                d.AID = aid;
                d.WRT = wrt;
                // The data name different intensities: A901 has I901 and A902 has I902. Removing
                // the data that name one of them can then be told from removing all data under the
                // objective.
                d.Data = aid == QLatin1String("A901") ? QStringLiteral("I901") : QStringLiteral("I902");
                s.mcAltsData.Add(d, aid + wrt);
                AltValue v;
                v.AID = aid;
                v.WRT = wrt;
                v.Value = 0.5;
                s.mcAltsValues.Add(v, aid + wrt);
            }
        }
        for (const QString &iid : {QStringLiteral("I901"), QStringLiteral("I902")}) {
            Intensity i;
            i.IID = iid;
            i.IntensityName = iid == QLatin1String("I901") ? QStringLiteral("High") : QStringLiteral("Low");
            s.mcIntensities.Add(i, iid);
            llCritIntensity r;
            r.WRT = QStringLiteral("N77");
            r.IID = iid;
            s.mcLLcritIntensities.Add(r, r.WRT + r.IID);
        }
        // Two judgments that share the objective and the first element, filed as N77N901N902 and
        // N77N901N903. The rows take the key from the first and look for the second.
        for (const QString &n2 : {QStringLiteral("N902"), QStringLiteral("N903")}) {
            Judgment j;
            j.WRT = QStringLiteral("N77");
            j.N1 = QStringLiteral("N901");
            j.N2 = n2;
            j.j = 3.0;
            s.mcJudgments.Add(j, QStringLiteral("N77N901") + n2);
        }
        addColumn(m);
        s.mcGridColsDefs.Item(QStringLiteral("C901")).UserDefined = true;
        // The single cell in user columns, filed as 0A901C901, provided the sample brings none:
        // two rows expect the collection to be empty once it is removed.
        clsUDColData cell;
        cell.UID = QStringLiteral("C901");
        cell.AID = QStringLiteral("A901");
        cell.PID = QStringLiteral("0");
        s.mcUDColsData.Add(cell, cell.PID + cell.AID + cell.UID);
        m.changes().saved();

        Heard heard(m);
        op(m);
        // A failure inside the operation stops here, so the missing change is not reported on top
        // of it.
        if (QTest::currentTestFailed() || noted.isEmpty()) return;
        QVERIFY(!heard.changes.isEmpty());
        QCOMPARE(heard.changes.last().id, noted);
    }

    // The import of the grid's rows replaces the alternatives and their data:
    // a change of each, and nothing else.
    void anImportNotesItsAlternativesAndData() {
        // Starts from the sample's own alternatives, data and values, so the counts of 1 and the
        // empty values below show that the import replaced them and did not add to them.
        OpenModel o(sample);
        QVERIFY(o.opened);
        ModelContext &m = o.m;
        m.changes().saved();
        Heard heard(m);
        cAltsGlobal alts;
        AltGlobal a;
        a.AID = QStringLiteral("A1");
        a.AltName = QStringLiteral("Tower");
        alts.Add(a, a.AID);
        // One datum is imported, 31 for A1 under N2. It brings text and no value, and the old
        // values belonged to data now gone, so no values may be left.
        DataGridEdits::replaceWithImported(m, alts, {{QStringLiteral("A1"), QStringLiteral("N2"), QStringLiteral("31")}});
        QCOMPARE(m.mcAltsGlobal.Count(), 1);
        QCOMPARE(m.mcAltsData.Count(), 1);
        QVERIFY(m.mcAltsValues.isEmpty());
        // The last mark tells the save to replace what the file holds from the collections.
        // Without it, rows of alternatives that are no longer in the model could stay in the file.
        QVERIFY(m.changes().unsaved() && m.mAltDataChanged && m.mDeleteAndReplacefromCollections);
        // The order is part of the rule: the alternatives are told before the data, so a view that
        // handles the second change already knows the alternatives its cells belong to.
        QCOMPARE(heard.changes.size(), 2);
        QCOMPARE(heard.changes[0].kind, ModelChange::Alternatives);
        QCOMPARE(heard.changes[1].kind, ModelChange::Data);
    }
};

QV_TEST_MAIN(tst_opsnote)

} // namespace tests_opsnote

#include "tst_opsnote.moc"
