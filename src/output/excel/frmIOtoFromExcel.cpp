/*
 * Lays out the exchange dialog in code and turns what its boxes hold into one request per button.
 * The constructor builds the widgets, connects both buttons and looks up the window's session,
 * without which neither button does anything. Each click checks its input first and stops at the
 * first problem with a message. Only then does it fill a request and pass it, through
 * Exchange::handOver, to the calls behind Exchange::calls(). readColumns is the check both clicks
 * share for the column numbers.
 */
#include "output/excel/frmIOtoFromExcel.h"

#include "model/records.h"
#include "output/word/ExchangeCalls.h"
#include "output/word/WordDialogs.h"
#include "platform/prompt.h"
#include "platform/twips.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

namespace {

// Positions are in twips and relative to the parent, so moving a frame takes its captions and
// boxes along. The parent owns the new label.
QLabel *label(const QString &caption, QWidget *parent, double l, double t, double w, double h) {
    auto *x = new QLabel(caption, parent);
    Twips::place(x, l, t, w, h);
    return x;
}

// Centred suits the short numbers and labels; the file path passes false and stays left-aligned.
QLineEdit *box(const QString &text, QWidget *parent, double l, double t, double w, double h, bool centred = true) {
    auto *x = new QLineEdit(text, parent);
    if (centred) x->setAlignment(Qt::AlignCenter);
    Twips::place(x, l, t, w, h);
    return x;
}

} // namespace

frmIOtoFromExcel::frmIOtoFromExcel(frmMain &parentFrmMain) : QDialog(nullptr), mParentFrmMain(parentFrmMain) {
    setWindowTitle(QStringLiteral("Output to/From Excel"));
    setWindowFlags((windowFlags() | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) &
                   ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint));
    // The outer frame ends at 255 + 7275 = 7530 twips across and 195 + 3345 = 3540 down, so it
    // fits within 7665 by 3765. The size is fixed, so a wider or taller frame needs these numbers
    // raised too.
    setFixedSize(Twips::toPixelsX(7665), Twips::toPixelsY(3765));
    setWindowIcon(QApplication::windowIcon());

    Frame28 = new QGroupBox(QStringLiteral("Alternative Data and Notes To/From Excel"), this);
    Twips::place(Frame28, 255, 195, 7275, 3345);
    lblAIDToFromExcel = label(QStringLiteral("AID"), Frame28, 195, 360, 510, 345);
    txtAIDToFromExcel = box(QStringLiteral("A1"), Frame28, 1200, 345, 435, 375);

    // The column numbers and the sheet labels are different fields that only
    // share the caption-and-box layout of label and box.
    Frame32 = new QGroupBox(QStringLiteral("Excel Columns"), Frame28);
    Twips::place(Frame32, 90, 810, 3450, 1275);
    lblNIDColumn = label(QStringLiteral("NID"), Frame32, 90, 405, 360, 345);
    txtNIDColumn = box(QStringLiteral("1"), Frame32, 495, 300, 435, 375);
    // Each caption ends before its box: the fit pass widens a caption too
    // narrow for its words and moves its box on, never one the box covers.
    lblCovObjectiveColumn = label(QStringLiteral("Covering Objective"), Frame32, 1230, 435, 1440, 345);
    // The caption before it ends at 1230 + 1440 = 2670 twips, 60 short of this box.
    txtCoveringObjectiveColumn = box(QStringLiteral("2"), Frame32, 2730, 330, 435, 375);
    lblDataColumn = label(QStringLiteral("Data"), Frame32, 120, 840, 330, 345);
    txtDataColumn = box(QStringLiteral("3"), Frame32, 495, 795, 435, 375);
    lblNoteColumn = label(QStringLiteral("Note"), Frame32, 1065, 780, 360, 345);
    txtNoteColumn = box(QStringLiteral("4"), Frame32, 1470, 795, 435, 375);
    Label7 = label(QStringLiteral("InfoDoc"), Frame32, 2130, 825, 585, 345);
    txtInfoDocColumn = box(QStringLiteral("5"), Frame32, 2775, 795, 435, 375);

    Frame33 = new QGroupBox(QStringLiteral("Excel Labels"), Frame28);
    Twips::place(Frame33, 3690, 855, 3450, 1275);
    lblInstance = label(QStringLiteral("Instance"), Frame33, 210, 435, 960, 255);
    txtInstance = box(QStringLiteral("P/S Manager:"), Frame33, 1215, 405, 1965, 375);
    lblAlternative = label(QStringLiteral("Alternative"), Frame33, 90, 795, 1080, 345);
    txtAlternative = box(QStringLiteral("Product/Service:"), Frame33, 1230, 840, 1980, 375);

    cmdDataAndNotesToExcel = new QPushButton(QStringLiteral("Data and Notes To Excel"), Frame28);
    Twips::place(cmdDataAndNotesToExcel, 150, 2205, 2820, 435);
    cmdRatingsNotesFromExcel = new QPushButton(QStringLiteral("Data and Notes from Excel"), Frame28);
    Twips::place(cmdRatingsNotesFromExcel, 150, 2700, 2805, 405);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a text box would
    // then click one of them and start a transfer.
    for (QPushButton *b : {cmdDataAndNotesToExcel, cmdRatingsNotesFromExcel}) b->setAutoDefault(false);
    // The workbook starts in the documents folder, as the exports do.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Only the import reads this path, and it tests that the file exists when clicked, not here.
    txtInputExcelDoc = box(QDir(documents).filePath(QStringLiteral("test.xlsx")), Frame28, 2985, 2700, 3210, 375, false);

    connect(cmdDataAndNotesToExcel, &QPushButton::clicked, this, &frmIOtoFromExcel::cmdDataAndNotesToExcel_Click);
    connect(cmdRatingsNotesFromExcel, &QPushButton::clicked, this, &frmIOtoFromExcel::cmdRatingsNotesFromExcel_Click);

    // Looked up once per dialog. The QPointer turns null if the session object is destroyed, which
    // is why both click handlers test it first.
    mSession = Exchange::calls().sessionOf(mParentFrmMain);
}

