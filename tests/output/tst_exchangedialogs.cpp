// The exchange dialogs as a user meets them: every opening starts from the
// same values, each button hands exactly the dialog's choices to its session,
// and bad entries are refused before anything is written.
#include "ModelFixture.h"
#include "QvTest.h"
#include "WindowCalls.h"
#include "WindowFixture.h"
#include "automation/Application.h"
#include "automation/Session.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "shell/WindowParts.h"
#include "model/ModelContext.h"
#include "output/excel/frmIOtoFromExcel.h"
#include "output/word/ExchangeCalls.h"
#include "output/word/WordDialogs.h"
#include "platform/office/Workbook.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QScopeGuard>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

namespace tests_exchangedialogs {

namespace {

// A session on a copy of the sample model, whose window the dialogs belong to.
struct Host {
    // The application is declared before the session pointer, so it is destroyed after it, and the
    // destructor body below still finds both alive.
    Application app;
    SessionPtr s;
    Host() {
        s = QvTest::openAsFacilitator(app, QvTest::sampleCopy());
    }
    // The not-saved flag is cleared first, so the changes a test made do not count as unsaved when
    // the session ends. A host whose session or window never came up, or is already gone, skips
    // this.
    ~Host() {
        if (s && s->FormMain()) {
            s->setNotSavedFlag(false);
            app.EndSession(s);
        }
    }
    // Both pointers are followed unchecked, so this is for use while the session is open and has
    // its window.
    frmMain &m() const { return *s->FormMain(); }
};

// What the buttons handed on, in order; the session's own members come back at the end.
struct Recorder {
    // Names are appended in the order of the clicks. Tests compare the whole list, so a repeated
    // or extra call fails them as surely as an absent one.
    QStringList calls;
    Exchange::HierarchyToWord hierarchy;
    Exchange::AlternativesToWord alternatives;
    Exchange::DataAndNotesToExcel toExcel;
    Exchange::DataAndNotesFromExcel fromExcel;
    // Shared by the two Word inputs; the entry in calls tells which of them set it.
    QString docName;
    Recorder() {
        // This is a reference to the one table that the whole process uses, so the assignments
        // below take effect for dialogs opened later. They capture this object, which must
        // therefore stay where it is and outlive the last click. The table's sessionOf entry is
        // left alone, because withDialog still needs it.
        Exchange::Calls &c = Exchange::calls();
        // The request is copied out, so a test can examine it after the dialog that filled it has
        // closed.
        c.hierarchyToWord = [this](QObject &, Exchange::HierarchyToWord &a) { calls << "hierarchyToWord"; hierarchy = a; };
        c.alternativesToWord = [this](QObject &, Exchange::AlternativesToWord &a) { calls << "alternativesToWord"; alternatives = a; };
        c.wordDocToHierarchy = [this](QObject &, const QString &d) { calls << "wordDocToHierarchy"; docName = d; };
        c.wordDocToAlts = [this](QObject &, const QString &d) { calls << "wordDocToAlts"; docName = d; };
        c.dataAndNotesToExcel = [this](QObject &, Exchange::DataAndNotesToExcel &a) { calls << "dataAndNotesToExcel"; toExcel = a; };
        c.dataAndNotesFromExcel = [this](QObject &, Exchange::DataAndNotesFromExcel &a) { calls << "dataAndNotesFromExcel"; fromExcel = a; };
    }
    // Puts back the whole table rather than the six entries set above, which also undoes an entry
    // that a test replaced itself after creating its recorder.
    ~Recorder() { Exchange::calls() = Exchange::sessionCalls(); }
};

// Runs the dialog that command opens, filled by the test as a user would.
template <typename Dialog>
void withDialog(void (*command)(frmMain &), frmMain &m, const QString &tag, QvTest::Prompts &script,
                const std::function<void(Dialog &)> &use) {
    // The expectation is queued before the command runs, because the command is what opens the
    // dialog and the script must already know how to answer it.
    script->expectDialog(tag, false, [&](QDialog &d) {
        auto *dialog = qobject_cast<Dialog *>(&d);
        // In a lambda QVERIFY returns from the lambda and not from the test. A dialog of the wrong
        // type is recorded as a failure and its steps are skipped, but the test function itself
        // goes on after withDialog.
        QVERIFY(dialog);
        use(*dialog);
    });
    // The queued callback holds the test's steps by reference, so it has to run before this call
    // returns. Callers check allAnswered afterwards to see that it did.
    command(m);
}

// The same for a command that takes the host session of the window.
template <typename Dialog>
void withDialog(void (*command)(QObject *), frmMain &m, const QString &tag, QvTest::Prompts &script,
                const std::function<void(Dialog &)> &use) {
    script->expectDialog(tag, false, [&](QDialog &d) {
        auto *dialog = qobject_cast<Dialog *>(&d);
        QVERIFY(dialog);
        use(*dialog);
    });
    // The type of the command's parameter selects between the two overloads, so tests write both
    // kinds of call alike. This one fetches the session from the same table the Recorder changes.
    command(Exchange::calls().sessionOf(m));
}

} // namespace

// Each test builds its own Host, so no model or window is carried from one to the next. What the
// tests change for the whole process, such as the table of calls, the application font and the
// workbook opener, has to be put back before the next test runs.
class tst_exchangedialogs : public QObject {
    Q_OBJECT
private slots:
    void wordDialogStartsAfreshAndHandsOnItsChoices();
    void inputFromWordNeedsAnExistingFile();
    void inputFromWordButtonsApart_data();
    void inputFromWordButtonsApart();
    void browseOffersWordDocumentsFromTheModelFolder();
    void excelExportChecksTheAlternativeAndColumns_data();
    void excelExportChecksTheAlternativeAndColumns();
    void excelImportNeedsAFileAndDistinctColumns();
    void escapeClosesOnlyTheWordDialogs();
    void withoutSessionTheButtonsDoNothing();
    void aFailureIsToldAndTheDialogStays();
    void dataAndNotesReachTheWorkbook();
};

// Opens the same dialog twice within one session. The first opening moves choices away from their
// initial values, and the second shows that none of those changes were kept.
void tst_exchangedialogs::wordDialogStartsAfreshAndHandsOnItsChoices() {
    Host h;
    Recorder rec;
    QvTest::Prompts script;
    withDialog<frmIOtoWord>(&Exchange::DoOutputToWord, h.m(), QStringLiteral("IOtoWord"), script, [&](frmIOtoWord &d) {
        // The boxes are counted from 1 here. By the checks further down, 1 stands for the
        // infodocs, 2 for the notes and 3 for the notes of the active participants.
        for (int i = 1; i <= 3; ++i) QVERIFY(d.chkHtoWord[i]->isChecked());
        QVERIFY(d.chkIncludeIDs->isChecked());
        QVERIFY(d.chkBorders->isChecked());
        QVERIFY(!d.chkNumberHierarchy->isChecked());
        QVERIFY(d.optAllAlts[0]->isChecked());
        QCOMPARE(d.windowTitle(), QStringLiteral("Output to Word"));
        // A user's choices, one of them greyed: greyed counts as on.
        d.chkHtoWord[1]->setChecked(false);
        d.chkHtoWord[2]->setTristate(true);
        d.chkHtoWord[2]->setCheckState(Qt::PartiallyChecked);
        d.chkBorders->setChecked(false);
        d.chkNumberHierarchy->setChecked(true);
        d.optAllAlts[1]->setChecked(true);
        // Both buttons are clicked in the same opening, so the two requests must be filled from
        // one set of choices.
        d.cmdHierarchyToWord->click();
        d.cmdAlternativesToWord->click();
    });
    QVERIFY((script->allAnswered() && script->failures().isEmpty()));
    QCOMPARE(rec.calls, QStringList({"hierarchyToWord", "alternativesToWord"}));
    // Box 1 was cleared, box 2 greyed and box 3 left as it opened, which gives off, on, on.
    QVERIFY(!rec.hierarchy.infodocs && rec.hierarchy.notes && rec.hierarchy.notesForActivePartipants);
    // The hidden IDs follow chkIncludeIDs, which the test never touched and which opens checked.
    QVERIFY(rec.hierarchy.includeHiddenNIDs && rec.hierarchy.numberHierarchy && !rec.hierarchy.borders);
    // The test picked no node, so the request has to carry the model's current one.
    QCOMPARE(rec.hierarchy.fromNode.Key(), h.s->ModelCurrentTVNode().Key());
    // The infodocs, notes, hidden IDs and borders choices serve both requests. The second option
    // button, chosen above, is what turns extractedOnly on.
    QVERIFY(!rec.alternatives.infodocs && rec.alternatives.notes && rec.alternatives.extractedOnly);
    QVERIFY(rec.alternatives.includeHiddenAIDs && !rec.alternatives.borders);

    // The next opening has forgotten all of it.
    withDialog<frmIOtoWord>(&Exchange::DoOutputToWord, h.m(), QStringLiteral("IOtoWord"), script, [&](frmIOtoWord &d) {
        QVERIFY(d.chkHtoWord[1]->isChecked());
        QVERIFY(d.chkBorders->isChecked());
        QVERIFY(!d.chkNumberHierarchy->isChecked());
        QVERIFY(d.optAllAlts[0]->isChecked());
    });
    QVERIFY((script->allAnswered() && script->failures().isEmpty()));
}

void tst_exchangedialogs::inputFromWordNeedsAnExistingFile() {
    Host h;
    Recorder rec;
    QvTest::Prompts script;
    const QString doc = QvTest::tempPath(QStringLiteral("some.docx"));
    // The file merely has to exist. Its content does not matter, since the Recorder stands in for
    // the session and never opens it.
    QVERIFY(QvTest::writeFile(doc));
    withDialog<frmIOFromWord>(&Exchange::DoInputFromWord, h.m(), QStringLiteral("IOFromWord"), script, [&](frmIOFromWord &d) {
        // Counts the closings of the dialog while it is still running, which tells a refused entry
        // from an accepted one.
        QSignalSpy finished(&d, &QDialog::finished);
        // An empty box and a missing file: told, and the dialog stays.
        script->expectMessage(Prompt::vbOK, QStringLiteral("File does not exist"));
        // The refusal is tried once through each button: the hierarchy button with the box as it
        // opened, the alternatives button with a name that was never created.
        d.cmdInputHierarchyFromWordDoc->click();
        d.txtInputWordDoc->setText(doc + QStringLiteral(".gone"));
        script->expectMessage(Prompt::vbOK, QStringLiteral("File does not exist"));
        d.cmdInputAltsFromWordDoc->click();
        QCOMPARE(finished.count(), 0);
        QVERIFY(rec.calls.isEmpty());
        // An existing file is handed over, and the dialog closes.
        d.txtInputWordDoc->setText(doc);
        d.cmdInputAltsFromWordDoc->click();
        QCOMPARE(finished.count(), 1);
        // The signal's one argument is the dialog's result, so this tells an accepted dialog from
        // one that was cancelled.
        QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Accepted));
    });
    QVERIFY((script->allAnswered() && script->failures().isEmpty()));
    // A single entry also proves that the two refused clicks handed nothing on.
    QCOMPARE(rec.calls, QStringList({"wordDocToAlts"}));
    QCOMPARE(rec.docName, doc);
}

