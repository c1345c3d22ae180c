#include "output/word/ExchangeCalls.h"

#include "automation/Session.h"
#include "platform/prompt.h"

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
    c.dataAndNotesToExcel = [](Session &, DataAndNotesToExcel &) { notAvailable(QStringLiteral("Output to Excel")); };
    c.dataAndNotesFromExcel = [](Session &, DataAndNotesFromExcel &) { notAvailable(QStringLiteral("Input from Excel")); };
    return c;
}

Calls &calls() {
    static Calls c = sessionCalls();
    return c;
}

} // namespace Exchange
