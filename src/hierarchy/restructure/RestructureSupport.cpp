#include "hierarchy/restructure/RestructureSupport.h"

#include "common/Globals.h"
#include "mainwindow/frmMain.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/prompt.h"
#include "platform/richtext/RichText.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <exception>

namespace Restructure {

AutoSaveHold::AutoSaveHold(frmMain &m) : mM(m) {
    mWasOn = m.tmrAutoSave && m.tmrAutoSave->isActive();
    if (m.tmrAutoSave) m.tmrAutoSave->stop();
}

AutoSaveHold::~AutoSaveHold() {
    if (mM.tmrAutoSave && mWasOn) mM.tmrAutoSave->start();
}

int newestRevertCopy(frmMain &m) {
    const int n = m.mcBackups.Count();
    return n > 0 ? m.mcBackups.Item(n).IDnum : -1;
}

bool runAsOneStep(frmMain &m, const QString &what, int revertCopy, const std::function<void()> &body) {
    QString failure;
    try {
        if (!m.mAdoCn || !m.mAdoCn->isOpen()) throw QvError(QvError::Generic, QStringLiteral("The model file is not open."));
        db::Transaction tr(*m.mAdoCn);
        body();
        tr.commit();
        return true;
    } catch (const QvError &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    // The transaction is rolled back by now; the window's records and tree go
    // back to the revert copy, which is the model as it was before the command.
    Globals::subWriteLog(what + QStringLiteral(": ") + failure, m.mModelName, m.mSendEMail);
    bool restored = false;
    if (revertCopy >= 0) {
        qint16 number = qint16(revertCopy);
        m.subDoFileRevert(number);
        restored = number == 0;
    }
    const QString reason = failure.section(QStringLiteral("\nStatement: "), 0, 0);
    Prompt::MsgBox(what + QStringLiteral(" failed: ") + reason +
                       (restored ? QStringLiteral("\n\nThe model is as it was before.")
                                 : QStringLiteral("\n\nThe model file is as it was before, but the window may still show "
                                                  "part of the change: close the model without saving it.")),
                   Prompt::vbOKOnly | Prompt::vbExclamation, QStringLiteral("Quorvane"), &m);
    return false;
}

void orderPair(QString &first, QString &second, double &j) {
    if (QString::compare(second, first, Qt::CaseSensitive) >= 0) return;
    std::swap(first, second);
    if (j != 0) j = 1.0 / j;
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