// At the desktop's font and at 125 %, the buttons of Input From Word stand
// apart in one row, and its frame lies whole inside the dialog, its
// buttons inside the frame.
void tst_exchangedialogs::inputFromWordButtonsApart_data() {
    QTest::addColumn<int>("percent");
    QTest::newRow("100 %") << 100;
    QTest::newRow("125 %") << 125;
}

void tst_exchangedialogs::inputFromWordButtonsApart() {
    QFETCH(int, percent);
    const QFont desktop = QApplication::font();
    // The font belongs to the whole application, and a failed check leaves the function early, so
    // a guard restores it. As it is declared before the Host, it runs after the window is gone.
    const auto fontBack = qScopeGuard([&] { QApplication::setFont(desktop); });
    QFont f = desktop;
    // Scales in fractions of a point: a 10 point desktop font becomes 12.5 at 125 %. The font is
    // set before the Host is built, so window and dialog are laid out with it from the start.
    f.setPointSizeF(desktop.pointSizeF() * percent / 100.0);
    QApplication::setFont(f);
    Host h;
    QvTest::Prompts script;
    withDialog<frmIOFromWord>(&Exchange::DoInputFromWord, h.m(), QStringLiteral("IOFromWord"), script, [&](frmIOFromWord &d) {
        d.show();
        // Geometry is settled only once the dialog has been shown and laid out; measured earlier,
        // the rectangles could still be provisional. The pending events are then worked off for
        // the same reason.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCoreApplication::processEvents();
        const QRect frame = d.Frame16->geometry();
        QVERIFY2(d.rect().contains(frame), qPrintable(QStringLiteral("frame %1,%2 %3 x %4 in %5 x %6")
                                                         .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                                                         .arg(d.width()).arg(d.height())));
        // Listed from left to right, since the gap is measured between each button and the one
        // before it.
        const QList<QPushButton *> row{d.cmdInputHierarchyFromWordDoc, d.cmdInputAltsFromWordDoc, d.cmdCancel};
        for (int i = 0; i < row.size(); ++i) {
            // A widget's geometry is given in its parent's coordinates, so the buttons are
            // compared with the frame's own contents rectangle and not with the dialog's.
            QVERIFY2(d.Frame16->contentsRect().contains(row[i]->geometry()), qPrintable(row[i]->text()));
            if (i > 0) {
                // QRect's right() is the last pixel inside the rectangle, hence the extra 1. A
                // button at 12 that is 80 wide ends at 91; with the next one starting at 100, the
                // gap is 100 - 91 - 1 = 8. Overlapping buttons give a negative gap and fail as
                // well.
                const int gap = row[i]->geometry().left() - row[i - 1]->geometry().right() - 1;
                QVERIFY2(gap >= 4, qPrintable(QStringLiteral("%1 px between %2 and %3").arg(gap).arg(row[i - 1]->text(), row[i]->text())));
            }
        }
    });
    QVERIFY((script->allAnswered() && script->failures().isEmpty()));
}