void frmIOtoFromExcel::keyPressEvent(QKeyEvent *e) {
    // QDialog's own handler rejects the dialog on Escape, so the key is consumed before it gets
    // there.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// On false, out holds just the numbers accepted before the failing box, so callers use it only
// after true.
bool frmIOtoFromExcel::readColumns(const QList<Column> &columns, QList<int> &out) {
    out.clear();
    for (const Column &c : columns) {
        const int n = Exchange::columnNumber(c.box->text());
        if (n < 1 || n > Exchange::LastSheetColumn) {
            Prompt::MsgBox(QStringLiteral("The %1 column must be a number from 1 to %2.").arg(c.name).arg(Exchange::LastSheetColumn),
                           Prompt::vbOKOnly, QString(), this);
            c.box->setFocus();
            return false;
        }
        // One number is appended per accepted column, so a position in out is also a position in
        // columns. With 1, 2, 2 the third box finds same = 1, and the message names the second
        // column.
        const int same = int(out.indexOf(n));
        if (same >= 0) {
            Prompt::MsgBox(QStringLiteral("The %1 column is the same as the %2 column.").arg(c.name, columns[same].name),
                           Prompt::vbOKOnly, QString(), this);
            c.box->setFocus();
            return false;
        }
        out.append(n);
    }
    return true;
}

void frmIOtoFromExcel::cmdDataAndNotesToExcel_Click() {
    if (!mSession) return;
    const QString typed = txtAIDToFromExcel->text();
    // The lookup uses the upper-case form, so a1 is tested as A1, while the message repeats the
    // text as typed.
    const QString wanted = typed.toUpper();
    const bool known = Exchange::calls().hasAlternative(*mSession, wanted);
    if (!known) {
        Prompt::MsgBox(typed + QStringLiteral(" is not an alternative in this model."), Prompt::vbOKOnly, QString(), this);
        return;
    }
    QList<int> n;
    // The order of this list fixes what n[0] to n[4] mean below; change both together. The names
    // come from the captions, so a message calls a box what the user sees beside it.
    if (!readColumns({{txtNIDColumn, lblNIDColumn->text()},
                      {txtCoveringObjectiveColumn, lblCovObjectiveColumn->text()},
                      {txtDataColumn, lblDataColumn->text()},
                      {txtNoteColumn, lblNoteColumn->text()},
                      {txtInfoDocColumn, Label7->text()}},
                     n))
        return;
    Exchange::DataAndNotesToExcel a;
    a.aid = typed;
    a.nidColumn = n[0];
    a.coveringObjectiveColumn = n[1];
    a.dataColumn = n[2];
    a.noteColumn = n[3];
    a.infoDocColumn = n[4];
    a.instanceLabel = txtInstance->text();
    a.alternativeLabel = txtAlternative->text();
    // The lambda holds the request by reference, so it is valid only until this handler returns.
    Exchange::handOver(this, [&] { Exchange::calls().dataAndNotesToExcel(*mSession, a); });
}

void frmIOtoFromExcel::cmdRatingsNotesFromExcel_Click() {
    if (!mSession) return;
    const QString name = txtInputExcelDoc->text();
    if (!Exchange::fileExists(name)) {
        Prompt::MsgBox(QStringLiteral("File does not exist."), Prompt::vbOKOnly, QString(), this);
        return;
    }
    // The information documents column is not read back, so only these three must differ.
    QList<int> n;
    // The covering objective box is not looked at here, so a bad number in it does not stop an
    // import.
    if (!readColumns({{txtNIDColumn, lblNIDColumn->text()}, {txtDataColumn, lblDataColumn->text()},
                      {txtNoteColumn, lblNoteColumn->text()}},
                     n))
        return;
    // Checked apart from the others for its range alone: 4 is accepted here even when the note
    // column is 4 too, but 0 or 16385 is refused.
    const int infoDoc = Exchange::columnNumber(txtInfoDocColumn->text());
    if (infoDoc < 1 || infoDoc > Exchange::LastSheetColumn) {
        Prompt::MsgBox(QStringLiteral("The %1 column must be a number from 1 to %2.").arg(Label7->text()).arg(Exchange::LastSheetColumn),
                       Prompt::vbOKOnly, QString(), this);
        return;
    }
    Exchange::DataAndNotesFromExcel a;
    a.docName = name;
    a.nidColumn = n[0];
    // The indexes differ from the export's: with three columns read, n[1] is the data column here,
    // not the covering objective's.
    a.dataColumn = n[1];
    a.noteColumn = n[2];
    a.infoDocColumn = infoDoc;
    Exchange::handOver(this, [&] { Exchange::calls().dataAndNotesFromExcel(*mSession, a); });
}

namespace Exchange {

void DoOutputToExcel(frmMain &m) {
    // A local object, so whatever was typed is gone once the call returns, and the next opening
    // starts from the constructor's defaults.
    frmIOtoFromExcel dialog(m);
    Prompt::ExecDialog(dialog, QStringLiteral("IOtoFromExcel"));
}

} // namespace Exchange
