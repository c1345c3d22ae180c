// The import and export command, its choice dialog and the collection of the
// chosen mapped columns.
#include "external/MappedData.h"
#include "external/MappingState.h"

#include "common/Guards.h"
#include "common/clsMousePointer.h"
#include "datagrid/DataGridSupport.h"
#include "datagrid/DataGridView.h"
#include "help/Help.h"
#include "external/ExternalWindowHost.h"
#include "shell/WindowParts.h"
#include "model/ModelChanges.h"
#include "model/ModelFields.h"
#include "model/records.h"
#include "platform/grid/FlexGrid.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kTitle = QStringLiteral("Quorvane");

// Positions are in twips, 1440 to the inch, counted from the parent widget's corner. At 96 dots
// per inch 15 twips make a pixel, so the 945 wide OK button comes to 63 pixels.
void place(QWidget *w, int left, int top, int width, int height) {
    w->setGeometry(Twips::toPixelsX(left), Twips::toPixelsY(top), Twips::toPixelsX(width), Twips::toPixelsY(height));
}

// Gives an empty key when there is no grid or its current column is out of range, so callers need
// no grid check of their own. They must still test what Find returns for that key.
QString currentKey(frmMain &w) {
    if (!WindowParts::flxData(w) || WindowParts::flxData(w)->Col() < 0 || WindowParts::flxData(w)->Col() >= WindowParts::flxData(w)->Cols()) return {};
    return WindowParts::flxData(w)->ColKey(WindowParts::flxData(w)->Col());
}

} // namespace

// ---- the choice dialog ----

frmDataImportExport::frmDataImportExport(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Data Import and Export"));
    setWindowFlags((windowFlags() | Qt::WindowCloseButtonHint) & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    setWindowIcon(QApplication::windowIcon());
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    setFixedSize(Twips::toPixelsX(4455), Twips::toPixelsY(4335));

    fraImportExport = new QGroupBox(QStringLiteral("Export"), this);
    fraImportExport->setFont(tahoma);
    place(fraImportExport, 30, 90, 4365, 3660);
    struct Option {
        int index, top;
        const char *caption;
    };
    // From the top: the choice values are the buttons' indexes, not their places.
    const Option options[] = {{5, 330, "&Everything"},
                              {1, 690, "All Mapped &Model Columns"},
                              {2, 1050, "Mapped Covering Objectives of Parent &Plex"},
                              {3, 1425, "All Mapped &User Defined Columns"},
                              {4, 1785, "&Selected Column Only"}};
    // The lambda takes a copy of the index because options and o end with the constructor while
    // the connection lives on. The choice values serve as slots, so optIE is filled at 1 to 5 and
    // the topmost button is optIE[5].
    for (const Option &o : options) {
        QRadioButton *b = new QRadioButton(QString::fromLatin1(o.caption), fraImportExport);
        b->setFont(tahoma);
        place(b, 270, o.top, 3840, 255);
        const int index = o.index;
        connect(b, &QRadioButton::clicked, this, [this, index] { optIE_Click(index); });
        optIE[index] = b;
    }
    // setChecked emits toggled but not clicked, so optIE_Click does not run here; prepare gives
    // mChosen its value.
    optIE[4]->setChecked(true);

    fraOptions = new QGroupBox(QStringLiteral("Options"), fraImportExport);
    place(fraOptions, 390, 2220, 3675, 1155);
    chkAddNewAlt = new QCheckBox(QStringLiteral("&Add New Alternatives"), fraOptions);
    place(chkAddNewAlt, 330, 300, 2805, 285);
    chkAddNewAlt->setChecked(true);
    chkPropagate2ActiveParticipants = new QCheckBox(QStringLiteral("Propagate to All Active Participants"), fraOptions);
    place(chkPropagate2ActiveParticipants, 330, 690, 3045, 315);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    for (QPushButton *b : {cmdOK, cmdCancel, cmdHelp}) b->setFont(tahoma);
    place(cmdOK, 150, 3900, 945, 375);
    place(cmdCancel, 1110, 3900, 945, 375);
    place(cmdHelp, 3450, 3900, 945, 375);
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmDataImportExport::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDataImportExport::reject);
    connect(cmdHelp, &QPushButton::clicked, this, &frmDataImportExport::cmdHelp_Click);
}