void tst_exchangedialogs::browseOffersWordDocumentsFromTheModelFolder() {
    Host h;
    QvTest::Prompts script;
    // The file is never created: browsing just fills the box, and existence is checked when an
    // input button is clicked.
    const QString chosen = QvTest::tempPath(QStringLiteral("c:.odd name.docx"));
    withDialog<frmIOFromWord>(&Exchange::DoInputFromWord, h.m(), QStringLiteral("IOFromWord"), script, [&](frmIOFromWord &d) {
        script->expectFile(Prompt::Kind::OpenFile, chosen);
        d.cmdBrowse->click();
        // The name is taken as it is: a drive letter means nothing here.
        QCOMPARE(d.txtInputWordDoc->text(), chosen);
        // A cancel leaves the box as it was.
        Prompt::Reply cancel;
        cancel.button = Prompt::vbCancel;
        script->expect(Prompt::Kind::OpenFile, cancel);
        d.cmdBrowse->click();
        QCOMPARE(d.txtInputWordDoc->text(), chosen);
    });
    QVERIFY((script->allAnswered() && script->failures().isEmpty()));
    // The script keeps its requests in order. The dialog itself comes first, so index 1 is the
    // first browse and the cancelled one follows it.
    const Prompt::Request &asked = script->asked().at(1);
    QCOMPARE(asked.selectedFilter, QStringLiteral("Word documents (*.docx)"));
    QVERIFY(asked.filter.startsWith(QStringLiteral("All Files (*);;")));
    QCOMPARE(asked.defaultText, currentModel()->mLocation);
}

