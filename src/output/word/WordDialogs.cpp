/*
 * Builds the two Word exchange dialogs and turns their button clicks into calls on the host
 * session. Each constructor lays out its controls by fixed twip coordinates and wires the buttons.
 * A click reads the controls at that moment and passes the work through Exchange::handOver to the
 * functions Exchange::calls() gives. The session is held weakly, so once it is gone, or when none
 * was given, the export and import buttons do nothing. The output dialog stays open after an
 * export, while the input dialog closes once a file has been handed over.
 */
#include "output/word/WordDialogs.h"

#include "common/ProcessState.h"
#include "model/ModelFields.h"
#include "model/LoadRead.h"
#include "output/word/ExchangeCalls.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <limits>

namespace {

// A fixed single border without minimise or maximise box.
void fixedBorder(QDialog &d, double width, double height) {
    // The fixed-size hint changes the border on Windows only; elsewhere the fixed size set below
    // is what stops resizing. The mask comes last so that it also clears boxes the dialog's
    // default flags brought in.
    d.setWindowFlags((d.windowFlags() | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) &
                     ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint));
    // Sizes are in twips, 1440 to the inch. At 96 dpi a pixel is 15 twips, so 6285 by 3960 gives
    // 419 by 264 pixels.
    d.setFixedSize(Twips::toPixelsX(width), Twips::toPixelsY(height));
    d.setWindowIcon(QApplication::windowIcon());
}

// A check box counts as on when checked, and when greyed too.
bool on(const QCheckBox *b) { return b->checkState() != Qt::Unchecked; }

// The parent owns the box and deletes it with itself; the pointer returned is for reading the
// state later.
QCheckBox *checkBox(const QString &caption, QWidget *parent, double l, double t, double w, double h, bool checked) {
    auto *b = new QCheckBox(caption, parent);
    Twips::place(b, l, t, w, h);
    b->setChecked(checked);
    return b;
}

QPushButton *button(const QString &caption, QWidget *parent, double l, double t, double w, double h) {
    auto *b = new QPushButton(caption, parent);
    // Push buttons in a QDialog are auto-default otherwise, and Enter in the document name box
    // would then press one of them.
    b->setAutoDefault(false);
    Twips::place(b, l, t, w, h);
    return b;
}

QGroupBox *group(const QString &caption, QWidget *parent, double l, double t, double w, double h) {
    auto *g = new QGroupBox(caption, parent);
    Twips::place(g, l, t, w, h);
    return g;
}

} // namespace

// ---- Output to Word --------------------------------------------------------------------------------

frmIOtoWord::frmIOtoWord(QObject *session) : QDialog(nullptr), mSession(session) {
    setWindowTitle(QStringLiteral("Output to Word"));
    fixedBorder(*this, 6285, 3960);

    Frame35 = group(QStringLiteral("Output Settings"), this, 90, 90, 6075, 1740);
    // Nested groups count from their parent's corner. This one ends at 195 + 3195 = 3390, which
    // leaves 105 twips before the Formatting group at 3495.
    Frame31 = group(QStringLiteral("Include"), Frame35, 195, 255, 3195, 1335);
    // One row each, 235 twips apart: no box lies over the next.
    chkHtoWord[1] = checkBox(QStringLiteral("InfoDocs"), Frame31, 75, 255, 1650, 235, true);
    // The array is used from 1 on; element 0 stays null, so a loop over it must start at 1.
    chkHtoWord[2] = checkBox(QStringLiteral("Notes"), Frame31, 75, 490, 1680, 235, true);
    chkHtoWord[3] = checkBox(QStringLiteral("Notes for All Active Participants"), Frame31, 75, 725, 2895, 235, true);
    chkIncludeIDs = checkBox(QStringLiteral("Hidden IDs"), Frame31, 75, 960, 1365, 270, true);
    Frame37 = group(QStringLiteral("Formatting"), Frame35, 3495, 255, 2445, 1335);
    chkBorders = checkBox(QStringLiteral("Borders"), Frame37, 135, 330, 1200, 270, true);

    Frame34 = group(QStringLiteral("Hierarchy To Word"), this, 90, 2100, 3015, 1290);
    chkNumberHierarchy = checkBox(QStringLiteral("Number Hierarchy"), Frame34, 150, 330, 1665, 270, false);
    cmdHierarchyToWord = button(QStringLiteral("&Hierarchy To Word"), Frame34, 750, 780, 1530, 345);

    Frame36 = group(QStringLiteral("Alternatives To Word"), this, 3270, 2100, 2925, 1290);
    // Radio buttons under one parent exclude each other, so both must stay in this group box.
    // Checking one clears the other, and reading the second alone tells the choice.
    optAllAlts[0] = new QRadioButton(QStringLiteral("All"), Frame36);
    Twips::place(optAllAlts[0], 300, 360, 675, 210);
    optAllAlts[1] = new QRadioButton(QStringLiteral("Extracted Only"), Frame36);
    Twips::place(optAllAlts[1], 1185, 360, 1440, 210);
    optAllAlts[0]->setChecked(true);
    cmdAlternativesToWord = button(QStringLiteral("&Alternatives To Word"), Frame36, 630, 780, 1770, 345);

    // Esc reaches QDialog::reject, which closes as "&Close" does.
    cmdCancel = button(QStringLiteral("&Close"), this, 5280, 3540, 945, 345);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHierarchyToWord, &QPushButton::clicked, this, &frmIOtoWord::cmdHierarchyToWord_Click);
    connect(cmdAlternativesToWord, &QPushButton::clicked, this, &frmIOtoWord::cmdAlternativesToWord_Click);

    // The command shows the hourglass while it runs; the dialog wants the arrow.
    mArrow.SetCursor(false, nullptr, clsMousePointer::vbArrow);
}

