// The model report's documents and notes section against the same work done
// directly, in the same run.
//
// BM_NotesSection: the section with documents and notes on, for 10,000 notes
// (node notes, alternatives' priority and data notes, judgment notes) over
// 500 nodes and 2,000 alternatives, on an offscreen main window with its
// reports dialog loaded, laid out into a print window's document.
// BM_PreparedReadsLaidOut: the same rows read with one prepared statement per
// table and each note laid out with PageDocument::richText.
// BM_DataGridSection: the report's data grid section alone for 5,000
// alternatives under three objectives, from the reports dialog through the
// print job (the grid filled for the page, its rows sized, its pages laid
// out, and the screen's grid put back).
#include "BenchMain.h"
#include "DataGridWindow.h"
#include "ModelFixture.h"
#include "BenchCalls.h"
#include "BenchWindow.h"
#include "output/print/frmPrint.h"
#include "output/print/frmPrint_report.h"
#include "output/report/frmReports.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "engine/EngineSupport.h"
#include "platform/db/Connection.h"
#include "platform/printing/PageDocument.h"
#include "platform/richtext/RichText.h"
#include "platform/tree/TreeControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kNodes = 500;
constexpr int kAlts = 2000;
constexpr int kNotes = 10000;
constexpr int kPeople = 6;

QString note(int n) {
    return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Note %1 says \\b why\\b0  in a few words.\\par}").arg(n);
}

struct Model {
    QvTest::ModelFile f;
    BenchCalls::Window window = BenchCalls::newWindow();
    ModelContext *m = modelOf(window.get());
    QPointer<frmReports> d;
    Model() {
        workOnFile(*m, f);
        m->mFacilitator = true;
        QvTest::addNode(*m, QString(), QStringLiteral("N1"), QStringLiteral("Goal"), 1);
        for (int i = 2; i <= kNodes; ++i)
            QvTest::addNode(*m, QStringLiteral("N1"), QStringLiteral("N%1").arg(i), QStringLiteral("Objective %1").arg(i), 1.0 / kNodes);
        for (int i = 1; i <= kAlts; ++i) QvTest::addAlternative(*m, QStringLiteral("A%1").arg(i), QStringLiteral("Alternative %1").arg(i), false);
        // The combined participant, as every model has it, then the participants.
        QList<QVariantList> people{{1, QStringLiteral("Combined"), -1, -1}};
        for (int p = 2; p <= kPeople + 1; ++p) people.append({p, QStringLiteral("Person %1").arg(p), 0, -1});
        f.execRows(QStringLiteral("INSERT INTO People (PID, PersonName, Combined, Participating) VALUES (?, ?, ?, ?)"), people);
        QList<QVariantList> nodes, prty, data, judgments, docs;
        // Four kinds of 2,500 notes each; k runs through distinct (participant, node) pairs.
        for (int n = 0; n < kNotes; ++n) {
            const int k = n / 4;
            const int pid = 2 + k % kPeople;
            const QString nid = QStringLiteral("N%1").arg(2 + k % (kNodes - 1));
            const QString aid = QStringLiteral("A%1").arg(1 + k % kAlts);
            switch (n % 4) {
            case 0: nodes.append({pid, nid, note(n)}); break;
            case 1: prty.append({pid, aid, nid, note(n)}); break;
            case 2: data.append({pid, aid, nid, QStringLiteral("1"), note(n)}); break;
            default:
                judgments.append({pid, QStringLiteral("N1"), nid, QStringLiteral("N%1").arg(2 + (k + 7) % (kNodes - 1)), 1.0, note(n)});
                break;
            }
        }
        for (int i = 2; i <= kNodes; i += 5) docs.append({QStringLiteral("N%1").arg(i), note(i)});
        f.execRows(QStringLiteral("INSERT INTO NodeInfo (PID, NID, Note) VALUES (?, ?, ?)"), nodes);
        f.execRows(QStringLiteral("INSERT INTO AltsPrty (PID, AID, WRT, Note, Lpriority, Dormant) VALUES (?, ?, ?, ?, 0, 0)"), prty);
        f.execRows(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (?, ?, ?, ?, ?)"), data);
        f.execRows(QStringLiteral("INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (?, ?, ?, ?, ?, ?)"),
                   judgments);
        f.execRows(QStringLiteral("INSERT INTO Documents (NID, INFODOC) VALUES (?, ?)"), docs);
        d = new frmReports(*modelOf(window.get()), printWindowHost(*window), widgetOf(window.get()));
        d->chkReport[frmReports::InfoDocuments]->setChecked(true);
        d->chkReport[frmReports::Notes]->setChecked(true);
    }
};
std::unique_ptr<Model> gModel;
Model &model() { return BenchMain::madeOnce(gModel); }

void BM_NotesSection(benchmark::State &state) {
    Model &x = model();
    frmPrint &w = frmPrint::forMain(*x.window);
    w.Form_Load();
    int pages = 0;
    for (auto _ : state) {
        w.vp().startDoc();
        w.subSetPageMargins();
        ModelReport::notesPrintedWithDocs() = false;
        ModelReport::subPrintNotesAndDocuments(w);
        w.vp().endDoc();
        pages = w.vp().pageCount();
    }
    state.counters["pages"] = pages;
}

void BM_PreparedReadsLaidOut(benchmark::State &state) {
    Model &x = model();
    db::Connection &cn = *x.m->mAdoCn;
    Printing::PageDocument doc;
    const QStringList queries{QStringLiteral("select NID,INFODOC from Documents where NID<>'N1' order by NID"),
                              QStringLiteral("select NOTE,PID,NID from NodeInfo where NOTE<>''"),
                              QStringLiteral("select PID,AID,WRT,NOTE from AltsPrty where NOTE<>''"),
                              QStringLiteral("select PID,N1,N2,WRT,NOTE from Judgments where NOTE<>''"),
                              QStringLiteral("select PID,AID,WRT,NOTE from AltsData where NOTE<>''")};
    const int noteColumn[] = {1, 0, 3, 4, 3};
    int pages = 0;
    for (auto _ : state) {
        doc.startDoc();
        QStringList names;
        for (int q = 0; q < queries.size(); ++q) {
            cn.forEachRow(queries[q], {}, names, [&](QVariant *v) {
                QTextDocument t;
                RichText::read(t, v[noteColumn[q]].toString());
                doc.richText(t);
            });
        }
        doc.endDoc();
        pages = doc.pageCount();
    }
    state.counters["pages"] = pages;
}

BenchCalls::Window gGridWindow;

void BM_DataGridSection(benchmark::State &state) {
    frmMain &m = DataGridWindow::make(gGridWindow, 5000, 3);
    QPointer<frmReports> d = new frmReports(*modelOf(&m), printWindowHost(m), widgetOf(&m));
    d->chkReport[frmReports::DataGrid]->setChecked(true);
    frmPrint &w = frmPrint::forMain(m);
    int pages = 0;
    for (auto _ : state) {
        gProcess().gPrintCaller = 4;
        FlagGuard<bool> report(Engine::calcState().gPrintingModelReport, true);
        w.Print_ActiveControl();
        pages = w.vp().pageCount();
    }
    if (d) d->Form_Unload();
    delete d.data();
    state.counters["pages"] = pages;
}

} // namespace

BENCHMARK(BM_NotesSection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataGridSection)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PreparedReadsLaidOut)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    BenchMain::useSourceShare();
    return BenchMain::runOffscreen(argc, argv, [] {
        gModel.reset();
        gGridWindow.reset();
    });
}