void tst_exchangedialogs::excelExportChecksTheAlternativeAndColumns_data() {
    QTest::addColumn<QString>("aid");
    QTest::addColumn<QStringList>("columns");   // NID, covering objective, data, note, infodoc
    QTest::addColumn<QString>("message");       // empty: handed on
    QTest::addColumn<QList<int>>("passed");
    // The same numbers the dialog opens with, typed in again by the test.
    QTest::newRow("initial values") << "A1" << QStringList{"1", "2", "3", "4", "5"} << "" << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("lower case passes as typed") << "a1" << QStringList{"1", "2", "3", "4", "5"} << "" << QList<int>{1, 2, 3, 4, 5};
    // 2.5 becomes 2 and 3.5 becomes 4, where rounding halves up would turn 2.5 into 3. The third
    // entry shows that a leading blank is skipped and the text after the number ignored, leaving
    // 7.
    QTest::newRow("halves to even, leading number")
        << "A1" << QStringList{"2.5", "3.5", " 7 and more", "1", "9"} << "" << QList<int>{2, 4, 7, 1, 9};
    // The columns are all valid here, so the alternative alone can be the cause of the refusal.
    QTest::newRow("no alternative") << "A99" << QStringList{"1", "2", "3", "4", "5"}
                                    << "A99 is not an alternative in this model." << QList<int>{};
    QTest::newRow("empty column") << "A1" << QStringList{"1", "", "3", "4", "5"}
                                  << "The Covering Objective column must be a number from 1 to 16384." << QList<int>{};
    // 16384 is the number of columns in an xlsx sheet, so 16385 is the first value out of range.
    QTest::newRow("past the last column") << "A1" << QStringList{"1", "2", "3", "4", "16385"}
                                          << "The InfoDoc column must be a number from 1 to 16384." << QList<int>{};
    // The message names the later field first and then the earlier one it collides with: Note and
    // Data both hold 3.
    QTest::newRow("a column twice") << "A1" << QStringList{"1", "2", "3", "3", "5"}
                                    << "The Note column is the same as the Data column." << QList<int>{};
}

