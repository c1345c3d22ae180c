// The one road from a click on a tool of tlbMain to its command: the clicks
// that must not run are dropped, the hourglass shows, the command table finds
// the entry, and every command ends with the same tail (wait cover hidden at
// the outermost command, the toolbar's update switch pulsed, the data grid
// focused). The tail is held by a scope object, so a handler that fails still
// gives back the pointer, the cover and the nesting count.
#include "mainwindow/frmMain.h"
#include "mainwindow/BlankTools.h"

#include "common/Globals.h"
#include "common/Guards.h"
#include "common/clsMousePointer.h"
#include "engine/EngineSupport.h"
#include "model/ModelChanges.h"
#include "model/ModelFields.h"
#include "platform/QvError.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "external/MappingCommands.h"
#include "group/GroupCommands.h"
#include "platform/db/Connection.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>

namespace {

bool hourglassShowing() {
    const QCursor *c = QGuiApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor;
}

bool anyMainWindowLoaded() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<frmMain *>(w); m && !m->fcnUnloaded()) return true;
    return false;
}

// The column number of a user-defined-column tool from its tag: 0 and 999
// stand for themselves, anything else is the number from the tag's fourth
// character on (its leading digits; none gives 0).
int udColumnFromTag(const QVariant &tag) {
    const QString text = tag.toString().trimmed();
    bool ok = false;
    const double whole = text.toDouble(&ok);
    if (ok && whole == 0) return 0;
    if (ok && whole == 999) return 999;
    const QString rest = text.mid(3).trimmed();
    int i = 0;
    bool negative = false;
    if (i < rest.size() && (rest[i] == QLatin1Char('-') || rest[i] == QLatin1Char('+'))) negative = rest[i++] == QLatin1Char('-');
    qint64 value = 0;
    while (i < rest.size() && rest[i].isDigit() && value < 100000000) value = value * 10 + rest[i++].digitValue();
    return int(negative ? -value : value);
}

// The end of a command that got past the guards. Unless the entry left on
// its own, the common tail runs; in any case the nesting count comes down once
// (not after the exit command unloaded the window). Nothing here throws.
class CommandScope {
public:
    explicit CommandScope(frmMain &m) : m(m), self(&m), mKeyBefore(m.mCommandKey) {}
    ~CommandScope() {
        if (!self) return;   // the window is gone
        Guards::Quietly("tlbMain_ToolClick", [this] { finish(); });
        if (self) m.mCommandKey = mKeyBefore;
    }
    CommandScope(const CommandScope &) = delete;
    CommandScope &operator=(const CommandScope &) = delete;
    frmMain::CommandExit exit = frmMain::CommandExit::Tail;

private:
    void pulse() {
        if (!m.tlbMain) return;
        m.tlbMain->setRedraw(true);
        m.tlbMain->setRedraw(false);
    }
    void finish() {
        if (exit != frmMain::CommandExit::Tail) {
            --m.mCommandDepth;
            if (exit == frmMain::CommandExit::LeaveAndPulse && !ModelFields::ending(m.model())) pulse();
            return;
        }
        if (m.mExitUnloaded) return;   // nothing of the window is touched any more
        Guards::Quietly("tlbMain_ToolClick", [this] {
            if (anyMainWindowLoaded() && m.mCommandDepth == 1 && m.pCover && !m.pCover->isHidden())
                m.pCoverOn(false, false, QString());
        });
        if (!ModelFields::ending(m.model())) {
            Guards::Quietly("tlbMain_ToolClick", [this] {
                if (m.tlbMain) m.tlbMain->setRedraw(true);
                m.subToolbarUpdateOff();
            });
            Guards::Quietly("tlbMain_ToolClick", [this] {
                const int tab = m.Tab1 ? m.Tab1->CurrTab() : -1;
                QWidget *active = QApplication::activeWindow();
                if (tab == 8 && (!active || qobject_cast<frmMain *>(active))) {
                    QWidget *data = m.flxData;
                    if (data && data->isVisible() && data->isEnabled()) data->setFocus(Qt::OtherFocusReason);
                }
            });
        }
        --m.mCommandDepth;
    }

    frmMain &m;
    QPointer<frmMain> self;
    QString mKeyBefore;
};

} // namespace

// ============================================================================
// ---- command dispatch and table: the dispatch ----
// ============================================================================

void frmMain::tlbMain_ToolClick(const QString &key) {
    QVariant tag;
    Guards::Quietly("tlbMain_ToolClick", [&] {
        if (tlbMain && tlbMain->ToolExists(key)) tag = tlbMain->Tools(key).Tag();
    });
    tlbMain_ToolClick(key, tag);
}

