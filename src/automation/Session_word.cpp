// The session's members for the Word exchange document, forwarding to the
// exchange area on the session's main window.
#include "automation/Session.h"
#include "shell/WindowHandle.h"

#include "automation/SessionSupport.h"

#include "common/ProcessState.h"
#include "common/clsMousePointer.h"
#include "automation/WordExchange.h"
#include "platform/progress/ProgressWindow.h"

WordExchange::State &Session::wordState() {
    if (!mWord) mWord = std::make_shared<WordExchange::State>();
    return *mWord;
}

void Session::ModelPlexToWord(const TreeNode *fromNode, const QV2WordSpecs *specs, bool Infodocs, bool Notes,
                              bool NotesForActivePartipants, bool IncludeHiddenNIDs, bool NumberHierarchy) {
    if (NotesForActivePartipants) SessionSupport::requireEveryInstanceRead(model(), "ModelPlexToWord");
    auto self = weak_from_this().lock();
    clsMousePointer hourglass;
    hourglass.SetCursor();
    ProgressWindow progress(QObject::tr("Writing the hierarchy to a Word document..."), widgetOf(mFm));
    const Office::WordDoc doc = WordExchange::plexDocument(
        *this, *windowOf(mFm), wordState(), fromNode, specs,
        {Infodocs, Notes, NotesForActivePartipants, IncludeHiddenNIDs, NumberHierarchy});
    WordExchange::deliver(*windowOf(mFm), doc, QStringLiteral("hierarchy"));
}

void Session::AlternativesToWord(const QV2WordSpecs *specs, bool Infodocs, bool Notes, bool NotesForActivePartipants,
                                 bool IncludeHiddenAIDs, bool ExtractedOnly) {
    if (NotesForActivePartipants) SessionSupport::requireEveryInstanceRead(model(), "AlternativesToWord");
    auto self = weak_from_this().lock();
    clsMousePointer hourglass;
    hourglass.SetCursor();
    ProgressWindow progress(QObject::tr("Writing the alternatives to a Word document..."), widgetOf(mFm));
    const Office::WordDoc doc = WordExchange::alternativesDocument(
        *this, *windowOf(mFm), wordState(), specs, {Infodocs, Notes, NotesForActivePartipants, IncludeHiddenAIDs, ExtractedOnly});
    WordExchange::deliver(*windowOf(mFm), doc, QStringLiteral("alternatives"));
}

void Session::WordDocToHierarchy(const QString &DocName) {
    SessionSupport::requireModelWrite(model(), "WordDocToHierarchy");
    auto self = weak_from_this().lock();
    ProgressWindow progress(QObject::tr("Reading the hierarchy from the Word document..."), widgetOf(mFm),
                            ProgressWindow::cancellable());
    WordExchange::readDocument(*this, *windowOf(mFm), DocName, WordExchange::Target::Hierarchy);
}

void Session::WordDocToAlts(const QString &DocName) {
    SessionSupport::requireModelWrite(model(), "WordDocToAlts");
    auto self = weak_from_this().lock();
    ProgressWindow progress(QObject::tr("Reading the alternatives from the Word document..."), widgetOf(mFm),
                            ProgressWindow::cancellable());
    WordExchange::readDocument(*this, *windowOf(mFm), DocName, WordExchange::Target::Alternatives);
}

void Session::WORDinsertNormalCR() { WordExchange::WORDinsertNormalCR(wordState()); }
void Session::WordStyleBorderShadow(const qint32 &Color) { WordExchange::WordStyleBorderShadow(wordState(), Color); }
void Session::WordStyleBorderUnderline(const qint32 &Color) { WordExchange::WordStyleBorderUnderline(wordState(), Color); }
