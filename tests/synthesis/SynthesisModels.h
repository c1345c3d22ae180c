// The fixture model files of the synthesis window's tests, on a model alone
// and on a main window: the judged two-objective model, its deeper form, the
// deeper form with nothing judged, and the file made from the schema.
#pragma once
#include "QvTest.h"

#include "model/Schema.h"
#include "platform/db/Connection.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>

namespace SynthesisModels {

using Setup = std::function<void(db::Connection &)>;

inline const QString kNotEnough = QStringLiteral("Not enough judgements were made to calculate priorities.");

// Goal "Pick a site" with the covering objectives Quality (0.6) and Price
// (0.4), and Alpha, Beta, Gamma judged (.5, .3, .2) and (.2, .2, .6) under them.
inline void judgedModel(db::Connection &cn) {
    cn.Execute(QStringLiteral("UPDATE NodeDefs SET NodeName = 'Pick a site' WHERE NID = 'N1'"));
    cn.Execute(QStringLiteral("INSERT INTO NodeDefs (SOrder, NID, NodeName, Parent) VALUES (2, 'N2', 'Quality', 'N1'), "
                              "(3, 'N3', 'Price', 'N1')"));
    cn.Execute(QStringLiteral("UPDATE NodeInfo SET Assessed = -1, Eigenvalue = 2, NumMissing = 0 WHERE NID = 'N1'"));
    cn.Execute(QStringLiteral("INSERT INTO NodeInfo (PID, NID, Dormant, Assessed, InverseData, WhatIfMode, Lpriority, "
                              "Eigenvalue, NumMissing, JMode, JType) VALUES "
                              "(0, 'N2', 0, -1, 0, 0, 0.6, 3, 0, 'N', 'I'), (0, 'N3', 0, -1, 0, 0, 0.4, 3, 0, 'N', 'I')"));
    int order = 1;
    for (const char *a : {"A1:Alpha", "A2:Beta", "A3:Gamma"}) {
        const QStringList s = QString::fromLatin1(a).split(':');
        cn.Execute(QStringLiteral("INSERT INTO AltsGlobal (SOrder, AID, AltName, Infeasible) VALUES (?, ?, ?, 0)"),
                   {order++, s[0], s[1]});
        cn.Execute(QStringLiteral("INSERT INTO AltsActive (AID) VALUES (?)"), {s[0]});
    }
    const double p[2][3] = {{0.5, 0.3, 0.2}, {0.2, 0.2, 0.6}};
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < 3; ++k)
            cn.Execute(QStringLiteral("INSERT INTO AltsPrty (PID, AID, WRT, Lpriority, Dormant) VALUES (0, ?, ?, ?, 0)"),
                       {QStringLiteral("A%1").arg(k + 1), QStringLiteral("N%1").arg(c + 2), p[c][k]});
}

// The same with one covering objective below each of Quality and Price.
inline void deepModel(db::Connection &cn) {
    judgedModel(cn);
    cn.Execute(QStringLiteral("INSERT INTO NodeDefs (SOrder, NID, NodeName, Parent) VALUES (4, 'N4', 'Q1', 'N2'), "
                              "(5, 'N5', 'P1', 'N3')"));
    cn.Execute(QStringLiteral("INSERT INTO NodeInfo (PID, NID, Dormant, Assessed, InverseData, WhatIfMode, Lpriority, "
                              "Eigenvalue, NumMissing, JMode, JType) VALUES "
                              "(0, 'N4', 0, -1, 0, 0, 1, 3, 0, 'N', 'I'), (0, 'N5', 0, -1, 0, 0, 1, 3, 0, 'N', 'I')"));
    cn.Execute(QStringLiteral("UPDATE AltsPrty SET WRT = 'N4' WHERE WRT = 'N2'"));
    cn.Execute(QStringLiteral("UPDATE AltsPrty SET WRT = 'N5' WHERE WRT = 'N3'"));
}

// The three-level hierarchy with nothing judged.
inline void unjudgedModel(db::Connection &cn) {
    deepModel(cn);
    cn.Execute(QStringLiteral("UPDATE NodeInfo SET Assessed = 0, Lpriority = 0"));
    cn.Execute(QStringLiteral("DELETE FROM AltsPrty"));
}

inline QString makeModel(const QString &name, const Setup &setup) {
    const QString path = QvTest::tempPath(name + QStringLiteral(".ahp"));
    QFile::remove(path);
    db::Connection cn(db::Connection::fileConnectionString(path));
    cn.Create();
    for (const Schema::Table &t : Schema::modelTables()) Schema::createTable(cn, t);
    setup(cn);
    cn.Close();
    return path;
}

} // namespace SynthesisModels
