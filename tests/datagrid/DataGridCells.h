// What the data grid's fixtures share, on a model or on a window
// (DataGridModel.h, DataGridWindow.h).
#pragma once
#include "model/ModelContext.h"
#include "model/ModelStore.h"

#include <QColor>
#include <QString>

// A participant's cell in a user-defined column, keyed as the model keys it
// (PID, AID and UID joined).
inline void addUDCell(ModelContext &m, const QString &pid, const QString &aid, const QString &uid, const QString &data) {
    clsUDColData cell;
    cell.PID = pid;
    cell.AID = aid;
    cell.UID = uid;
    cell.Data = data;
    m.store().mcUDColsData.Add(cell, pid + aid + uid);
}

inline const QColor kRed(255, 0, 0);
