// What the data grid's fixtures share, on a model or on a window
// (DataGridModel.h, DataGridWindow.h).
#pragma once
#include "ModelFixture.h"
#include "QvTest.h"
#include "common/ProcessState.h"
#include "model/ModelContext.h"
#include "model/ModelStore.h"
#include "platform/grid/FlexGrid.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <initializer_list>

// The small model of the data grid's tests and the steps on its records,
// for a fixture F with the model's steps (ModelSteps.h: model, formula,
// intensity) and the data grid g: goal N1 over Price (N2, direct, 0.5),
// Quality (N3, ratings, 0.3), Fit (N4, pairwise, 0.2) and Misc (N5, no
// formula, local priority 0); alternatives A1..A3, every one active, with
// data, values and a cost.
template <class F>
struct DataGridSteps {
    F &fixture() { return static_cast<F &>(*this); }
    void buildSmallModel() {
        gProcess().gShowFullPath = false;
        gProcess().gShowGlobalAltIDs = false;
        fixture().model.mShowNoneAidOrIndex = 2;
        fixture().model.mDataGridFontsize = 10;
        fixture().outline(R"(
            N1 1 Goal
              N2 0.5 Price
              N3 0.3 Quality
              N4 0.2 Fit
              N5 0 Misc
        )");
        fixture().formula("N2", "3");
        fixture().formula("N3", "4");
        fixture().formula("N4", "9");
        Intensity in;
        in.IID = QStringLiteral("I1");
        in.IntensityName = QStringLiteral("Excellent");
        fixture().model.store().mcIntensities.Add(in, in.IID);
        fixture().alt("A1", "  Tower ");
        fixture().alt("A2", "Park");
        fixture().alt("A3", "Loft");
        datum("A1", "N2", "12", 0.6);
        datum("A2", "N2", "8", 0.4);
        datum("A3", "N2", "0", 0.0);
        datum("A1", "N3", "I1", 1.0);
        datum("A2", "N3", "X9", 0.0);
        value("A1", "N4", 0.1234567891);
        value("A2", "N4", 0.0);
        datum("A1", "N0", "12.0", 12);
    }
    // The first n of the rating intensities Excellent I1, Fair I2 and Poor
    // I3, intensity i with priority 1/i, under each of the objectives wrts.
    void ratings(int n, std::initializer_list<const char *> wrts = {"N3"}) {
        const char *const names[] = {"Excellent", "Fair", "Poor"};
        for (int i = 1; i <= n; ++i)
            for (const char *wrt : wrts)
                fixture().intensity(QString::fromLatin1(wrt), QStringLiteral("I%1").arg(i), QString::fromLatin1(names[i - 1]), 1.0 / i);
    }
    void value(const QString &aid, const QString &wrt, double v) {
        AltValue r;
        r.AID = aid;
        r.WRT = wrt;
        r.Value = v;
        if (AltValue *old = fixture().model.store().mcAltsValues.Find(aid + wrt)) *old = r;
        else fixture().model.store().mcAltsValues.Add(r, aid + wrt);
    }
    void datum(const QString &aid, const QString &wrt, const QString &data, double v) {
        AltData d;
        d.AID = aid;
        d.WRT = wrt;
        d.Data = data;
        if (AltData *old = fixture().model.store().mcAltsData.Find(aid + wrt)) *old = d;
        else fixture().model.store().mcAltsData.Add(d, aid + wrt);
        value(aid, wrt, v);
    }
    // The user is the facilitator, working as participant pid.
    void asFacilitator(float pid = 0) {
        fixture().model.mFacilitator = true;
        fixture().model.mPID = pid;
    }
    // Price typed as the fractions 0.6 for A1 and 0.4 for A2.
    void fractionPrices() {
        datum("A1", "N2", "0.6", 0.6);
        datum("A2", "N2", "0.4", 0.4);
    }
    // Misc (N5) becomes an increasing curve from 0 to 100.
    void miscCurve() {
        fixture().formula("N5", "1");
        llCritFormula &curve = fixture().model.store().mcLLcritFormulas.Item(QStringLiteral("N5"));
        curve.Low = QStringLiteral("0");
        curve.High = QStringLiteral("100");
    }
    // A user-defined column U1 of this name in the grid column of the map
    // key; answers that column.
    int userColumnAtTheMapKey(const QString &name) {
        clsGridColumn def;
        def.ColumnKey = QStringLiteral("U1");
        def.ColumnName = name;
        def.UserDefined = true;
        fixture().model.store().mcGridColsDefs.Add(def, def.ColumnKey);
        fixture().g.setColKey(fixture().model.mposMID, def.ColumnKey);
        return fixture().model.mposMID;
    }
    // Every alternative as "AID=name", in the model's order.
    QStringList altNames() {
        QStringList out;
        for (const AltGlobal &a : fixture().model.mcAltsGlobal) out << a.AID + QLatin1Char('=') + a.AltName;
        return out;
    }
    // The stored datum and value of an alternative under an objective, by
    // their key (AID and WRT joined); "<none>" and -1 where there is none.
    QString data(const char *key) {
        const AltData *d = fixture().model.mcAltsData.Find(QString::fromLatin1(key));
        return d ? d->Data : QStringLiteral("<none>");
    }
    double value(const char *key) {
        const AltValue *v = fixture().model.mcAltsValues.Find(QString::fromLatin1(key));
        return v ? v->Value : -1;
    }
    // The facilitator's model file behind the model, for the commands that
    // save: its properties are read so that the save writes them back, and
    // the save does not recalculate first.
    void saveTo(QvTest::ModelFile &file) {
        fixture().model.mAdoCn = file.connection();
        fixture().model.loadModelProperties();
        gProcess().gRecalculateBeforeSave = false;
        fixture().model.mAppFilename = file.path();
        fixture().model.mDbSource = 1;
        fixture().model.mPID = 0;
        fixture().model.mFacilitator = true;
    }
};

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