void tst_exchangedialogs::excelExportChecksTheAlternativeAndColumns() {
    QFETCH(QString, aid);
    QFETCH(QStringList, columns);
    QFETCH(QString, message);
    QFETCH(QList<int>, passed);
    Host h;
    Recorder rec;
    QvTest::Prompts script;
    withDialog<frmIOtoFromExcel>(&Exchange::DoOutputToExcel, h.m(), QStringLiteral("IOtoFromExcel"), script,
                                 [&](frmIOtoFromExcel &d) {
                                     QCOMPARE(d.txtInstance->text(), QStringLiteral("P/S Manager:"));
                                     QCOMPARE(d.txtAlternative->text(), QStringLiteral("Product/Service:"));
                                     QVERIFY(d.txtInputExcelDoc->text().endsWith(QStringLiteral("/test.xlsx")));
                                     d.txtAIDToFromExcel->setText(aid);
                                     // The boxes stand in the same order as the entries of the
                                     // columns list, and the passed numbers are compared in that
                                     // order too.
                                     QLineEdit *boxes[] = {d.txtNIDColumn, d.txtCoveringObjectiveColumn, d.txtDataColumn,
                                                           d.txtNoteColumn, d.txtInfoDocColumn};
                                     for (int i = 0; i < 5; ++i) boxes[i]->setText(columns[i]);
                                     // A row without a message queues none, so a box that came up
                                     // anyway would have no answer waiting in the script.
                                     if (!message.isEmpty()) script->expectMessage(Prompt::vbOK, message);
                                     d.cmdDataAndNotesToExcel->click();
                                 });
    QVERIFY((script->allAnswered() && script->failures().isEmpty()));
    if (!message.isEmpty()) {
        QVERIFY(rec.calls.isEmpty());
        return;
    }
    QCOMPARE(rec.calls, QStringList({"dataAndNotesToExcel"}));
    // The ID is handed on as typed: a1 is accepted for alternative A1 but is not turned into
    // capitals.
    QCOMPARE(rec.toExcel.aid, aid);
    const Exchange::DataAndNotesToExcel &a = rec.toExcel;
    QCOMPARE((QList<int>{a.nidColumn, a.coveringObjectiveColumn, a.dataColumn, a.noteColumn, a.infoDocColumn}), passed);
    QCOMPARE(a.instanceLabel, QStringLiteral("P/S Manager:"));
    QCOMPARE(a.alternativeLabel, QStringLiteral("Product/Service:"));
}

