#include "output/word/ExchangeCalls.h"

#include "automation/Session.h"
#include "platform/prompt.h"

#include <exception>

namespace Exchange {

namespace {

void notAvailable(const QString &what) {
    Prompt::MsgBox(what + QStringLiteral(" is not available in this version of Quorvane."), Prompt::vbInformation);
}

} // namespace

Calls sessionCalls() {
    Calls c;
    c.hierarchyToWord = [](Session &, HierarchyToWord &) { notAvailable(QStringLiteral("Output to Word")); };
    c.alternativesToWord = [](Session &, AlternativesToWord &) { notAvailable(QStringLiteral("Output to Word")); };
    c.wordDocToHierarchy = [](Session &, const QString &) { notAvailable(QStringLiteral("Input from Word")); };
    c.wordDocToAlts = [](Session &, const QString &) { notAvailable(QStringLiteral("Input from Word")); };
    c.dataAndNotesToExcel = [](Session &s, DataAndNotesToExcel &a) {
        s.DgAltDataAndNotesToExcel(a.aid, a.nidColumn, a.coveringObjectiveColumn, a.dataColumn, a.noteColumn,
                                   a.infoDocColumn, a.instanceLabel, a.alternativeLabel);
    };
    c.dataAndNotesFromExcel = [](Session &s, DataAndNotesFromExcel &a) {
        s.ExcelDataAndNotesToDataGrid(a.docName, a.nidColumn, a.dataColumn, a.noteColumn, a.infoDocColumn);
    };
    return c;
}

void handOver(QWidget *dialog, const std::function<void()> &call) {
    QString failure;
    try {
        call();
        return;
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    Prompt::MsgBox(failure, Prompt::vbExclamation, QString(), dialog);
}

Calls &calls() {
    static Calls c = sessionCalls();
    return c;
}

} // namespace Exchange