// Runs the dialog once and copies the members back to the caller. The chosen option goes back even
// after a cancel: clicking Everything and then Cancel still makes 5 the remembered choice. Look at
// outCancel before acting on outInclude.
void frmDataImportExport::GetUserSelection(int inAction, bool inUDColselected, qint16 &inoutCurrentOption,
                                           qint16 &outInclude, bool &outCancel, const QString &inInstance,
                                           bool &outAddNewAlts, bool &outPropagate2ActiveParticipants) {
    prepare(inAction, inUDColselected, inoutCurrentOption, inInstance);
    mClosed = false;
    Prompt::ExecDialog(*this, QStringLiteral("DataImportExport"));
    // Neither accept nor reject ran, so the end of the dialog counts as a cancel.
    if (!mClosed) finish(true);
    inoutCurrentOption = mChosen;
    outInclude = mChosen;
    outCancel = mCancel;
    outAddNewAlts = mAddNewAlts;
    outPropagate2ActiveParticipants = mPropagate;
}

void frmDataImportExport::prepare(int inAction, bool inUDColselected, qint16 currentOption, const QString &inInstance) {
    mAction = inAction;
    {
        FlagGuard<bool> settingUp(mSettingUp, true);
        // Propagating is not offered: its frame is made lower by the box's height.
        chkPropagate2ActiveParticipants->hide();
        // The frame goes from 1155 to 840 twips, the box's 315 taken off. A second call would take
        // them off again, so one dialog object serves one GetUserSelection; the menu command
        // builds a new one each time.
        fraOptions->resize(fraOptions->width(), fraOptions->height() - chkPropagate2ActiveParticipants->height());
        // Action 1 is an import, 2 an export. Disabling the box for an export does not untick it,
        // so mAddNewAlts can still come back true, but the export call is not given it.
        if (inAction == 1) {
            fraImportExport->setTitle(QStringLiteral("Import for ") + inInstance);
            chkAddNewAlt->setEnabled(true);
            chkPropagate2ActiveParticipants->setEnabled(true);
        } else if (inAction == 2) {
            fraImportExport->setTitle(QStringLiteral("Export for ") + inInstance);
            chkAddNewAlt->setEnabled(false);
            chkPropagate2ActiveParticipants->setEnabled(false);
        }
        // The kind of the current column decides what is offered: 1 and 2 for a model column, 3
        // for a user defined one, while 4 and 5 stay open for both. With no current column the
        // menu command passes false, which offers 1 and 2.
        optIE[1]->setEnabled(!inUDColselected);
        optIE[2]->setEnabled(!inUDColselected);
        optIE[3]->setEnabled(inUDColselected);
        // A remembered choice stays selected even where the column's kind disabled it.
        mChosen = currentOption;
        // The range test keeps the index on the five buttons. An option of 0 does not arrive from
        // the menu command, which turns it into 4 first.
        if (mChosen >= 1 && mChosen <= 5) optIE[mChosen]->setChecked(true);
    }
}

void frmDataImportExport::optIE_Click(int index) {
    if (!mSettingUp) mChosen = qint16(index);
}

void frmDataImportExport::cmdHelp_Click() {
    if (mAction == 1) modHTMLHelp::subShowHelpContext(15);
    else if (mAction == 2) modHTMLHelp::subShowHelpContext(19);
}

// The first way the window closes decides; a later one (a script's own
// accept after an Escape) changes nothing.
void frmDataImportExport::finish(bool cancel) {
    if (mClosed) return;
    mClosed = true;
    mCancel = cancel;
    mAddNewAlts = chkAddNewAlt->isChecked();
    mPropagate = chkPropagate2ActiveParticipants->isChecked();
}

void frmDataImportExport::accept() {
    finish(false);
    QDialog::accept();
}

void frmDataImportExport::reject() {
    // Escape and the window's close button arrive here through QDialog, so they count as Cancel.
    finish(true);
    QDialog::reject();
}

// ---- the commands ----

void Mapping::subCollectMappedColumns(frmMain &w, QStringList &columns, int option) {
    // Keys are added to the caller's list, which is not cleared. A column counts as mapped when
    // its ColumnConnection is not empty. Where current is null, options 2 and 4 add nothing.
    const clsGridColumn *current = ModelFields::gridColsDefs(*modelOf(&w)).Find(currentKey(w));
    if (option == 4) {
        if (current && !current->ColumnConnection.isEmpty()) columns << current->ColumnKey;
        return;
    }
    if (option < 1 || option > 5) return;
    for (const clsGridColumn &d : ModelFields::gridColsDefs(*modelOf(&w))) {
        if (d.ColumnConnection.isEmpty()) continue;
        bool take = false;
        switch (option) {
        case 5: take = true; break;
        case 1: take = !d.UserDefined; break;
        // Takes the columns whose key starts with a capital N and whose parent is that of the
        // current column. If the current column has parent 7, a mapped N12 under 7 is taken and
        // N15 under 8 is not.
        case 2: take = d.ColumnKey.startsWith(QLatin1Char('N')) && current && d.ColumnParentID == current->ColumnParentID; break;
        case 3: take = d.UserDefined; break;
        }
        if (take && !columns.contains(d.ColumnKey)) columns << d.ColumnKey;
    }
}

