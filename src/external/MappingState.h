// What a main window keeps of linked external data beside its model: the
// link last stored by the create-mapping dialog (the start of its next
// use), the outside-database choice of DatabaseOpen(3), the flag that a
// server choice concerns an outside database, and the map marks. It lives
// with the window as a child object, made on first use; memory only.
//
// The area's commands (subPlaceMapIndicators, subSetupMappingTools,
// mnuMappingDelete_Click, mnuViewMapKey_Click and the free functions of
// namespace Mapping below) are external/MappingCommands.h; the window holds
// the state (mainwindow/areas/frmMain_mapping.cpp).
#pragma once
#include <QObject>
#include <QString>

class frmMain;
class MapIndicators;

class MappingState : public QObject {
    Q_OBJECT
public:
    // A state of its own, held by owner (a window holds its own through of).
    explicit MappingState(QObject *owner) : QObject(owner) {}
    static MappingState &of(frmMain &w);
    // The window's state when it has one yet, else null.
    static MappingState *find(const frmMain &w);

    // True while a server choice concerns an outside database of a data-grid
    // column rather than a model: the open dialog then only tests that it opens.
    bool g_blnExternalDatabase = false;
    // The outside database chosen through DatabaseOpen(3).
    QString mExtSQLSERVER, mExtModelName, mExtDbUserID, mExtdbPassword;
    bool mExtDbWindowsAuthentication = false;   // the user's own account
    // The link the create-mapping dialog stored last; emptied when a link is deleted.
    QString mLastShownConnection, mLastShownDatabase, mLastShownServer, mLastShownUserName, mLastShownPassword,
        mLastShownTableName, mLastShownFieldName, mLastShownKeyFieldName;
    qint16 mLastShownDatabaseType = 0, mLastShownAuthentication = 0;
    void clearLastShown();
    MapIndicators *indicators = nullptr;   // one mark per grid column, made on first use
    // The column choice last made in the import and export dialog; 0 until its first use.
    qint16 mImportExportOption = 0;
};

namespace Mapping {
// One mark per grid column, placed; then the mapping tools for the current column.
void MapIndicatorAdd(frmMain &w);
// One mark per grid column, placed.
void MapIndicatorRemove(frmMain &w);
// The create-mapping dialog for the grid's current column; once the model
// has a link, the map-key column is switched on.
void mnuMappingAddChange_Click(frmMain &w);
} // namespace Mapping
