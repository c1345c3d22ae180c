// What the server dialogs, the mapping dialog and the import of linked data
// ask of their main window: leaving the open model (save or revert, close) as
// a server model takes its place, and the data grid's steps an import of
// linked columns runs. Reached through over(), defined with the window's
// mapping members (external/frmMain_mapping.cpp); each method forwards to the
// window's member of the same name.
#pragma once
#include <QString>
#include <QVariant>
#include <memory>

class frmMain;

class ExternalWindowHost {
public:
    virtual ~ExternalWindowHost() = default;
    static std::unique_ptr<ExternalWindowHost> over(frmMain &w);

    // ---- the open model ----
    virtual int fcnSaveAndContinueOrRevert(bool noPrompt) = 0;
    virtual void subRevertToLastSave() = 0;
    virtual void mnuFileClose_Click() = 0;
    virtual bool FileExists(const QVariant &name) = 0;

    // ---- the data grid and its links ----
    virtual void setIEDGScroll(bool value) = 0;   // sets mIEDGScroll: the data grid's next scroll is the program's own: its handler does nothing
    virtual void subDataToValuesViaFormulas(const QString &WRT) = 0;   // empty WRT: every objective with data
    virtual void subFlxDataToValuesViaFormulas(int row, int col) = 0;
    virtual void subPlaceMapIndicators() = 0;   // the link marks over the data grid
    virtual void cmbPerson_Click() = 0;   // switches to the participant chosen in the combo
};
