// The model library on its own: a program linked with quorvane_model and Qt
// Test only (no widgets, no window library, no test support library) opens the
// sample model the build writes, recalculates it from its judgments, saves
// it and opens the saved file again. The build's own file is never written:
// the test works on a copy.
#include "../support/RunFolders.h"
#include "engine/JudgmentIndex.h"
#include "model/ModelContext.h"
#include "model/ModelQuestions.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "platform/QvError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QStringList gUnexpectedPrompts;

// The questions and messages of the model while it is opened, recalculated
// and saved: none is expected. Each is answered as the built-in asker does.
class RecordingAsker : public ModelQuestions {
public:
    explicit RecordingAsker(ModelQuestions &answers) : mAnswers(answers) {}
    void tell(const QvError &said, Tone tone) override {
        gUnexpectedPrompts << QStringLiteral("said: ") + said.message();
        mAnswers.tell(said, tone);
    }
    bool upgradeLayout() override { return asked("upgradeLayout", mAnswers.upgradeLayout()); }
    bool convertOlderModel() override { return asked("convertOlderModel", mAnswers.convertOlderModel()); }
    bool replaceConvertedModel(const QString &t) override {
        return asked("replaceConvertedModel", mAnswers.replaceConvertedModel(t));
    }
    bool copyLargeModel() override { return asked("copyLargeModel", mAnswers.copyLargeModel()); }
    bool replaceOldestRevertCopy() override { return asked("replaceOldestRevertCopy", mAnswers.replaceOldestRevertCopy()); }
    bool saveReadOnlyModelElsewhere(ReadOnly why, const QString &model, const QString &lock, const QString &user) override {
        return asked("saveReadOnlyModelElsewhere", mAnswers.saveReadOnlyModelElsewhere(why, model, lock, user));
    }
    QString readOnlyModelCopyName(const QString &start) override {
        gUnexpectedPrompts << QStringLiteral("asked: readOnlyModelCopyName");
        return mAnswers.readOnlyModelCopyName(start);
    }
    bool rollBackUnfinishedWrite(const UnfinishedWrite &found) override {
        return asked("rollBackUnfinishedWrite", mAnswers.rollBackUnfinishedWrite(found));
    }
    std::unique_ptr<ProgressWindow> progressWindow(const QString &what, ProgressWindow::Options options) override {
        return mAnswers.progressWindow(what, options);
    }

private:
    bool asked(const char *what, bool answer) {
        gUnexpectedPrompts << QStringLiteral("asked: ") + QLatin1String(what);
        return answer;
    }
    ModelQuestions &mAnswers;
};

QByteArray hashOf(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The model file opened as the open command opens it, without a window: the
// properties, the structure and the facilitator's rows.
std::unique_ptr<ModelContext> openModel(const QString &file) {
    auto m = std::make_unique<ModelContext>();
    m->mDbSource = 1;
    m->mLocation = QFileInfo(file).absolutePath() + QLatin1Char('/');
    m->mModelName = QFileInfo(file).fileName();
    if (!m->GlobalAdoConnectionSetup()) return nullptr;
    m->loadModelProperties();
    m->loadModelStructure();
    m->loadParticipant(0);
    return m;
}

// A node's local priority, or an alternative's priority or value under its
// covering objective ("A5@N8", "value A5@N8"); -1 when there is no record.
double priorityOf(const ModelContext &m, const QString &what) {
    if (what.startsWith(QLatin1String("value "))) {
        const QStringList at = what.mid(6).split(QLatin1Char('@'));
        const AltValue *v = m.mcAltsValues.Find(at[0] + at[1]);
        return v ? v->Value : -1;
    }
    if (what.contains(QLatin1Char('@'))) {
        const QStringList at = what.split(QLatin1Char('@'));
        const AltPrty *p = m.mcAltsPrty.Find(at[0] + at[1]);
        return p ? p->Lpriority : -1;
    }
    const NodeInfo *r = m.mcNodeinfo.Find(what);
    return r ? r->Lpriority : -1;
}

} // namespace

class tst_modelalone : public QObject {
    Q_OBJECT
    QString copy;
    QByteArray builtHash;
    std::unique_ptr<ModelContext> recalculated, reopened;

private slots:
    void initTestCase() {
        // The program links no prompt (the model library has none); what the
        // model would ask or say goes through its questions, recorded here.
        RecordingAsker asker(ModelQuestions::unattended());
        ModelQuestions::setUnattended(&asker);
        const auto builtInAgain = qScopeGuard([] { ModelQuestions::setUnattended(nullptr); });

        const QString built = QStringLiteral(QV_SAMPLE_MODEL);
        QVERIFY2(QFileInfo::exists(built), qPrintable(built));
        builtHash = hashOf(built);
        copy = QDir::tempPath() + QStringLiteral("/work/Sample.ahp");
        QVERIFY(QDir().mkpath(QFileInfo(copy).absolutePath()));
        QVERIFY(QFile::copy(built, copy));
        QVERIFY(QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner));

