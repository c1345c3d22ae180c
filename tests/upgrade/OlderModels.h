// Files of the older single-file format for the tests of its conversion: the
// intermediate database the converter writes, a stand-in converter, and the
// digest of a folder.
#pragma once
#include "QvTest.h"
#include "ModelFixture.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "engine/EngineSupport.h"
#include "hierarchy/restructure/Restructure.h"
#include "common/Conversions.h"
#include "common/Globals.h"
#include "model/conversion/ConvertQV95.h"
#include "model/conversion/QV9Data.h"
#include "model/conversion/QV9Ratings.h"
#include "model/conversion/QV9Tables.h"
#include "model/conversion/QV9cvt.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/db/Recordset.h"
#include "model/ModelStore.h"
#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QTimer>
#include <functional>
#include <sys/resource.h>

namespace tests_convertqv95::older_models {

// An intermediate database as the converter writes it: QVrec with the
// columns at the positions the conversion reads (RECID 0, NumBranches 1,
// slot names 2-10, priorities 11-19, Eigen 20, numMissing 21, flags 22,
// judgments or direct values 23-58, Indicators 59) and Glossary.
struct Intermediate {
    QString path;
    std::unique_ptr<db::Connection> cn;
    explicit Intermediate(const QString &file) : path(file) {
        cn = QvTest::newDatabase(path);
        QStringList cols{"RECID INTEGER", "NumBranches INTEGER"};
        for (int i = 1; i <= 9; ++i) cols << QStringLiteral("S%1 TEXT").arg(i);
        for (int i = 1; i <= 9; ++i) cols << QStringLiteral("P%1 REAL").arg(i);
        cols << "Eigen REAL" << "numMissing INTEGER" << "Flags TEXT";
        for (int k = 1; k <= 36; ++k) cols << QStringLiteral("J%1 REAL").arg(k);
        cols << "Indicators TEXT";
        cn->Execute(QStringLiteral("CREATE TABLE QVrec (%1)").arg(cols.join(", ")));
        cn->Execute(QStringLiteral("CREATE TABLE Glossary (Abbrev TEXT, definition TEXT)"));
    }
    ~Intermediate() { close(); }
    void close() {
        if (cn) cn->Close();
        cn.reset();
    }
    // A node's row: its children's slot names and priorities, then the
    // values from position 23 on (judgments, or 9999 and direct values).
    void row(int recid, const QStringList &names, const QList<double> &prty, const QList<double> &from23,
             const QString &indicators = QStringLiteral("  IN   "), const QString &flags = QString()) {
        QVariantList v{recid, int(names.size())};
        for (int i = 0; i < 9; ++i) v << (i < names.size() ? QVariant(names[i]) : QVariant());
        for (int i = 0; i < 9; ++i) v << (i < prty.size() ? QVariant(prty[i]) : QVariant());
        v << 3.01 << 0 << flags;
        for (int k = 0; k < 36; ++k) v << (k < from23.size() ? QVariant(from23[k]) : QVariant());
        v << indicators;
        QStringList marks;
        for (int i = 0; i < v.size(); ++i) marks << QStringLiteral("?");
        cn->Execute(QStringLiteral("INSERT INTO QVrec VALUES (%1)").arg(marks.join(',')), v);
    }
    void leaf(int recid) { row(recid, {}, {}, {}); }
    void glossary(const QString &abbrev, const QVariant &definition) {
        cn->Execute(QStringLiteral("INSERT INTO Glossary VALUES (?, ?)"), {abbrev, definition});
    }
};


// The goal with children A, B, C and the judgments 3, 5, 2 at positions 23 to 25.
inline void threeChildren(Intermediate &db) {
    db.row(99, {"A", "B", "C"}, {0.6, 0.3, 0.1}, {3, 5, 2});
    db.leaf(10000);
    db.leaf(20000);
    db.leaf(30000);
}

// A stand-in converter at path: a shell script of the given lines.
inline void writeConverter(const QString &path, const QByteArray &lines) {
    QFile script(path);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n" + lines + "\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Registry::subSaveSetting("Conversion", "Converter", path);
}

inline QByteArray folderDigest(const QString &dir) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const QFileInfo &fi : QDir(dir).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        h.addData(fi.fileName().toUtf8());
        QFile f(fi.absoluteFilePath());
        if (f.open(QIODevice::ReadOnly)) h.addData(f.readAll());
    }
    return h.result();
}


} // namespace tests_convertqv95::older_models
