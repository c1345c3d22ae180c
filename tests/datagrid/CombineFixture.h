// The data grid's combination fixture, shared by its tests on a model alone
// and on a main window.
#pragma once
#include "ModelFixture.h"
#include "QvTest.h"

#include "datagrid/DataGridCommands.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "platform/db/Connection.h"

#include <QList>
#include <QStringList>
#include <QVariant>

// Participants Ann (2), Bob (3) and Cy (4) take part; the combined participant is 1,
// over the data grid fixture G (on a model alone or on a main window).
template <class G>
struct CombineOver : G {
    QvTest::ModelFile file;
    CombineOver(const QList<double> &weights = {0, 0, 0}) {
        this->saveTo(file);
        this->model.mNextPersonID = 5;
        this->model.mPeopleActive = QStringLiteral("Select * from People where Participating <> 0 order by PID");
        file.execRows(QStringLiteral("INSERT INTO People (PID, PersonName, Combined, Participating, Weight) VALUES (?, ?, ?, ?, ?)"),
                      {{1, "Combined", -1, -1, 0}, {2, "Ann", 0, -1, weights.value(0)}, {3, "Bob", 0, -1, weights.value(1)},
                       {4, "Cy", 0, -1, weights.value(2)}});
        // Misc (N5) as a step function: 0 up 0.1, 10 up 0.5, 20 up 1.
        this->formula("N5", "5");
        step("I7", 0, 0.1);
        step("I8", 10, 0.5);
        step("I9", 20, 1.0);
        this->enterDataGrid();
    }
    void step(const char *iid, double ge, double lp) {
        llCritIntensity li;
        li.WRT = QStringLiteral("N5");
        li.IID = QString::fromLatin1(iid);
        li.StepGE = ge;
        li.Lpriority = lp;
        this->model.store().mcLLcritIntensities.Add(li, li.WRT + li.IID);
    }
    // Rows "pid|aid|wrt|data|value"; an empty part writes no row of that table.
    void rows(const QStringList &lines) {
        for (const QString &s : lines) {
            const QStringList p = s.split(QLatin1Char('|'));
            if (!p[3].isEmpty())
                file.exec(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA) VALUES (?, ?, ?, ?)"), {p[0].toInt(), p[1], p[2], p[3]});
            if (p.size() > 4 && !p[4].isEmpty())
                file.exec(QStringLiteral("INSERT INTO AltsValues (PID, AID, WRT, AltValue) VALUES (?, ?, ?, ?)"),
                          {p[0].toInt(), p[1], p[2], p[4].toDouble()});
        }
    }
    QVariant combinedData(const QString &aid, const QString &wrt) {
        return file.scalar(QStringLiteral("SELECT DATA FROM AltsData WHERE PID = 1 AND AID = ? AND WRT = ?"), {aid, wrt});
    }
    QVariant combinedValue(const QString &aid, const QString &wrt) {
        return file.scalar(QStringLiteral("SELECT AltValue FROM AltsValues WHERE PID = 1 AND AID = ? AND WRT = ?"), {aid, wrt});
    }
    // Every combined row as text, to compare before and after.
    QStringList combinedRows() {
        QStringList out;
        for (const char *table : {"AltsData", "AltsValues"}) {
            QStringList names;
            file.cn().forEachRow(QStringLiteral("SELECT * FROM %1 WHERE PID = 1 ORDER BY AID, WRT").arg(QLatin1String(table)), {},
                                 names, [&](QVariant *v) {
                                     QStringList cells;
                                     for (int i = 0; i < names.size(); ++i) cells << v[i].toString();
                                     out << QString::fromLatin1(table) + QLatin1Char(':') + cells.join(QLatin1Char(','));
                                 });
        }
        return out;
    }
    void combine(int what, bool askWeights = false, bool weighted = false) {
        QvTest::Prompts p;
        if (askWeights) p->expectMessage(weighted ? Prompt::vbYes : Prompt::vbNo, QStringLiteral("Weight judgments by participant priorities?"));
        this->commands().mnuDataEditCombineWhat_Click(what);
        QV_VERIFY_PROMPTS(p);
    }
};
