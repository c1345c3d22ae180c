// Questions about the tree (predecessor, children's keys, path from the goal,
// children of a node), the find command with its wrap to the goal, and
// children pasted from the clipboard's lines.
#include "NullHostsHierarchy.h"
#include "hierarchy/HierarchyCommands.h"

#include "common/LongInputBox.h"
#include "platform/grid/FlexGrid.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include "hierarchy/ModelNodes.h"

namespace tests_findpaste {

namespace {

// Choose a car: Safety (N2: Brakes N4), Cost (N3: Total Cost N5, Upkeep N6).
void car(HierarchyModel &f) {
    // The order of the lines is the order the find tests walk: N1, N2, N4, N3, N5, N6. The closing
    // 7 is the next free node number, one past N6, and the paste tests count mNextNodeID from it.
    f.facilitatorOutline(R"(
        N1 1 Choose a car
          N2 0.5 Safety
            N4 1 Brakes
          N3 0.5 Cost
            N5 0.5 Total Cost
            N6 0.5 Upkeep)", 7);
}

// The long input box answered with a text, or cancelled.
void answerBox(QvTest::Prompts &p, const QString &text) {
    // The answer is queued before the command runs, since the box opens in the middle of it; the
    // lambda then fills the open box. The cast holds only as long as the dialog of this name is a
    // frmLongInputBox.
    p->expectDialog(QStringLiteral("frmLongInputBox"), true,
                    [text](QDialog &d) { static_cast<frmLongInputBox &>(d).Text1->setText(text); });
}
void cancelBox(QvTest::Prompts &p) { p->expectDialog(QStringLiteral("frmLongInputBox"), false); }

} // namespace

// Each test builds its own model, queues the answers in the order the command will ask for them,
// runs the command and then checks the prompts. A new question inside a command therefore needs
// its place in these queues.
class tst_FindPaste : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void queries() {
        HierarchyModel f;
        car(f);
        // The predecessor is the previous sibling, not the node one line up: N3 gives N2, although
        // N4 lies between them.
        QCOMPARE(Nodes::PriorNode(f.model, f.tn("N5")).Key(), QString("N3"));   // a first child: its parent
        QCOMPARE(Nodes::PriorNode(f.model, f.tn("N6")).Key(), QString("N5"));
        QCOMPARE(Nodes::PriorNode(f.model, f.tn("N3")).Key(), QString("N2"));
        QVERIFY(Nodes::PriorNode(f.model, f.tn("N1")).isNull());
        // Keys are filled from index 1 and slot 0 is not used, so two children need a vector of
        // three.
        std::vector<QString> keys(3);
        Nodes::NIDofChildren(f.model, keys, f.tn("N3"));
        QCOMPARE(keys[1], QString("N5"));
        QCOMPARE(keys[2], QString("N6"));
        QVERIFY(Nodes::QVCchildrenOf(f.model, f.tn("N4")).isEmpty());
        // The next call takes no node: it works on the tree's selection, which has to be set
        // first.
        f.select("N3");
        QCOMPARE(f.keys(Nodes::QVCModelCurrentNodeChildren(f.model)), (QStringList{"N5", "N6"}));
    }

    // The limit cuts each name by itself, not the joined path: with 5, "Choose a car" and "Safety"
    // become "Choos" and "Safet". A limit of 25 is longer than each name on the way to N5 and cuts
    // none.
    void ancestry_data() {
        QTest::addColumn<QString>("node");
        QTest::addColumn<int>("chars");
        QTest::addColumn<QString>("path");
        QTest::newRow("goal whole") << "N1" << 5 << "Choose a car";
        QTest::newRow("child cut") << "N2" << 5 << "Choos > Safet";
        QTest::newRow("grandchild") << "N5" << 25 << "Choose a car > Cost > Total Cost";
    }
    void ancestry() {
        QFETCH(QString, node);
        QFETCH(int, chars);
        QFETCH(QString, path);
        HierarchyModel f;
        car(f);
        // The old content has to be replaced; a path appended to it would start with "stale".
        QString a = "stale";
        Nodes::getAncestry(f.model, a, f.tn(node), chars);
        QCOMPARE(a, path);
    }