void tst_exchangedialogs::excelImportNeedsAFileAndDistinctColumns() {
    Host h;
    Recorder rec;
    QvTest::Prompts script;
    const QString book = QvTest::tempPath(QStringLiteral("book.xlsx"));
    QVERIFY(QvTest::writeFile(book));
    withDialog<frmIOtoFromExcel>(&Exchange::DoOutputToExcel, h.m(), QStringLiteral("IOtoFromExcel"), script,
                                 [&](frmIOtoFromExcel &d) {
                                     d.txtInputExcelDoc->setText(book + QStringLiteral(".gone"));
                                     script->expectMessage(Prompt::vbOK, QStringLiteral("File does not exist."));
                                     d.cmdRatingsNotesFromExcel->click();
                                     d.txtInputExcelDoc->setText(book);
                                     // The covering objective column is not read back: it may repeat another.
                                     d.txtCoveringObjectiveColumn->setText(QStringLiteral("3"));
                                     d.txtNoteColumn->setText(QStringLiteral("1"));
                                     script->expectMessage(Prompt::vbOK, QStringLiteral("The Note column is the same as the NID column."));
                                     d.cmdRatingsNotesFromExcel->click();
                                     d.txtNoteColumn->setText(QStringLiteral("6"));
                                     // With Note at 6 the import goes through, although the
                                     // covering objective column still repeats the Data column.
                                     d.cmdRatingsNotesFromExcel->click();
                                 });
    QVERIFY((script->allAnswered() && script->failures().isEmpty()));
    QCOMPARE(rec.calls, QStringList({"dataAndNotesFromExcel"}));
    QCOMPARE(rec.fromExcel.docName, book);
    const Exchange::DataAndNotesFromExcel &a = rec.fromExcel;
    // 1, 3 and 5 are the values the dialog opened with; 6 is the one typed above.
    QCOMPARE((QList<int>{a.nidColumn, a.dataColumn, a.noteColumn, a.infoDocColumn}), (QList<int>{1, 3, 6, 5}));
}

void tst_exchangedialogs::escapeClosesOnlyTheWordDialogs() {
    Host h;
    QvTest::Prompts script;
    auto escapes = [](QDialog &d) {
        // QTest::keyClick delivers the key before it returns, so the count can be read at once.
        // QDialog answers Escape with rejected by default, and the Excel dialog is expected not
        // to.
        QSignalSpy rejected(&d, &QDialog::rejected);
        QTest::keyClick(&d, Qt::Key_Escape);
        return rejected.count() == 1;
    };
    bool closed = false;
    withDialog<frmIOtoWord>(&Exchange::DoOutputToWord, h.m(), QStringLiteral("IOtoWord"), script,
                            [&](frmIOtoWord &d) { closed = escapes(d); });
    QVERIFY(closed);
    withDialog<frmIOFromWord>(&Exchange::DoInputFromWord, h.m(), QStringLiteral("IOFromWord"), script,
                              [&](frmIOFromWord &d) { closed = escapes(d); });
    QVERIFY(closed);
    withDialog<frmIOtoFromExcel>(&Exchange::DoOutputToExcel, h.m(), QStringLiteral("IOtoFromExcel"), script,
                                 [&](frmIOtoFromExcel &d) { closed = escapes(d); });
    // The Word dialogs left this true, so a false value also shows that the Excel steps really
    // ran.
    QVERIFY(!closed);
    QVERIFY((script->allAnswered() && script->failures().isEmpty()));
}

