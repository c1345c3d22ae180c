// The data-and-notes workbook read back: 2,000 objective rows (half of them
// rating objectives with 10 intensities each) through the session's import,
// with its checks and one grid refill, beside a bare pass over the same
// sheet and shared strings with libzip and QXmlStreamReader followed by the
// same 2,000 stores.
#include "BenchCalls.h"
#include "BenchMain.h"
#include "ModelFixture.h"
#include "SessionOnFile.h"
#include "automation/Session.h"
#include "shell/WindowParts.h"
#include "automation/DataNotesWorkbook.h"
#include "platform/office/Workbook.h"
#include "model/ModelStore.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>
#include <memory>
#include <zip.h>

namespace {

constexpr int kObjectives = 2000, kIntensities = 10;

struct Fixture : SessionFixture {
    QTemporaryDir dir;
    QString path;
};

Fixture &fixture() {
    static Fixture f;
    if (f.session) return f;
    f.file = std::make_unique<QvTest::ModelFile>();
    f.file->execRows(QStringLiteral("INSERT INTO People (PID, PersonName) VALUES (?, ?)"), {{2, "Ann"}});
    frmMain &w = sessionOnFile(f.session, *f.file);
    ModelContext &m = *modelOf(&w);
    m.mPID = 2;
    m.mbInvisible = true;
    QvTest::addNode(m, QString(), QStringLiteral("N1"), QStringLiteral("Goal"), 1);
    QvTest::addAlternative(m, QStringLiteral("A1"), QStringLiteral("Alpha"));
    for (int i = 1; i <= kIntensities; ++i) {
        Intensity in;
        in.IID = QStringLiteral("I%1").arg(i);
        in.IntensityName = QStringLiteral("Intensity number %1").arg(i);
        m.store().mcIntensities.Add(in, in.IID);
    }
    for (int j = 2; j < 2 + kObjectives; ++j) {
        const QString nid = QStringLiteral("N%1").arg(j);
        QvTest::addNode(m, QStringLiteral("N1"), nid, QStringLiteral("Objective %1").arg(j), 1.0 / kObjectives);
        llCritFormula f;
        f.WRT = nid;
        const bool rating = j % 2 == 0;
        f.FType = rating ? QStringLiteral("4") : QStringLiteral("3");
        m.store().mcLLcritFormulas.Add(f, nid);
        if (rating)
            for (int i = 1; i <= kIntensities; ++i) {
                llCritIntensity li;
                li.WRT = nid;
                li.IID = QStringLiteral("I%1").arg(i);
                li.Lpriority = 1.0 - 0.09 * (i - 1);
                m.store().mcLLcritIntensities.Add(li, nid + li.IID);
            }
        BenchCalls::subInsertDataAndNote(w, QStringLiteral("A1"), nid, rating ? QStringLiteral("I%1").arg(1 + j % kIntensities) : QStringLiteral("0.5"),
                               QStringLiteral("Note of objective %1").arg(j));
    }
    f.path = f.dir.filePath(QStringLiteral("data and notes.xlsx"));
    const DataNotesWorkbook::Content c =
        DataNotesWorkbook::contentOf(*f.session, QStringLiteral("A1"), QStringLiteral("Instance:"), QStringLiteral("Alternative:"));
    Office::writeWorkbook(f.path, DataNotesWorkbook::layout(c, {}));
    WindowParts::subSwitchInAltDataGrid(w);   // the grid made once
    return f;
}

void BM_ReadBackIntoDataGrid(benchmark::State &state) {
    Fixture &f = fixture();
    const ModelContext &m = *modelOf(f.session->FormMain());
    for (auto _ : state) {
        QString p = f.path;
        qint32 a = 1, c = 3, d = 4, e = 5;
        f.session->ExcelDataAndNotesToDataGrid(p, a, c, d, e);
        if (!m.mFlxDataUpToDate) state.SkipWithError("grid not refilled");
    }
}

QByteArray part(zip_t *z, const char *name) {
    zip_stat_t st;
    if (zip_stat(z, name, 0, &st) != 0) return {};
    QByteArray out(qsizetype(st.size), '\0');
    zip_file_t *file = zip_fopen(z, name, 0);
    zip_fread(file, out.data(), st.size);
    zip_fclose(file);
    return out;
}

// The same sheet read with no checks at all, then the same rows stored.
void BM_BarePassAndStores(benchmark::State &state) {
    Fixture &f = fixture();
    frmMain &w = *f.session->FormMain();
    for (auto _ : state) {
        int err = 0;
        zip_t *z = zip_open(QFile::encodeName(f.path).constData(), ZIP_RDONLY, &err);
        QStringList strings;
        QXmlStreamReader s(part(z, "xl/sharedStrings.xml"));
        while (!s.atEnd())
            if (s.readNext() == QXmlStreamReader::StartElement && s.name() == QLatin1String("t")) strings << s.readElementText();
        QHash<QString, QString> cells;
        QXmlStreamReader x(part(z, "xl/worksheets/sheet1.xml"));
        QString ref;
        bool shared = false;
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement()) continue;
            if (x.name() == QLatin1String("c")) {
                ref = x.attributes().value(QLatin1String("r")).toString();
                shared = x.attributes().value(QLatin1String("t")) == QLatin1String("s");
            } else if (x.name() == QLatin1String("v")) {
                const QString v = x.readElementText();
                cells.insert(ref, shared ? strings.value(v.toInt()) : v);
            }
        }
        zip_close(z);
        const QString aid = cells.value(QStringLiteral("A3"));
        int stored = 0;
        for (int r = 4;; ++r) {
            const QString nid = cells.value(QStringLiteral("A%1").arg(r));
            if (!nid.startsWith(QLatin1Char('N'))) break;
            QString datum = cells.value(QStringLiteral("C%1").arg(r));
            datum = datum.section(QLatin1Char(':'), 0, 0);
            BenchCalls::subInsertDataAndNote(w, aid, nid, datum, cells.value(QStringLiteral("D%1").arg(r)));
            ++stored;
        }
        if (stored != kObjectives) state.SkipWithError("rows missing");
    }
}

} // namespace

BENCHMARK(BM_ReadBackIntoDataGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePassAndStores)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return BenchMain::runOffscreen(argc, argv); }
