// The host's members that save the open changes and take a revert copy
// before they change the model, when the model file has been made read-only
// with changes open: each member stops with the model, its open changes and
// the file as they were. The session is unattended, as a host runs it.
#include "DiskLimits.h"
#include "ModelFixture.h"
#include "QvTest.h"
#include "WindowFixture.h"
#include "automation/Application.h"
#include "automation/Session.h"
#include "shell/WindowParts.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScopeGuard>

namespace tests_hostsavefirst {

namespace {

QMap<QString, QStringList> storedRows(const QString &file) {
    db::Connection cn(db::Connection::fileConnectionString(file));
    cn.setHoldsLock(false);
    cn.Open();
    return QvTest::rowsWithIds(cn);
}

cParticipants participants(std::initializer_list<int> pids) {
    cParticipants out;
    for (const int pid : pids) out.Add(pid, QString(), QString::number(pid));
    return out;
}

// What a member changes in memory: the hierarchy, the alternatives, the
// participants and the judgments.
QStringList shape(ModelContext &m) {
    QStringList out;
    for (const NodeDefs &n : m.mcNodeDefs) out << n.NID + QLatin1Char('|') + n.NodeName;
    out << QStringLiteral("global %1").arg(m.mcAltsGlobal.Count()) << QStringLiteral("active %1").arg(m.mcAltsActive.Count())
        << QStringLiteral("judgments %1").arg(m.mcJudgments.Count()) << QStringLiteral("next person %1").arg(m.mNextPersonID)
        << QStringLiteral("points %1").arg(m.mcBackups.Count());
    return out;
}

void call(Session &s, const QString &member) {
    if (member == QLatin1String("AddChildrenToCurrentNode")) s.AddChildrenToCurrentNode({QStringLiteral("New")});
    else if (member == QLatin1String("AddPeople")) s.AddPeople({QStringLiteral("Eve")});
    else if (member == QLatin1String("AddPeopleAndSetDesignatedFields"))
        s.AddPeopleAndSetDesignatedFields({QStringLiteral("Eve")}, {QStringLiteral("Email")}, {QStringLiteral("eve@example.org")});
    else if (member == QLatin1String("CopyPersonJudgmentOrData")) s.CopyPersonJudgmentOrData(2, participants({3}), true, true);
    else if (member == QLatin1String("AddAlternativesFromClipboard")) {
        QGuiApplication::clipboard()->setText(QStringLiteral("Pasted one\nPasted two"));
        s.AddAlternativesFromClipboard(true);
    } else qFatal("no such member");
}

} // namespace

class tst_hostsavefirst : public QObject {
    Q_OBJECT

private slots:
    void memberStopsWhenItsSaveFails_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<bool>("tells");   // the member's messages reach the user even so
        QTest::newRow("AddChildrenToCurrentNode") << "AddChildrenToCurrentNode" << true;
        for (const char *member :
             {"AddPeople", "AddPeopleAndSetDesignatedFields", "CopyPersonJudgmentOrData", "AddAlternativesFromClipboard"})
            QTest::newRow(member) << QString::fromLatin1(member) << false;
    }
    void memberStopsWhenItsSaveFails() {
        QFETCH(QString, member);
        QFETCH(bool, tells);
        const QString file = QvTest::sampleCopy(QStringLiteral("Host.ahp"));
        Application app;
        SessionPtr s = QvTest::openAsFacilitator(app, file);
        QVERIFY(s && !s->ModelName().isEmpty());
        s->setInvisible(true);
        const auto end = qScopeGuard([&] {
            if (s->FormMain()) {
                modelOf(s->FormMain())->mUserMadeChanges = false;
                modelOf(s->FormMain())->changes().setUnsavedByHand(false);
                s->setNotSavedFlag(false);
                app.EndSession(s);
            }
        });
        ModelContext &m = *modelOf(s->FormMain());
        // An open change the save must write first.
        m.store().mcNodeinfo.Find(QStringLiteral("N8"))->Note = QStringLiteral("kept note");
        m.store().mcNodeinfo.Find(QStringLiteral("N8"))->Changed = true;
        m.mUserMadeChanges = true;
        m.changes().setUnsavedByHand(true);

        const QFileDevice::Permissions was = QFile::permissions(file);
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        const auto restore = qScopeGuard([&] { QFile::setPermissions(file, was); });
        QvTest::applyPermissionsFromNowOn();
        QVERIFY(!QFileInfo(file).isWritable());
        const QByteArray hash = QvTest::fileHash(file);
        const QMap<QString, QStringList> rows = storedRows(file);
        const QStringList before = shape(m);
        {
            QvTest::Prompts p;
            // Unattended, the messages go to the log, not to the user.
            if (tells) {
                p->expectMessage(Prompt::vbOK, QStringLiteral("Can't save -- file is read only"));
                p->expectMessage(Prompt::vbOK, QStringLiteral("was not done: the open changes could not be saved first"));
            }
            call(*s, member);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(shape(m), before);
        QVERIFY(m.mEditsNotInWorkingCopy);
        QCOMPARE(m.mcNodeinfo.Find(QStringLiteral("N8"))->Note, QStringLiteral("kept note"));
        QCOMPARE(QvTest::fileHash(file), hash);
        QCOMPARE(storedRows(file), rows);
    }
};

QV_TEST_MAIN(tst_hostsavefirst)

} // namespace tests_hostsavefirst
#include "tst_hostsavefirst.moc"