        recalculated = openModel(copy);
        QVERIFY(recalculated);
        ModelContext &m = *recalculated;
        QCOMPARE(m.hierarchy().node(0).key, QStringLiteral("N1"));
        // Every stored result is wiped, so only the recalculation can give
        // them back. A value of zero would mark an alternative as not valued:
        // the pairwise-valued objective's values start from another number.
        for (NodeInfo &r : m.store().mcNodeinfo)
            if (r.NID != QLatin1String("N1")) r.Lpriority = 0;
        for (AltPrty &a : m.store().mcAltsPrty) a.Lpriority = 0;
        for (AltValue &v : m.store().mcAltsValues)
            if (v.WRT == QLatin1String("N8")) v.Value = 0.5;
        const Engine::PlexRun run(m, QStringLiteral("N1"), Engine::ShownComparison());
        QVERIFY(Engine::recalculatePlex(m, run));

        m.mFacilitator = true;
        m.changes().setUnsavedByHand(true);
        m.subFileSave();
        QVERIFY(!m.mEditsNotInWorkingCopy);
        reopened = openModel(copy);
        QVERIFY(reopened);
        QVERIFY2(gUnexpectedPrompts.isEmpty(), qPrintable(gUnexpectedPrompts.join(QStringLiteral("; "))));
    }

    // The facilitator's priorities as the sample stores them, from the
    // recalculation and from the saved file.
    void priorities_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<double>("expected");
        QTest::newRow("criterion") << "N2" << 0.2969613312;
        QTest::newRow("criterion, second") << "N3" << 0.1634241186;
        QTest::newRow("criterion, third") << "N4" << 0.5396145502;
        QTest::newRow("sub-criterion") << "N5" << 0.75;
        QTest::newRow("sub-criterion, other parent") << "N8" << 0.3333333333;
        QTest::newRow("alternative, pairwise") << "A5@N8" << 0.4399721122;
        QTest::newRow("alternative, pairwise, least") << "A1@N8" << 0.0398986773;
        QTest::newRow("value from pairwise, best") << "value A5@N8" << 1.0;
        QTest::newRow("value from pairwise") << "value A3@N8" << 0.6502176426;
    }
    void priorities() {
        QFETCH(QString, what);
        QFETCH(double, expected);
        QVERIFY(recalculated && reopened);
        QVERIFY2(qAbs(priorityOf(*recalculated, what) - expected) < 1e-6,
                 qPrintable(QString::number(priorityOf(*recalculated, what), 'g', 10)));
        QVERIFY2(qAbs(priorityOf(*reopened, what) - expected) < 1e-6,
                 qPrintable(QString::number(priorityOf(*reopened, what), 'g', 10)));
    }

    // Without the windows' library nobody is there to answer: the model's
    // questions are answered no and what it says reaches no prompt (the
    // program has none to reach: the model library links no prompt).
    void withoutTheWindowsEveryQuestionIsAnsweredNo() {
        QVERIFY(recalculated);
        ModelQuestions &q = recalculated->questions();
        QCOMPARE(&q, &ModelQuestions::unattended());
        q.say(QStringLiteral("said to nobody"), ModelQuestions::Tone::Warning);
        QVERIFY(!q.upgradeLayout());
        QVERIFY(!q.convertOlderModel());
        QVERIFY(!q.replaceConvertedModel(copy));
        QVERIFY(!q.copyLargeModel());
        QVERIFY(!q.replaceOldestRevertCopy());
        QVERIFY(!q.saveReadOnlyModelElsewhere(ModelQuestions::ReadOnly::File, QString(), QString(), QString()));
        QVERIFY(q.readOnlyModelCopyName(copy).isEmpty());
        QVERIFY(q.progressWindow(QStringLiteral("working"), ProgressWindow::Options{}));
    }

    void theBuiltFileIsLeftAsItWas() { QCOMPARE(hashOf(QStringLiteral(QV_SAMPLE_MODEL)), builtHash); }

    void cleanupTestCase() {
        reopened.reset();
        recalculated.reset();
    }
};

int main(int argc, char **argv) {
    // Settings, data and temporary files go to a folder of the run's own.
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/qvmodelalone-XXXXXX"));
    if (!root.isValid()) return 1;
    QvTest::useRunFolders(root.path());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Quorvane"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, root.path() + QStringLiteral("/config"));
    tst_modelalone test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_modelalone.moc"
