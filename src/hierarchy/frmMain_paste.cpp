// Children from the clipboard: each line of the clipboard's plain text
// becomes a child of the selected node, in the order of the lines. Lines may
// end in CR, LF or CR LF, and a last line without an ending counts as well.
// A name the model cannot hold is shortened by the user before anything is
// added; the whole list is confirmed; a revert copy is taken first.
#include "mainwindow/frmMain.h"

#include "common/LongInputBox.h"
#include "hierarchy/TreeSupport.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>

using namespace TreeSupport;

namespace {

QString withoutTrailingBlanks(QString s) {
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    return s;
}

// Asks until the name fits; a cancelled edit gives the empty name.
void shortenUntilItFits(frmMain &m, QString &name, bool withCount) {
    const int width = m.fcnNodeNameMaxLength();
    while (name.size() > width) {
        QString text = QStringLiteral("The node name '") + name + QLatin1Char('\'');
        text += withCount ? QStringLiteral(" is too long - it contains ") + QString::number(name.size()) +
                                QStringLiteral(" characters.  Please trancate it to ") + QString::number(width) +
                                QStringLiteral(" characters.")
                          : QStringLiteral(" is too long.  Please trancate it to ") + QString::number(width) +
                                QStringLiteral(" characters.");
        Prompt::MsgBox(text, Prompt::vbOKOnly, QString(), &m);
        const QString edited = Globals::fcnLongInputBox(QStringLiteral("Node name"), QStringLiteral("Edit"),
                                                        withoutTrailingBlanks(name), 0, false);
        name = edited == QString(QChar(27)) ? QString() : edited;
    }
}

} // namespace

void frmMain::mnuEditPasteChildrenFromClipboard_Click() {
    const TreeNode parent = selectedNode(mtv);
    if (parent.isNull()) return;
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QString text = clipboard ? clipboard->text() : QString();
    if (text.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("Clipboard is empty"), Prompt::vbOKOnly, QString(), this);
        return;
    }
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList names = text.split(lineEnd);

    for (int i = 0; i < names.size(); ++i) shortenUntilItFits(*this, names[i], i == 0);

    QString list = QStringLiteral("Paste the following as children of current node?");
    for (const QString &n : names) list += QLatin1Char('\r') + n;
    if (Prompt::MsgBox(list, Prompt::vbYesNo, QStringLiteral("Paste from Clipboard"), this) != Prompt::vbYes) return;

    if (!fcnRevertCopyFirst(QStringLiteral("Before pasting children from clipboard"))) return;

    TreeNode added;
    subAddChild(parent, names.value(0), added);
    if (added.isNull()) return;
    for (int i = 1; i < names.size(); ++i) {
        if (names[i].isEmpty()) continue;
        // Each addition selects its node, so the next lands right after it.
        const TreeNode after = selectedNode(mtv);
        TreeNode sibling;
        subAddSibling(after, names[i], sibling);
    }
    mtv->setSelectedItem(parent);
    updatePriorityTxts(parent);
    loadDocument(parent.Key());
    subMarkStructureChanged();
}
