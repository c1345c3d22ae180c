// The host's answers to what the layers below it ask of it, installed as the
// library loads, before any window or dialog can ask: the main windows of a
// session's sibling sessions and the word that a window of a session became
// the active one (mainwindow/HostSessions.h), and the session's
// exchange members behind the Word and Excel dialogs' buttons
// (output/word/ExchangeCalls.h).
#include "automation/MValidatePointer.h"
#include "automation/Session.h"
#include "automation/SessionSupport.h"
#include "automation/cSessions.h"
#include "mainwindow/HostSessions.h"
#include "output/word/ExchangeCalls.h"
#include "automation/WordExchange.h"

namespace {

// The main windows of the other sessions of self's host program.
QList<frmMain *> otherWindows(const frmMain &self) {
    QList<frmMain *> out;
    const Session *own = SessionSupport::sessionOf(self);
    if (!own) return out;
    const quintptr p = own->ParentPtr();
    if (p == 0 || MValidatePointer::IsValidPointer(p) == -1) return out;
    const auto *sessions = reinterpret_cast<const cSessions *>(p);
    for (const SessionPtr &s : sessions->NewEnum()) {
        frmMain *fm = s ? s->FormMain() : nullptr;
        if (fm && fm != &self) out << fm;
    }
    return out;
}

Session &sessionOf(QObject &handle) { return static_cast<Session &>(handle); }

Exchange::Calls exchangeCalls() {
    using namespace Exchange;
    Calls c;
    c.sessionOf = [](frmMain &w) -> QObject * { return SessionSupport::sessionOf(w); };
    c.selectedNode = [](QObject &s) { return sessionOf(s).ModelCurrentTVNode(); };
    c.hasAlternative = [](QObject &s, const QString &aid) {
        for (const AltGlobal &a : sessionOf(s).GlobalAlternativeIDs())
            if (a.AID == aid) return true;
        return false;
    };
    c.hierarchyToWord = [](QObject &s, HierarchyToWord &a) {
        QV2WordSpecs specs;
        specs.Borders = a.borders;
        // No node selected in the tree: no node is passed.
        sessionOf(s).ModelPlexToWord(a.fromNode.isNull() ? nullptr : &a.fromNode, &specs, a.infodocs, a.notes,
                                     a.notesForActivePartipants, a.includeHiddenNIDs, a.numberHierarchy);
    };
    c.alternativesToWord = [](QObject &s, AlternativesToWord &a) {
        QV2WordSpecs specs;
        specs.Borders = a.borders;
        sessionOf(s).AlternativesToWord(&specs, a.infodocs, a.notes, a.notesForActivePartipants, a.includeHiddenAIDs,
                                        a.extractedOnly);
    };
    c.wordDocToHierarchy = [](QObject &s, const QString &docName) { sessionOf(s).WordDocToHierarchy(docName); };
    c.wordDocToAlts = [](QObject &s, const QString &docName) { sessionOf(s).WordDocToAlts(docName); };
    c.dataAndNotesToExcel = [](QObject &s, DataAndNotesToExcel &a) {
        sessionOf(s).DgAltDataAndNotesToExcel(a.aid, a.nidColumn, a.coveringObjectiveColumn, a.dataColumn, a.noteColumn,
                                              a.infoDocColumn, a.instanceLabel, a.alternativeLabel);
    };
    c.dataAndNotesFromExcel = [](QObject &s, DataAndNotesFromExcel &a) {
        sessionOf(s).ExcelDataAndNotesToDataGrid(a.docName, a.nidColumn, a.dataColumn, a.noteColumn, a.infoDocColumn);
    };
    return c;
}

struct InstallHost {
    InstallHost() {
        HostSessions::install(otherWindows);
        HostSessions::installActiveSessionChanged([](frmMain &w) {
            if (Session *session = SessionSupport::sessionOf(w)) session->ActiveSessionChanged();
        });
        Exchange::installSessionCalls(exchangeCalls());
    }
} gInstallHost;

} // namespace