void Mapping::mnuDataImportExportData_Click(frmMain &w, int direction) {
    ModelContext &model = *modelOf(&w);
    {
        // The dialog is shown with the ordinary pointer.
        clsMousePointer arrow;
        arrow.SetCursor(true, nullptr, clsMousePointer::vbDefault);
    }
    const clsGridColumn *current = ModelFields::gridColsDefs(model).Find(currentKey(w));
    const bool userDefined = current && current->UserDefined;
    MappingState &state = MappingState::of(w);
    // 0 stands for no choice made yet and becomes the selected column only. The member itself is
    // handed to the dialog by reference, so the choice is kept for the next command.
    if (state.mImportExportOption == 0) state.mImportExportOption = 4;
    // The caption names the participant shown in this window.
    QString instance;
    if (ModelFields::nextPersonID(model) > 1 && WindowParts::tlbMain(w) && WindowParts::tlbMain(w)->ToolExists(QStringLiteral("ID_cmbPerson")))
        instance = WindowParts::tlbMain(w)->Tools(QStringLiteral("ID_cmbPerson")).ComboBox().Text();
    qint16 include = 0;
    bool cancel = false, addNewAlts = false, propagate = false;
    {
        frmDataImportExport d(widgetOf(&w));
        d.GetUserSelection(direction, userDefined, state.mImportExportOption, include, cancel, instance, addNewAlts, propagate);
    }
    // This is stored before the cancel test, so a cancelled dialog sets the flag as well.
    DataGridSupport::view(w).mPropagateToParticipants = propagate;
    if (cancel) return;

    clsMousePointer hourglass;
    hourglass.SetCursor(false);
    QStringList columns;
    subCollectMappedColumns(w, columns, include);
    // No mapped column fits the choice, for instance option 4 on a column without a connection:
    // the command ends without a message.
    if (columns.isEmpty()) return;

    int count = 0;
    if (direction == 1) {
        // The question appears only when isCombinedChecked holds. Answering No does not stop the
        // command: the import goes on without a switch.
        if (ModelFields::isCombinedChecked(model) &&
            Prompt::MsgBox(QStringLiteral("Normally data is not imported to the combined instance, would you like to "
                                          "automatically switch to the Facilitator instance?"),
                           Prompt::vbYesNo | Prompt::vbQuestion, kTitle, widgetOf(&w)) == Prompt::vbYes) {
            if (WindowParts::tlbMain(w) && WindowParts::tlbMain(w)->ToolExists(QStringLiteral("ID_cmbPerson"))) {
                // The handler is called directly after the index is set, so the switch comes
                // before the import starts. The columns were collected earlier and are not
                // collected again.
                WindowParts::tlbMain(w)->Tools(QStringLiteral("ID_cmbPerson")).ComboBox().setListIndex(0);
                ExternalWindowHost::over(w)->cmbPerson_Click();
            }
        }
        bool imported = false;
        {
            // The guard and the progress window last only for this block, so both have ended
            // before the result box opens.
            FlagGuard<bool> importing(ModelFields::importingExternalData(model), true);
            ProgressWindow progress(QObject::tr("Importing the linked columns..."), widgetOf(&w), ProgressWindow::cancellable());
            imported = fcnImportMappedColumns(w, columns, count, addNewAlts, propagate);
        }
        if (imported) {
            Prompt::MsgBox(QString::number(count) + QStringLiteral(" records processed."), Prompt::vbOKOnly, kTitle, widgetOf(&w));
            ExternalWindowHost::over(w)->subPlaceMapIndicators();
        } else {
            Prompt::MsgBox(QStringLiteral("No data imported"), Prompt::vbOKOnly, QString(), widgetOf(&w));
        }
    } else if (direction == 2) {
        bool exported = false;
        {
            ProgressWindow progress(QObject::tr("Exporting the linked columns..."), widgetOf(&w));
            exported = fcnExportMappedColumns(w, columns, count);
        }
        if (exported)
            Prompt::MsgBox(QString::number(count) + QStringLiteral(" records processed."), Prompt::vbOKOnly, kTitle, widgetOf(&w));
        else
            Prompt::MsgBox(QStringLiteral("No data exported"), Prompt::vbOKOnly, QString(), widgetOf(&w));
    }
}