// The settings are collected afresh on each click, so a change made between two exports counts for
// the second.
void frmIOtoWord::cmdHierarchyToWord_Click() {
    if (!mSession) return;
    Exchange::HierarchyToWord a;
    a.infodocs = on(chkHtoWord[1]);
    a.notes = on(chkHtoWord[2]);
    a.notesForActivePartipants = on(chkHtoWord[3]);
    a.includeHiddenNIDs = on(chkIncludeIDs);
    a.numberHierarchy = on(chkNumberHierarchy);
    a.borders = on(chkBorders);
    // The node is asked for at the click, not when the dialog opens.
    a.fromNode = Exchange::calls().selectedNode(*mSession);
    // The lambda borrows the local settings by reference, so it has to run before this method
    // returns.
    Exchange::handOver(this, [&] { Exchange::calls().hierarchyToWord(*mSession, a); });
}

// Shares the Include and Borders boxes with the hierarchy export; hierarchy numbering has no
// counterpart here and is not passed.
void frmIOtoWord::cmdAlternativesToWord_Click() {
    if (!mSession) return;
    Exchange::AlternativesToWord a;
    a.infodocs = on(chkHtoWord[1]);
    a.notes = on(chkHtoWord[2]);
    a.notesForActivePartipants = on(chkHtoWord[3]);
    a.includeHiddenAIDs = on(chkIncludeIDs);
    a.extractedOnly = optAllAlts[1]->isChecked();
    a.borders = on(chkBorders);
    Exchange::handOver(this, [&] { Exchange::calls().alternativesToWord(*mSession, a); });
}

// ---- Input From Word -------------------------------------------------------------------------------