    // The search begins after the selected node and, past the last one, goes on at the goal. From
    // N5, "car" passes N6 and wraps to N1. An empty message column means that no message box may
    // be part of the run.
    void find_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("found");
        QTest::addColumn<QString>("message");
        QTest::newRow("case ignored, names only") << "N2" << "cost" << "N3" << "";
        QTest::newRow("next match after the start") << "N3" << "COST" << "N5" << "";
        QTest::newRow("empty text: the next node") << "N4" << "" << "N3" << "";
        QTest::newRow("only the goal holds it") << "N5" << "car" << "N1" << "";
        QTest::newRow("goal selected, nothing after") << "N1" << "car" << "N1" << "None found";
        QTest::newRow("no name holds it") << "N4" << "zzz" << "N4" << "No more matches.";
        QTest::newRow("wraps to the start itself") << "N6" << "upkeep" << "N6" << "";
        // The test writes "(L: .500)" into N3's caption, so a search through captions instead of
        // names would stop there.
        QTest::newRow("priority groups never match") << "N1" << "(L:" << "N1" << "None found";
    }
    void find() {
        QFETCH(QString, start);
        QFETCH(QString, text);
        QFETCH(QString, found);
        QFETCH(QString, message);
        QvTest::Prompts p;
        HierarchyModel f;
        QLabel caption;   // the caption above the tree, over the list beside it
        FlexGrid list;
        f.parts.lblTreeviewLeftHeader = &caption;
        f.parts.flxAlts = &list;
        car(f);
        f.tn("N3").setText("Cost (L: .500)  ");
        f.select(start);
        // The heading is filled for the start node, so that the rows where the selection stays put
        // also have one to compare.
        f.commands().updatePriorityTxts();
        answerBox(p, text);
        if (!message.isEmpty()) p->expectMessage(Prompt::vbOK, message);
        f.commands().mnuEditFind_Click();
        QCOMPARE(f.mtv()->SelectedItem().Key(), found);
        // The text is remembered whether or not it was found, as in the "zzz" row.
        QCOMPARE(f.commands().mLastTreeFindText, text);
        // The heading line above the priorities list is that of the node selected.
        const QString heading = f.parts.lblTreeviewLeftHeader->text();
        if (found == QLatin1String("N1")) QVERIFY(heading.isEmpty() || heading == QLatin1String("1.0 Goal"));
        else QVERIFY2(heading.endsWith(f.text(found)), qPrintable(heading));
        // The next prompt offers the text; a cancel searches nothing.
        cancelBox(p);
        f.commands().mnuEditFind_Click();
        QCOMPARE(f.mtv()->SelectedItem().Key(), found);
        // Cancelling does not clear the remembered text either.
        QCOMPARE(f.commands().mLastTreeFindText, text);
        QV_VERIFY_PROMPTS(p);
    }

    void pasteLines_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QStringList>("children");
        QTest::newRow("CR LF") << "a\r\nb\r\nc" << QStringList{"a", "b", "c"};
        QTest::newRow("LF") << "a\nb\nc" << QStringList{"a", "b", "c"};
        QTest::newRow("CR") << "a\rb\rc" << QStringList{"a", "b", "c"};
        QTest::newRow("mixed") << "a\nb\r\nc\rd" << QStringList{"a", "b", "c", "d"};
        QTest::newRow("final line end adds nothing") << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::newRow("blank line adds nothing") << "a\n\nb" << QStringList{"a", "b"};
        QTest::newRow("one line without an end") << "only" << QStringList{"only"};
        QTest::newRow("blanks are kept") << " a \n b" << QStringList{" a ", " b"};
    }
    void pasteLines() {
        QFETCH(QString, clipboard);
        QFETCH(QStringList, children);
        QvTest::Prompts p;
        HierarchyModel f;
        car(f);
        // The clipboard belongs to the whole application, so what an earlier row left there is
        // still present until this line replaces it.
        QGuiApplication::clipboard()->setText(clipboard);
        f.select("N4");
        p->expectMessage(Prompt::vbYes, "Paste the following as children of current node?");
        f.commands().mnuEditPasteChildrenFromClipboard_Click();
        QCOMPARE(QvTest::childNames(f.model, "N4"), children);
        // The parent is selected again at the end, not the last child pasted.
        QCOMPARE(f.mtv()->SelectedItem().Key(), QString("N4"));
        // Only real children use up a number: "a\n\nb" has three lines but moves the counter from
        // 7 to 9.
        QCOMPARE(f.model.mNextNodeID, 7 + int(children.size()));
        QVERIFY(f.model.mTVchanged);
        // No trace of the adding may remain: no node marked as being added, and no caption editor
        // open.
        QVERIFY(f.host().mNodeBeingAdded().isEmpty());
        QVERIFY(!f.mtv()->IsEditing());
        QV_VERIFY_PROMPTS(p);
        // The confirmation lists every line, the empty ones too.
        const QString asked = p->asked().last().text;
        // The question holds one carriage return for each line. "a\r\nb\r\n" splits into "a", "b"
        // and an empty line, so three are expected though two children are made. The pair comes
        // first in the pattern, or it would count as two line ends.
        QCOMPARE(asked.count(QLatin1Char('\r')), int(clipboard.split(QRegularExpression("\r\n|\r|\n")).size()));
    }

    void pasteRefusals() {
        QvTest::Prompts p;
        HierarchyModel f;
        car(f);
        f.select("N4");
        QGuiApplication::clipboard()->clear();
        p->expectMessage(Prompt::vbOK, "Clipboard is empty");
        f.commands().mnuEditPasteChildrenFromClipboard_Click();
        QGuiApplication::clipboard()->setText("x\ny");
        p->expectMessage(Prompt::vbNo, "Paste the following");
        f.commands().mnuEditPasteChildrenFromClipboard_Click();
        QCOMPARE(f.tn("N4").Children(), 0);
        // Neither the empty clipboard nor the answer No may use up a node number.
        QCOMPARE(f.model.mNextNodeID, 7);
        QV_VERIFY_PROMPTS(p);
    }

    void pasteShortensLongNames() {
        QvTest::Prompts p;
        HierarchyModel f;
        car(f);
        f.select("N4");
        const QString first(300, QLatin1Char('a'));
        // One character over the limit of 255, to test the boundary itself.
        const QString second(256, QLatin1Char('b'));
        QGuiApplication::clipboard()->setText(first + "\r\n" + second + "\r\nc");
        p->expectMessage(Prompt::vbOK, "it contains 300 characters.  Please trancate it to 255 characters.");
        answerBox(p, QString(260, QLatin1Char('a')));   // still too long: asked again
        p->expectMessage(Prompt::vbOK, "it contains 260 characters");
        answerBox(p, "short a");
        p->expectMessage(Prompt::vbOK, "is too long.  Please trancate it to 255 characters.");
        cancelBox(p);   // a cancelled edit leaves the name empty: no node
        // The confirmation comes after all names have been shortened, so its place in the queue is
        // last.
        p->expectMessage(Prompt::vbYes, "Paste the following");
        f.commands().mnuEditPasteChildrenFromClipboard_Click();
        QCOMPARE(QvTest::childNames(f.model, "N4"), (QStringList{"short a", "c"}));
        QV_VERIFY_PROMPTS(p);
    }

    void participantPastesNothing() {
        QvTest::Prompts p;
        HierarchyModel f;
        car(f);
        // Without the facilitator's role the question is still asked, but a Yes adds no node.
        f.model.mFacilitator = false;
        f.select("N4");
        QGuiApplication::clipboard()->setText("x");
        p->expectMessage(Prompt::vbYes, "Paste the following");
        f.commands().mnuEditPasteChildrenFromClipboard_Click();
        QCOMPARE(f.tn("N4").Children(), 0);
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_FindPaste)

} // namespace tests_findpaste
#include "tst_findpaste.moc"