void frmMain::tlbMain_ToolClick(const QString &key, const QVariant &tag) {
    // Clicks pumped through while a command runs find the hourglass up.
    if (hourglassShowing()) return;
    if (mIgnoreNextToolClick) {
        mIgnoreNextToolClick = false;
        return;
    }
    if (ModelFields::callFromDoEvents(model())) return;
    ++mCommandDepth;

    // The toolbar's report of a state that the program set: no command.
    if (!ModelFields::stateWasChangedByUser(model())) {
        --mCommandDepth;
        if (!ModelFields::ending(model()) && tlbMain) {
            tlbMain->setRedraw(true);
            tlbMain->setRedraw(false);
        }
        return;
    }
    // The empty window (no model, after File > Close) runs only what leads
    // to a model: a command that needs one, reached by its key or shortcut
    // while its tool is off, does nothing.
    if (!BlankTools::runsNow(*this, key)) {
        --mCommandDepth;
        return;
    }
    // No command runs while a new node's name is being typed.
    if (!mNodeBeingAdded.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("The node entry mode is being terminated."), Prompt::vbOKOnly, QString(), this);
        --mCommandDepth;
        return;
    }
    if (tlbMain) tlbMain->setRedraw(false);

    QPointer<frmMain> self(this);
    QString failure;
    {
        // The report's printing restores the pointer itself.
        clsMousePointer pointer;
        pointer.SetCursor(Engine::calcState().gPrintingModelReport);
        // The command's writes, its common tail's included, are one unit
        // for the recovery after a kill.
        db::CommandUnit unit;
        // The views that follow the model's changes draw when the command,
        // its common tail included, is done.
        ModelChanges::Command command(ModelFields::changes(model()));
        CommandScope scope(*this);

        QString runKey = key;
        int udColumn = 0;
        if (key.left(13) == QLatin1String("ID_ViewUDCol_")) {
            udColumn = udColumnFromTag(tag);
            runKey = QStringLiteral("ID_ViewUDCol_");
        }
        mCommandKey = key;
        try {
            scope.exit = fcnRunCommand(runKey, udColumn);
        } catch (const QvError &e) {
            failure = QString::fromUtf8(e.what());
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        } catch (...) {
            failure = QStringLiteral("unknown error");
        }
    }
    // A handler that let a failure through: the window is back in shape; say what failed.
    if (!failure.isEmpty() && self) {
        try {
            const QString name = fcnCommandName(key);
            const QString text = name.isEmpty() ? QStringLiteral("The command failed: %1").arg(failure)
                                                : QStringLiteral("The command \"%1\" failed: %2").arg(name, failure);
            Globals::subWriteLog(QStringLiteral("tlbMain_ToolClick ") + key + QStringLiteral(": ") + failure);
            Prompt::MsgBox(text, Prompt::vbExclamation, QString(), this);
        } catch (...) {
            // telling of a failure that fails itself leaves nothing more to tell
        }
    }
}

void frmMain::subToolbarUpdateOff() {
    if (tlbMain) tlbMain->setRedraw(false);
}

void frmMain::tlbMain_MouseDown(int Button, int Shift, int x, int y) {
    (void)Shift;
    // The tree's own rule: a drag that begins off its nodes is no tree drag.
    bool onNode = false;
    try {
        if (mtv) onNode = !mtv->HitTest(x, y).isNull();
    } catch (...) {
        onNode = false;   // the tree's HitTest may throw for a point off the tree
    }
    mNoTreeDrag = !(Button == 2 || onNode);
}

void frmMain::tlbMain_MouseUp(int Button, int Shift, int x, int y) {
    (void)Shift;
    (void)x;
    (void)y;
    if (Button == 1 && tlbMain) tlbMain->setRedraw(true);
}

void frmMain::tlbMain_ComboDropDown(const QString &key) {
    if (!ModelFields::stateWasChangedByUser(model()) || !tlbMain || !tlbMain->ToolExists(key)) return;
    const ToolCombo combo = tlbMain->Tools(key).ComboBox();
    mPersonComboText = combo.Text();
    if (combo.ListIndex() >= 0) mPersonComboIndex = qint16(combo.ListIndex());
}

void frmMain::tlbMain_ComboCloseUp(const QString &key) {
    FlexGrid *data = flxData;
    const int fixedCols = (Tab1 && Tab1->CurrTab() == 8 && data) ? data->FixedCols() : 0;
    pCoverOn(true, false, QString());
    if (!ModelFields::stateWasChangedByUser(model())) return;   // the next command's tail hides the cover
    if (!tlbMain || !tlbMain->ToolExists(key)) {
        pCoverOn(false, false, QString());
        return;
    }
    // The same row as at the opening of the list: two rows may hold one name.
    const ToolCombo combo = tlbMain->Tools(key).ComboBox();
    if (combo.Text() == mPersonComboText && (combo.ListIndex() < 0 || combo.ListIndex() == mPersonComboIndex)) {
        pCoverOn(false, false, QString());
        return;
    }
    tlbMain->setRedraw(false);
    QPointer<frmMain> self(this);
    db::CommandUnit unit;   // the participant's switch writes as one unit
    Guards::Quietly("tlbMain_ComboCloseUp", [&] {
        mGroup->cmbPerson_Click();
        if (self) mMapping->subPlaceMapIndicators();
    });
    if (!self) return;
    pCoverOn(false, false, QString());
    if (fixedCols > 0 && data) data->setLeftCol(fixedCols);
}