frmIOFromWord::frmIOFromWord(QObject *session) : QDialog(nullptr), mSession(session) {
    setWindowTitle(QStringLiteral("Input From Word"));
    fixedBorder(*this, 7500, 2520);

    Frame16 = group(QStringLiteral("Input From Word"), this, 90, 60, 7365, 2415);
    Label1 = new QLabel(QStringLiteral("This command will replace the node definitions, information documents, and notes "
                                       "(for the active instance) with those from the specified WORD file, provided the "
                                       "specified Word file was produced with the File | Input / Output | To Word command "
                                       "and the Hidden IDs were included."),
                        Frame16);
    // Without wrapping the whole notice would run on in one line and be cut off at the label's
    // edge.
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Twips::place(Label1, 135, 255, 7095, 750);
    Label4 = new QLabel(QStringLiteral("&Word document:"), Frame16);
    Twips::place(Label4, 180, 1140, 1290, 270);
    txtInputWordDoc = new QLineEdit(Frame16);
    Twips::place(txtInputWordDoc, 1620, 1095, 4545, 315);
    // A label takes no focus itself; the buddy makes Alt+W move to the document name box.
    Label4->setBuddy(txtInputWordDoc);
    cmdBrowse = button(QStringLiteral("&Browse"), Frame16, 6240, 1080, 945, 345);
    cmdInputHierarchyFromWordDoc = button(QStringLiteral("Input &Hierarchy From Word Doc"), Frame16, 180, 1890, 2685, 345);
    // A gap between the two buttons, which they keep as they grow to their texts.
    cmdInputAltsFromWordDoc = button(QStringLiteral("Input &Alternatives From Word Doc"), Frame16, 2970, 1890, 2685, 345);
    // The Close button sits in the group box's corner, so it moves on with
    // the box's buttons when they grow to their texts.
    cmdCancel = button(QStringLiteral("&Close"), Frame16, 6240, 1890, 945, 345);

    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmIOFromWord::cmdBrowse_Click);
    connect(cmdInputHierarchyFromWordDoc, &QPushButton::clicked, this, &frmIOFromWord::cmdInputHierarchyFromWordDoc_Click);
    connect(cmdInputAltsFromWordDoc, &QPushButton::clicked, this, &frmIOFromWord::cmdInputAltsFromWordDoc_Click);

    // The command shows the hourglass while it runs; the dialog wants the arrow.
    mArrow.SetCursor(false, nullptr, clsMousePointer::vbArrow);
}

void frmIOFromWord::cmdBrowse_Click() {
    Prompt::Request rq;
    rq.kind = Prompt::Kind::OpenFile;
    rq.title = QStringLiteral("Open");
    rq.filter = QStringLiteral("All Files (*);;Word documents (*.docx)");
    // Repeats the second entry of the filter list word for word, so the two strings must be
    // changed together.
    rq.selectedFilter = QStringLiteral("Word documents (*.docx)");
    const ModelContext *current = currentModel();
    // Without a current model the dialog gets no default location.
    rq.defaultText = current ? ModelFields::location(*current) : QString();
    const Prompt::Reply r = Prompt::ask(rq, this);
    // A cancelled dialog leaves the box as it was.
    if (r.accepted() && !r.text.isEmpty()) txtInputWordDoc->setText(r.text);
}

// Common path of both input buttons; hierarchy chooses the reader. A file that is not found leaves
// the dialog open, so the name can be corrected and tried again.
void frmIOFromWord::readBack(bool hierarchy) {
    if (!mSession) return;
    const QString name = txtInputWordDoc->text();
    if (!Exchange::fileExists(name)) {
        Prompt::MsgBox(QStringLiteral("File does not exist"), Prompt::vbOKOnly, QString(), this);
        return;
    }
    // The lambda borrows name and hierarchy from this call, and accept() follows it, so the dialog
    // must outlive the hand-over.
    Exchange::handOver(this, [&] {
        if (hierarchy)
            Exchange::calls().wordDocToHierarchy(*mSession, name);
        else
            Exchange::calls().wordDocToAlts(*mSession, name);
    });
    // Whatever the reading found, the file has been handed over.
    accept();
}

void frmIOFromWord::cmdInputHierarchyFromWordDoc_Click() { readBack(true); }
void frmIOFromWord::cmdInputAltsFromWordDoc_Click() { readBack(false); }

// ---- the commands ----------------------------------------------------------------------------------

namespace Exchange {

// The dialog lives on the stack for the length of the modal run, and its controls go with it on
// return.
void DoOutputToWord(QObject *session) {
    frmIOtoWord dialog(session);
    Prompt::ExecDialog(dialog, QStringLiteral("IOtoWord"));
}

void DoInputFromWord(QObject *session) {
    frmIOFromWord dialog(session);
    Prompt::ExecDialog(dialog, QStringLiteral("IOFromWord"));
}

// Rounds under the default floating-point mode: 2.5 gives 2, 3.5 gives 4 and 2.6 gives 3.
int columnNumber(const QString &text) {
    const double v = std::nearbyint(LoadRead::Val(text));
    // Anything past the sheet's last column is refused by the range check anyway.
    if (!(v > -1e9 && v < 1e9)) return std::numeric_limits<int>::max();
    // Converting a double outside int's range is undefined, so the check above must come first.
    // Written as a negated range, it catches NaN too, and large negative numbers also come back as
    // the largest int.
    return int(v);
}

} // namespace Exchange
