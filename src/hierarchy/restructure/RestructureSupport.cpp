#include "hierarchy/restructure/RestructureSupport.h"
#include "hierarchy/restructure/RestructureHost.h"

#include "common/Globals.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "hierarchy/TreeViews.h"
#include "model/ModelContext.h"
#include "model/ModelFiles.h"
#include "model/Schema.h"
#include "model/ops/ElementRows.h"
#include "model/ops/RestructureEdits.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/prompt.h"
#include "platform/richtext/RichText.h"
#include "platform/progress/ProgressWindow.h"

#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <exception>

namespace Restructure {

AutoSaveHold::AutoSaveHold(RestructureHost &host) : mHost(host) {
    QTimer *timer = mHost.tmrAutoSave();
    mWasOn = timer && timer->isActive();
    if (timer) timer->stop();
}

AutoSaveHold::~AutoSaveHold() {
    if (QTimer *timer = mHost.tmrAutoSave(); timer && mWasOn) timer->start();
}

int newestRevertCopy(const ModelContext &m) {
    const int n = m.mcBackups.Count();
    return n > 0 ? m.mcBackups.Item(n).IDnum : -1;
}

bool prepareRestructuring(ModelContext &model, RestructureHost &host, const QString &description, const QString &what,
                          int &revertCopy) {
    revertCopy = -1;
    const int points = model.mcBackups.Count();
    const int newestBefore = newestRevertCopy(model);
    if (ProgressWindow *p = ProgressWindow::current()) p->say(QObject::tr("Saving the model and taking a revert copy..."));
    if (!host.fcnRevertCopyFirst(description, what)) return false;
    if (ProgressWindow *p = ProgressWindow::current()) p->say(what + QObject::tr(" is under way..."));
    // The save has told the user why it failed; the copy taken after it holds
    // the file without the edits, so nothing may go back to it.
    const bool saving = model.mDbSource == 1 || model.mDbSource == 3;
    if (saving && model.mEditsNotInWorkingCopy) {
        Prompt::MsgBox(what + QStringLiteral(" was not done: the open changes could not be saved first.\n\n"
                                             "The model is as it was, and your changes are still open."),
                       Prompt::vbOKOnly | Prompt::vbExclamation, QStringLiteral("Quorvane"), host.promptParent());
        return false;
    }
    if (model.mcBackups.Count() != points || newestRevertCopy(model) != newestBefore) revertCopy = newestRevertCopy(model);
    return true;
}

namespace {
// The model read again for the participant shown and without a login, as
// a revert does: from the revert copy taken before the command, which holds
// the session's work as the command found it, into the working copy; the
// model file itself is not touched.
void reloadFromFile(ModelContext &model, RestructureHost &host, int revertCopy) {
    QString copy;
    Guards::Quietly("reloadFromFile", [&] {
        copy = ModelFiles::revertCopyPath(model.fcnQVbackupFolder(), model.mAppFilename, qint16(revertCopy));
    });
    if (!copy.isEmpty() && QFileInfo(copy).isFile() && !ModelContext::fcnSameBytes(copy, model.mAppFilename))
        model.mWorkingCopySource = copy;
    const auto taken = qScopeGuard([&model] { model.mWorkingCopySource.clear(); });
    host.subCloseAllInfoDocsAndNotes();
    host.pCoverOn(true, false, QString());
    const float pid = model.mPID;
    const QString file = model.mAppFilename;
    const bool userChanges = model.mUserMadeChanges;
    model.Initialize();   // closes the model connection
    model.mPID = pid;
    model.mAppFilename = file;
    ModelFiles::splitPath(model.mAppFilename, model.mLocation, model.mModelName);
    model.mDbSource = 1;
    {
        FlagGuard<int> reopening(model.mRevertTo, 1);
        host.subFileLoad();
    }
    model.mUserMadeChanges = userChanges;
    host.pCoverOn(false, false, QString());
}
} // namespace

void saveInStep(ModelContext &model) {
    // A command that changed nothing in memory has only its own rows to commit.
    if ((model.mDbSource != 1 && model.mDbSource != 3) || !model.mEditsNotInWorkingCopy) return;
    FlagGuard<bool> noRecalculation(gProcess().gRecalculateBeforeSave, false);
    // Committed with the command into the working copy; the model file waits for the user's save.
    model.subSaveIntoWorkingCopy();
    if (model.mEditsNotInWorkingCopy) throw QvError(QvError::Generic, QStringLiteral("the model could not be saved with it."));
}

bool runAsOneStep(ModelContext &model, RestructureHost &host, const QString &what, int revertCopy,
                  const std::function<void()> &body) {
    QString failure;
    try {
        if (!model.mAdoCn || !model.mAdoCn->isOpen()) throw QvError(QvError::Generic, QStringLiteral("The model file is not open."));
        db::Transaction tr(*model.mAdoCn);
        body();
        if (ProgressWindow *p = ProgressWindow::current()) p->cancelNoLonger();
        saveInStep(model);
        tr.commit();
        return true;
    } catch (const Cancelled &) {
        // Nothing of the command reached the file; the window is read from it again.
        if (revertCopy >= 0 && model.mDbSource == 1 && !model.mAppFilename.isEmpty()) reloadFromFile(model, host, revertCopy);
        return false;
    } catch (const QvError &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    // The transaction is rolled back by now, so the working copy is as it was
    // before the command, and the revert copy taken then holds every edit:
    // the window's records and tree are read from it again, into the working
    // copy. The model file is not written.
    Globals::subWriteLog(what + QStringLiteral(": ") + failure, model.mModelName, model.mSendEMail);
    bool restored = false;
    if (revertCopy >= 0 && model.mDbSource == 1 && !model.mAppFilename.isEmpty()) {
        reloadFromFile(model, host, revertCopy);
        restored = model.mAdoCn && model.mAdoCn->isOpen();
    }
    const QString reason = failure.section(QStringLiteral("\nStatement: "), 0, 0);
    Prompt::MsgBox(what + QStringLiteral(" failed: ") + reason +
                       (restored ? QStringLiteral("\n\nThe model is as it was before.")
                                 : QStringLiteral("\n\nThe model file is as it was before, but the window may still show "
                                                  "part of the change: close the model without saving it.")),
                   Prompt::vbOKOnly | Prompt::vbExclamation, QStringLiteral("Quorvane"), host.promptParent());
    return false;
}

void showHierarchyOn(ModelContext &model, TreeControl *tree) {
    TreeControl *&shown = TreeViews::mtv(model);
    if (shown == tree) return;
    // The model's hierarchy in step with the tree that showed it until now.
    (void)model.hierarchy();
    shown = tree;
    if (tree) model.mHierarchyViews->showHierarchy(model.mHierarchy);
}

void orderPair(QString &first, QString &second, double &j) {
    if (QString::compare(second, first, Qt::CaseSensitive) >= 0) return;
    std::swap(first, second);
    if (j != 0) j = 1.0 / j;
}

bool mapPair(Judgment &r, const std::function<bool(QString &, QString &, double &)> &f) {
    QString n1 = r.N1, n2 = r.N2;
    double j = r.j;
    const bool result = f(n1, n2, j);
    r.N1 = std::move(n1);
    r.N2 = std::move(n2);
    r.j = j;
    return result;
}

void orderPair(Judgment &r) {
    mapPair(r, [](QString &n1, QString &n2, double &j) {
        orderPair(n1, n2, j);
        return true;
    });
}

} // namespace Restructure

namespace Restructure {

QString appendDocument(const QString &first, const QString &second) {
    if (first.isEmpty()) return second;
    if (second.isEmpty()) return first;
    // Two RTF texts joined as text read as the first alone: the second
    // document's paragraphs go after the first's, through the documents.
    QTextDocument doc;
    RichText::read(doc, first);
    QTextCursor cursor(&doc);
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    RichText::insert(cursor, second);
    return RichText::generate(doc);
}

} // namespace Restructure

namespace Restructure {

namespace {

using ElementRows::ElementColumn;
using ElementRows::elementColumns;
using ElementRows::heldIDs;

bool isHandled(const QStringList &handled, const QString &table) { return handled.contains(table, Qt::CaseInsensitive); }

} // namespace

void moveElementRows(ModelContext &model, const QList<QPair<QString, QString>> &moves, const QStringList &handled) {
    if (moves.isEmpty()) return;
    ElementRows::moveIDs(model, moves, handled);
    QHash<QString, QString> to;
    for (const auto &[a, b] : moves) to.insert(a.toUpper(), b);
    if (!isHandled(handled, QStringLiteral("ProCons"))) RestructureEdits::moveProConOwners(model, to);
    if (!isHandled(handled, QStringLiteral("UDColsData"))) RestructureEdits::moveUserColumnCells(model, to);
}

void dropElementRows(ModelContext &model, const QStringList &ids, const QStringList &handled) {
    if (ids.isEmpty()) return;
    ElementRows::dropIDs(model, ids, handled);
    QSet<QString> gone;
    for (const QString &id : ids) gone.insert(id.toUpper());
    if (!isHandled(handled, QStringLiteral("ProCons"))) RestructureEdits::removeProConsOf(model, gone);
    if (!isHandled(handled, QStringLiteral("UDColsData"))) RestructureEdits::removeUserColumnCellsOf(model, gone);
}

QStringList tablesNaming(ModelContext &model, const QStringList &ids, const QStringList &handled) {
    QStringList out;
    if (ids.isEmpty() || !model.mAdoCn || !model.mAdoCn->isOpen()) return out;
    QSet<QString> wanted;
    for (const QString &id : ids) wanted.insert(id.toUpper());
    for (const ElementColumn &e : elementColumns()) {
        if (out.contains(e.table) || isHandled(handled, e.table)) continue;
        bool holds = false;
        // The save writes these two from the collections, which hold what the file may not yet.
        if (e.table == QLatin1String("ProCons")) {
            for (const cPC &pc : model.mcProCons) holds = holds || wanted.contains(RestructureEdits::proConOwner(pc).toUpper());
        } else if (e.table == QLatin1String("UDColsData")) {
            for (const clsUDColData &d : model.mcUDColsData) holds = holds || wanted.contains(d.AID.toUpper());
        } else {
            holds = model.mAdoCn->TableExists(e.table) && heldIDs(*model.mAdoCn, e).intersects(wanted);
        }
        if (holds) out << e.table;
    }
    return out;
}

QString tableInWords(const QString &table) {
    static const QHash<QString, QString> words{
        {QStringLiteral("ProCons"), QStringLiteral("pros and cons")},
        {QStringLiteral("UDColsData"), QStringLiteral("entries in the data grid's own columns")},
        {QStringLiteral("BXrisks"), QStringLiteral("allocation risks")},
        {QStringLiteral("BXconstraints"), QStringLiteral("allocation constraints")},
        {QStringLiteral("FundingPools"), QStringLiteral("funding pools")},
        {QStringLiteral("GroupMembers"), QStringLiteral("group memberships")},
        {QStringLiteral("PeopleClusterAccessDenied"), QStringLiteral("participants' cluster access")},
        {QStringLiteral("Documents"), QStringLiteral("information documents")},
        {QStringLiteral("Judgments"), QStringLiteral("judgments")},
    };
    return words.value(table, table);
}

} // namespace Restructure
