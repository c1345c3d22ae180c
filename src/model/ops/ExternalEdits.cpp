/*
 * Changes the store's records in memory and issues no SQL. Data are looked up by alternative ID
 * followed by objective ID, columns by their own key, and the change is noted after the record has
 * been altered.
 */
#include "model/ops/ExternalEdits.h"
#include "model/ModelContext.h"
#include "model/ops/DataGridEdits.h"

#include "model/ModelChanges.h"
#include "model/ModelStore.h"

namespace ExternalEdits {

// For "A1" under "N5" the key is "A1N5". Both branches set the record's own mark and the model's
// flag.
void setMappedDatum(ModelContext &m, const QString &aid, const QString &wrt, const QString &datum) {
    const QString key = aid + wrt;
    if (AltData *d = m.store().mcAltsData.Find(key)) {
        d->Data = datum;
        d->Changed = true;
        m.mAltDataChanged = true;
        m.changes().note(ModelChange::Data, wrt);
        return;
    }
    AltData d;
    d.AID = aid;
    d.WRT = wrt;
    d.Data = datum.trimmed();
    d.Changed = true;
    m.store().mcAltsData.Add(d, key);
    m.mAltDataChanged = true;
    m.changes().note(ModelChange::Data, wrt);
}

void setMappedUserCell(ModelContext &m, const QString &pid, const QString &aid, const QString &uid, const QString &datum) {
    DataGridEdits::setUserCell(m, pid, aid, uid, datum);
    m.changes().note(ModelChange::Data, uid);
}

// Resets the same ten fields that setColumnLink fills. A field added to one belongs in the other
// too, or part of an old link would survive the clearing.
bool clearColumnLink(ModelContext &m, const QString &columnKey) {
    clsGridColumn *c = m.store().mcGridColsDefs.Find(columnKey);
    if (!c) return false;
    c->ColumnConnection.clear();
    c->ExTableName.clear();
    c->ExFieldName.clear();
    c->ExKeyFieldName.clear();
    c->ExServer.clear();
    c->ExDatabaseName.clear();
    c->ExUserName.clear();
    c->ExPassword.clear();
    c->ExDatabaseType = 0;
    c->ExAuthentication = 0;
    m.changes().note(ModelChange::Data, columnKey);
    return true;
}

// Copied field by field, so that anything else the column's record holds stays as it is.
bool setColumnLink(ModelContext &m, const QString &columnKey, const clsGridColumn &link) {
    clsGridColumn *c = m.store().mcGridColsDefs.Find(columnKey);
    if (!c) return false;
    c->ColumnConnection = link.ColumnConnection;
    c->ExTableName = link.ExTableName;
    c->ExFieldName = link.ExFieldName;
    c->ExKeyFieldName = link.ExKeyFieldName;
    c->ExDatabaseType = link.ExDatabaseType;
    c->ExServer = link.ExServer;
    c->ExDatabaseName = link.ExDatabaseName;
    c->ExAuthentication = link.ExAuthentication;
    c->ExUserName = link.ExUserName;
    c->ExPassword = link.ExPassword;
    m.changes().note(ModelChange::Data, columnKey);
    return true;
}

} // namespace ExternalEdits