void tst_exchangedialogs::withoutSessionTheButtonsDoNothing() {
    Host h;
    Recorder rec;
    QvTest::Prompts script;
    // Kept so that the link can be put back; the QPointer would turn null by itself if the session
    // were destroyed meanwhile.
    const QPointer<Session> owner = WindowCalls::mFrmParentSession(h.m());
    WindowCalls::mFrmParentSession(h.m()) = nullptr;
    withDialog<frmIOtoWord>(&Exchange::DoOutputToWord, h.m(), QStringLiteral("IOtoWord"), script, [&](frmIOtoWord &d) {
        d.cmdHierarchyToWord->click();
        d.cmdAlternativesToWord->click();
    });
    withDialog<frmIOtoFromExcel>(&Exchange::DoOutputToExcel, h.m(), QStringLiteral("IOtoFromExcel"), script,
                                 [&](frmIOtoFromExcel &d) {
                                     // No such alternative exists, yet no message is queued:
                                     // without a session the button must stop before it checks its
                                     // fields.
                                     d.txtAIDToFromExcel->setText(QStringLiteral("nothing"));
                                     d.cmdDataAndNotesToExcel->click();
                                     d.cmdRatingsNotesFromExcel->click();
                                 });
    // Restored ahead of the checks, because a failed check returns at once and the Host would then
    // be torn down with its window still cut off from the session.
    WindowCalls::mFrmParentSession(h.m()) = owner;
    QVERIFY((script->allAnswered() && script->failures().isEmpty()));
    QVERIFY(rec.calls.isEmpty());
}

void tst_exchangedialogs::aFailureIsToldAndTheDialogStays() {
    Host h;
    Recorder rec;
    // Has to come after the Recorder, whose constructor would overwrite this entry. The Recorder's
    // destructor later removes it again.
    Exchange::calls().dataAndNotesToExcel = [](QObject &, Exchange::DataAndNotesToExcel &) {
        throw std::runtime_error("the sheet could not be written");
    };
    QvTest::Prompts script;
    withDialog<frmIOtoFromExcel>(&Exchange::DoOutputToExcel, h.m(), QStringLiteral("IOtoFromExcel"), script,
                                 [&](frmIOtoFromExcel &d) {
                                     QSignalSpy finished(&d, &QDialog::finished);
                                     // The user is shown the exception's own text, so it must be
                                     // caught on the way out of the click and not travel on
                                     // through Qt's event handling.
                                     script->expectMessage(Prompt::vbOK, QStringLiteral("the sheet could not be written"));
                                     // The fields keep their initial values, which must pass the
                                     // dialog's checks for the call that throws to be reached at
                                     // all.
                                     d.cmdDataAndNotesToExcel->click();
                                     QCOMPARE(finished.count(), 0);
                                 });
    QVERIFY(script->allAnswered() && script->failures().isEmpty());
}

// The button and the session's own member: a workbook of the alternative lands in the export folder.
void tst_exchangedialogs::dataAndNotesReachTheWorkbook() {
    // No Recorder is created here, so the button reaches the session's own member and a real
    // workbook is written.
    Host h;
    const QString exports = QvTest::tempPath(QStringLiteral("exports"));
    QDir().mkpath(exports);
    Registry::subSaveSetting(QStringLiteral("Exports"), QStringLiteral("Folder"), exports);
    QString opened;
    // Takes the place of opening the finished workbook and notes its path instead; returning true
    // reports that the opening succeeded.
    Office::setOpener([&opened](const QString &p) {
        opened = p;
        return true;
    });
    QvTest::Prompts script;
    withDialog<frmIOtoFromExcel>(&Exchange::DoOutputToExcel, h.m(), QStringLiteral("IOtoFromExcel"), script,
                                 [&](frmIOtoFromExcel &d) {
                                     d.txtAIDToFromExcel->setText(QStringLiteral("a1"));
                                     d.cmdDataAndNotesToExcel->click();
                                 });
    // The opener refers to a local variable, so it is removed before the checks, any of which may
    // leave the function early.
    Office::setOpener(nullptr);
    QVERIFY(script->allAnswered() && script->failures().isEmpty());
    // Compares directories rather than path strings. Had the opener never been called, the empty
    // path would not match the export folder and the check would fail.
    QVERIFY2(QFileInfo(opened).dir() == QDir(exports), qPrintable(opened));
    QVERIFY(QFile::exists(opened));
    QVERIFY(opened.endsWith(QStringLiteral(".xlsx")));
}

QV_TEST_MAIN(tst_exchangedialogs)

} // namespace tests_exchangedialogs

#include "tst_exchangedialogs.moc"
