#include "output/word/ExchangeCalls.h"

#include "automation/Session.h"
#include "output/word/WordExchange.h"
#include "platform/prompt.h"

#include <exception>

namespace Exchange {

Calls sessionCalls() {
    Calls c;
    c.hierarchyToWord = [](Session &s, HierarchyToWord &a) {
        QV2WordSpecs specs;
        specs.Borders = a.borders;
        // No node selected in the tree: no node is passed.
        s.ModelPlexToWord(a.fromNode.isNull() ? nullptr : &a.fromNode, &specs, a.infodocs, a.notes,
                          a.notesForActivePartipants, a.includeHiddenNIDs, a.numberHierarchy);
    };
    c.alternativesToWord = [](Session &s, AlternativesToWord &a) {
        QV2WordSpecs specs;
        specs.Borders = a.borders;
        s.AlternativesToWord(&specs, a.infodocs, a.notes, a.notesForActivePartipants, a.includeHiddenAIDs,
                             a.extractedOnly);
    };
    c.wordDocToHierarchy = [](Session &s, const QString &docName) { s.WordDocToHierarchy(docName); };
    c.wordDocToAlts = [](Session &s, const QString &docName) { s.WordDocToAlts(docName); };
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
