// The documents beside the judgment grid and the image library dialog, each
// against the same work done directly, in the same run.
//
// BM_PairMovesWithDocuments: 200 moves through the cells of a judgment grid
// of 21 elements with the documents option on, on an offscreen main window:
// per move the pair's three windows are closed and the new pair's three read
// from the model file and opened. Documents are 50 KB of RTF each.
// BM_PreparedReadsIntoBoxes: the same three rows per move read by a prepared
// statement and put into three bare QTextEdits through the rich-text reader.
//
// BM_ImageDialogOpen: the image dialog opened on a library of 300 pictures
// of about 200 KB. BM_DecodeAndScale: the same bytes decoded with
// QImage::loadFromData and scaled to the dialog's icon size.
#include "BenchMain.h"
#include "assessment/AssessmentCommands.h"
#include "model/EngineScratch.h"
#include "ModelFixture.h"
#include "BenchCalls.h"
#include "BenchWindow.h"
#include "documents/frmImageSelect.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/richtext/RichText.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QTextEdit>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include "hierarchy/TreeViews.h"

namespace {

constexpr int kElements = 21;
// QV_PAIR_MOVES sets fewer moves for a profile under a slow tool.
const int kMoves = qEnvironmentVariableIsSet("QV_PAIR_MOVES") ? qEnvironmentVariableIntValue("QV_PAIR_MOVES") : 200;
constexpr int kPictures = 300;

QString document(int n) {
    QString body;
    while (body.size() < 50 * 1024)
        body += QStringLiteral("Element %1 is described here, \\b with emphasis\\b0  and plain words.\\par ").arg(n);
    return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ") + body + QLatin1Char('}');
}

// The cells of the upper triangle, row by row, the first kMoves of them.
std::vector<std::pair<int, int>> cells() {
    std::vector<std::pair<int, int>> out;
    for (int r = 1; r <= kElements && int(out.size()) < kMoves; ++r)
        for (int c = r + 1; c <= kElements && int(out.size()) < kMoves; ++c) out.emplace_back(r, c);
    return out;
}

// Made on first use and destroyed by main while the application exists.
struct Pairwise {
    QvTest::ModelFile f;
    BenchCalls::Window window = BenchCalls::newWindow();
    ModelContext *m = modelOf(window.get());
    Pairwise() {
        frmMain &w = *window;
        workOnFile(*m, f);
        m->mFacilitator = true;
        modelOf(&w)->mPromptToShowSensitivity = false;
        QvTest::addNode(*m, QString(), QStringLiteral("N1"), QStringLiteral("Goal"), 1)->jMode = QStringLiteral("N");
        QList<QVariantList> rows{{QStringLiteral("N1"), document(1)}};
        for (int i = 2; i <= kElements + 1; ++i) {
            const QString nid = QStringLiteral("N%1").arg(i);
            QvTest::addNode(*m, QStringLiteral("N1"), nid, QStringLiteral("Element %1").arg(i), 1.0 / kElements);
            rows.append({nid, document(i)});
        }
        f.execRows(QStringLiteral("INSERT INTO Documents (NID, Infodoc) VALUES (?, ?)"), rows);
        widgetOf(&w)->setGeometry(0, 0, 900, 400);
        widgetOf(&w)->show();
        TreeViews::mtv(*m)->setSelectedItem(TreeViews::mtv(*m)->Nodes(QStringLiteral("N1")));
        WindowParts::assessment(w)->showMode(QStringLiteral("N"));
        BenchCalls::subAssessmentPairwise(w);
        WindowParts::Tab1(w)->setCurrTab(1);
        modelOf(&w)->mShowInfoDocsDuringPairwise = true;
    }
};
std::unique_ptr<Pairwise> gPairwise;
Pairwise &pairwise() { return BenchMain::madeOnce(gPairwise); }

void BM_PairMovesWithDocuments(benchmark::State &state) {
    Pairwise &x = pairwise();
    frmMain &w = *x.window;
    FlexGrid *g = WindowParts::judgmentFlex(w);
    const auto path = cells();
    for (auto _ : state) {
        for (const auto &[r, c] : path) {
            g->setRow(r);
            g->setCol(c);
        }
        state.PauseTiming();
        BenchCalls::subCloseAllInfoDocsAndNotes(w);
        state.ResumeTiming();
    }
    if (BenchCalls::mcOpenInfoDocs(w).Count() != 0) state.SkipWithError("windows left open");
}

void BM_PreparedReadsIntoBoxes(benchmark::State &state) {
    Pairwise &x = pairwise();
    db::Connection &cn = *x.m->mAdoCn;
    QTextEdit boxes[3];
    const auto path = cells();
    const QString sql = QStringLiteral("SELECT Infodoc FROM Documents WHERE NID = ?");
    for (auto _ : state) {
        for (const auto &[r, c] : path) {
            const QString keys[3] = {QStringLiteral("N1"), QStringLiteral("N%1").arg(r + 1), QStringLiteral("N%1").arg(c + 1)};
            for (int i = 0; i < 3; ++i) RichText::read(*boxes[i].document(), cn.Scalar(sql, {keys[i]}).toString());
        }
    }
}

QByteArray noisePicture() {
    QImage image(260, 260, QImage::Format_RGB888);
    std::mt19937 rng(7);
    for (int y = 0; y < image.height(); ++y) {
        uchar *line = image.scanLine(y);
        for (int i = 0; i < image.width() * 3; ++i) line[i] = uchar(rng() & 0xff);
    }
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    return bytes;
}

struct Library {
    QvTest::ModelFile f;
    BenchCalls::Window window = BenchCalls::newWindow();
    ModelContext *m = modelOf(window.get());
    QByteArray picture = noisePicture();
    Library() {
        workOnFile(*m, f);
        WindowParts::setOID(*window, QStringLiteral("N1"));
        m->SetupImageTables();
        QList<QVariantList> rows;
        for (int i = 1; i <= kPictures; ++i)
            rows.append({i, picture, QDateTime::currentDateTime(), QStringLiteral("picture%1.png").arg(i)});
        f.execRows(QStringLiteral("INSERT INTO Images (IID, Image, Modified, TextName) VALUES (?, ?, ?, ?)"), rows);
    }
};
std::unique_ptr<Library> gLibrary;
Library &library() { return BenchMain::madeOnce(gLibrary); }

void BM_ImageDialogOpen(benchmark::State &state) {
    Library &x = library();
    for (auto _ : state) {
        frmImageSelect d(*x.m, WindowParts::OID(*x.window), widgetOf(x.window.get()));
        if (!d.Form_Load()) state.SkipWithError("the library did not load");
        benchmark::DoNotOptimize(d.ListView1);
    }
    state.counters["bytes"] = double(x.picture.size());
}

void BM_DecodeAndScale(benchmark::State &state) {
    Library &x = library();
    for (auto _ : state) {
        for (int i = 0; i < kPictures; ++i) {
            QImage image;
            image.loadFromData(x.picture);
            benchmark::DoNotOptimize(image.scaled(QSize(64, 64), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
    }
}

} // namespace

BENCHMARK(BM_PairMovesWithDocuments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreparedReadsIntoBoxes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImageDialogOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeAndScale)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    BenchMain::useSourceShare();
    return BenchMain::runOffscreen(argc, argv, [] {
        gPairwise.reset();
        gLibrary.reset();
    });
}
