/*
 * Holds records of tools, of the bands they stand in (menu bars, toolbars and menus) and of the
 * entries that place a tool in a band, and mirrors them into Qt actions. Records name each other
 * by number and are looked up again when needed, so a handle whose record has gone raises an
 * error. Setters for what is shown change the record first and then the actions of its entries;
 * user input returns through userTriggered or the combo callbacks, which update the record before
 * they signal. A tool's keys belong to a separate action on the host window, enabled only while
 * the tool can be reached.
 */
#include "platform/toolbars/ToolbarControl.h"

#include "platform/MouseCodes.h"
#include "platform/QvError.h"

#include <QAction>
#include <QApplication>
#include <QChildEvent>
#include <QComboBox>
#include <QCursor>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSet>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>
#include <QWidgetAction>
#include <functional>
#include <unordered_map>
#include <vector>

namespace {

constexpr int ErrObjectGone = 91;       // the tool, band or entry no longer exists
constexpr int ErrInvalidValue = 380;

[[noreturn]] void fail(int number, const QString &message) { throw QvError(number, message); }

// Lookups and insertions both pass through here, so "File" and "FILE" name the same tool or bar.
QString fold(const QString &key) { return key.toCaseFolded(); }

int vbButton(Qt::MouseButton b) { return MouseCodes::button(b); }
int vbShift(Qt::KeyboardModifiers m) { return MouseCodes::shift(m); }

// The list widget of a combo tool. Every choice goes through its pop-up list,
// so that the control can report the list's opening and its closing; the wheel
// does not change the participant shown by accident.
class ToolComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Both callbacks are set by setupCombo and cleared by RemoveTool, because the box can outlive
    // the tool's record for a while.
    std::function<void()> onShow;
    std::function<void()> onHide;
    void showPopup() override {
        mOpen = true;
        // Runs before the list opens, so items that a ComboDropDown handler adds are already in
        // the list the user sees.
        if (onShow) onShow();
        QComboBox::showPopup();
    }
    // Qt also closes the list when the box itself is hidden; only a list that
    // was open reports its closing.
    void hidePopup() override {
        QComboBox::hidePopup();
        if (!mOpen) return;
        mOpen = false;
        if (onHide) onHide();
    }

protected:
    bool mOpen = false;
    void wheelEvent(QWheelEvent *e) override { e->ignore(); }
    // In a closed box these keys would change the choice directly or open the list; here each of
    // them opens the list, so a choice is made there.
    void keyPressEvent(QKeyEvent *e) override {
        switch (e->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Space:
        case Qt::Key_F4:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            showPopup();
            return;
        default:
            QComboBox::keyPressEvent(e);
        }
    }
};

} // namespace

// ---- private data ------------------------------------------------------------

enum class BandKind { MenuBar, ToolBar, Menu };

// The record is the authority on a tool's state; actions and combo boxes hold copies that the
// setters bring up to date.
struct ToolRec {
    quint64 id = 0;
    QString key;
    ToolKind kind = ToolKind::Button;
    // The caption new entries start with; an entry may then get one of its own.
    QString caption;
    bool visible = true;
    bool enabled = true;
    bool checked = false;
    QKeySequence keys;
    QString tooltip;
    QVariant tag;
    QIcon icon;
    QIcon checkedIcon;
    // Tools with the same non-empty group form an option group, in which checking one unchecks the
    // others. The comparison heeds case.
    QString group;
    // The band holding this menu's entries; 0 for a tool that is no menu.
    quint64 menuBand = 0;
    QPointer<QMenu> menu;
    // Null while the tool has no keys. There is one for the tool, not one for each entry, since Qt
    // treats a key claimed by two enabled actions of a window as ambiguous.
    QAction *shortcutAction = nullptr;
    // combo tools
    QStringList items;
    // -1 while no item is chosen; text may then hold words that are not in the list.
    int listIndex = -1;
    QString text;
    // One box for each place the tool is shown in. A box deleted by its bar reads as null here
    // until setupCombo clears it out.
    QList<QPointer<ToolComboBox>> combos;
    // Set from the closing of the list until ComboCloseUp has gone out, so that one closing is
    // reported once.
    bool pendingCloseUp = false;
    std::vector<quint64> entries;
};

struct BandRec {
    quint64 id = 0;
    QString name;
    BandKind kind = BandKind::ToolBar;
    QPointer<QWidget> widget;
    quint64 menuTool = 0;   // the tool whose menu this is
    // In the order shown; the public positions count from 1 over this list.
    std::vector<quint64> entries;
};

struct EntryRec {
    quint64 id = 0;
    quint64 band = 0;
    quint64 tool = 0;       // 0 for a separator
    // Starts as the tool's caption and can differ from it until Tool::setName sets all of them
    // again.
    QString caption;
    QAction *action = nullptr;
};

struct ToolbarControl::Data {
    ToolbarControl *q = nullptr;
    QPointer<QWidget> host;
    // Tools, bands and entries draw from this one counter. It starts at 1, so 0 is free to mean
    // "none", as for a separator's tool.
    quint64 nextId = 1;
    std::vector<quint64> toolOrder;
    std::unordered_map<quint64, std::unique_ptr<ToolRec>> tools;
    QHash<QString, quint64> toolByKey;
    std::unordered_map<quint64, std::unique_ptr<BandRec>> bands;
    // Menu bars and toolbars only; a menu is reached through its tool, so a menu and a bar may
    // share a name.
    QHash<QString, quint64> bandByName;
    std::vector<quint64> topBands;
    std::unordered_map<quint64, std::unique_ptr<EntryRec>> entries;
    QSet<QObject *> bandWidgets;
    int updateDepth = 0;
    bool shortcutsStale = false;
    std::vector<quint64> shortcutTools;   // the tools with a shortcut action
    // The menu that PopupMenu is about to show, so that its aboutToShow can be told from an
    // opening by the user.
    QMenu *programPopup = nullptr;
    // The clicks of state buttons being reported, innermost last: the tool
    // clicked and the checked states that the click changed, as they were.
    struct ReportedClick {
        quint64 tool = 0;
        std::vector<std::pair<quint64, bool>> before;
    };
    std::vector<ReportedClick> reportedClicks;

    // The data of a handle's control; throws when the control is gone.
    static Data &of(const QPointer<ToolbarControl> &control) {
        if (!control) fail(ErrObjectGone, QStringLiteral("The toolbar no longer exists"));
        return *control->d;
    }

    // The record of an id in one of the maps; null when it is not there, and
    // the OrFail forms throw the message given.
    template <typename Rec>
    static Rec *find(const std::unordered_map<quint64, std::unique_ptr<Rec>> &map, quint64 id) {
        auto it = map.find(id);
        return it == map.end() ? nullptr : it->second.get();
    }
    template <typename Rec>
    static Rec &found(Rec *r, const char *gone) {
        if (!r) fail(ErrObjectGone, QString::fromLatin1(gone));
        return *r;
    }
    ToolRec *tool(quint64 id) const { return find(tools, id); }
    ToolRec &toolOrFail(quint64 id) const { return found(tool(id), "The tool no longer exists"); }
    ToolRec &toolByKeyOrFail(const QString &key) const {
        auto it = toolByKey.constFind(fold(key));
        if (key.isEmpty() || it == toolByKey.constEnd())
            fail(QvError::InvalidProcedureCall, QStringLiteral("Invalid key: %1").arg(key));
        return toolOrFail(it.value());
    }
    BandRec *band(quint64 id) const { return find(bands, id); }
    BandRec &bandOrFail(quint64 id) const { return found(band(id), "The toolbar or menu no longer exists"); }
    EntryRec *entry(quint64 id) const { return find(entries, id); }
    EntryRec &entryOrFail(quint64 id) const { return found(entry(id), "The entry no longer exists"); }

    // ---- entry display -------------------------------------------------------
    QString entryText(const EntryRec &e, const ToolRec &t) const {
        // The keys are written into the menu text after a tab character, as in "&Save\tCtrl+S",
        // which Qt sets in the shortcut column. They are not set on the entry's action, where they
        // would compete with the tool's shortcut action.
        const BandRec *b = band(e.band);
        if (b && b->kind == BandKind::Menu && !t.keys.isEmpty())
            return e.caption + QLatin1Char('\t') + t.keys.toString(QKeySequence::NativeText);
        // On a toolbar a tool without a picture shows its tooltip as its text, so a change of
        // picture or tooltip has to refresh the texts as well.
        if (b && b->kind == BandKind::ToolBar && t.icon.isNull() && !t.tooltip.isEmpty()) return t.tooltip;
        return e.caption;
    }
    void refreshTexts(ToolRec &t) {
        forEntries(t, [&](EntryRec &e) { e.action->setText(entryText(e, t)); });
    }
    QIcon iconOf(const ToolRec &t) const {
        if (t.checkedIcon.isNull()) return t.icon;
        QIcon icon = t.icon;
        QList<QSize> sizes = t.checkedIcon.availableSizes();
        // Icons drawn by an engine may list no sizes; without these two the checked picture would
        // be left out.
        if (sizes.isEmpty()) sizes << QSize(16, 16) << QSize(32, 32);
        // The checked picture goes in as the On state of a copy, so Qt swaps pictures by itself
        // when the action is checked and t.icon stays as it was set.
        for (const QSize &s : sizes) icon.addPixmap(t.checkedIcon.pixmap(s), QIcon::Normal, QIcon::On);
        return icon;
    }
    void applyEntry(EntryRec &e) {
        ToolRec *t = tool(e.tool);
        // A separator has no tool and keeps the looks makeAction gave it.
        if (!t || !e.action) return;
        QAction *a = e.action;
        a->setText(entryText(e, *t));
        a->setVisible(t->visible);
        a->setEnabled(t->enabled);
        a->setCheckable(t->kind == ToolKind::StateButton);
        if (t->kind == ToolKind::StateButton) a->setChecked(t->checked);
        a->setIcon(iconOf(*t));
        a->setToolTip(t->tooltip.isEmpty() ? QString(e.caption).remove(QLatin1Char('&')) : t->tooltip);
        if (t->kind == ToolKind::Menu) attachMenu(e, *t);
    }
    // A menu with entries opens as a submenu; an empty one acts as a plain
    // command, so a click on it is reported.
    void attachMenu(EntryRec &e, ToolRec &t) {
        BandRec *mb = band(t.menuBand);
        QMenu *m = (mb && !mb->entries.empty()) ? t.menu.data() : nullptr;
        if (e.action->menu() != m) e.action->setMenu(m);
    }
    // Called whenever a menu gains or loses an entry, since its headings change between submenu
    // and plain command as it leaves or reaches empty.
    void refreshMenuAttachments(quint64 menuTool) {
        ToolRec *t = tool(menuTool);
        if (!t) return;
        for (quint64 eid : t->entries)
            if (EntryRec *e = entry(eid)) attachMenu(*e, *t);
    }
    template <typename F>
    void forEntries(ToolRec &t, F f) {
        // Walks the live list, so f must not add or remove entries of this tool.
        for (quint64 eid : t.entries)
            if (EntryRec *e = entry(eid); e && e->action) f(*e);
    }
    void applyShortcutAction(ToolRec &t) {
        if (t.keys.isEmpty()) {
            if (t.shortcutAction) {
                // Off at once: until it is freed it would still claim the key.
                t.shortcutAction->setShortcut(QKeySequence());
                t.shortcutAction->setEnabled(false);
                if (host) host->removeAction(t.shortcutAction);
                t.shortcutAction->deleteLater();
                // The tool's number stays in shortcutTools until the next refreshShortcuts finds
                // no action and drops it.
                t.shortcutAction = nullptr;
            }
            return;
        }
        if (!t.shortcutAction) {
            t.shortcutAction = new QAction(q);
            t.shortcutAction->setShortcutContext(Qt::WindowShortcut);
            const quint64 id = t.id;
            // No entry's action is passed on: a key press has toggled none, so userTriggered flips
            // the recorded state instead.
            QObject::connect(t.shortcutAction, &QAction::triggered, q, [this, id] { userTriggered(id, nullptr); });
            if (host) host->addAction(t.shortcutAction);
            shortcutTools.push_back(id);
        }
        t.shortcutAction->setShortcut(t.keys);
        refreshShortcuts();
    }

    // ---- reachable shortcuts -------------------------------------------------
    bool bandShown(const BandRec &b) const {
        if (!b.widget) return false;
        // isVisibleTo asks whether the bar would show if the host did, so the shortcuts are
        // settled before the window itself is first shown.
        if (host && host != b.widget && host->isAncestorOf(b.widget)) return b.widget->isVisibleTo(host);
        // A bar that was never shown or hidden also reports isHidden; it counts as hidden only
        // after an explicit call.
        return !b.widget->isHidden() || !b.widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
    }
    // One shown place is enough. For "Save" in a "File" menu the walk goes from the entry to the
    // menu's band, to the "File" tool and to its entry on the menu bar; a hidden or disabled
    // "File" breaks the chain there.
    bool reachable(const ToolRec &t, int depth = 0) const {
        // The depth limit ends the walk when menus contain each other.
        if (!t.visible || !t.enabled || depth > 32) return false;
        for (quint64 eid : t.entries) {
            const EntryRec *e = entry(eid);
            const BandRec *b = e ? band(e->band) : nullptr;
            if (!b) continue;
            if (b->kind != BandKind::Menu) {
                if (bandShown(*b)) return true;
                continue;
            }
            if (const ToolRec *m = tool(b->menuTool); m && reachable(*m, depth + 1)) return true;
        }
        return false;
    }
    void refreshShortcuts() {
        // Inside BeginUpdate the work is only noted, and EndUpdate does it once for all changes.
        if (updateDepth > 0) {
            shortcutsStale = true;
            return;
        }
        shortcutsStale = false;
        for (auto it = shortcutTools.begin(); it != shortcutTools.end();) {
            ToolRec *t = tool(*it);
            if (!t || !t->shortcutAction) {
                it = shortcutTools.erase(it);
                continue;
            }
            // Disabled rather than removed, so the key is free for other actions meanwhile and
            // comes back with the tool.
            t->shortcutAction->setEnabled(q->mEnabled && reachable(*t));
            ++it;
        }
    }
    // A change of a tool's shown or enabled state, or of where it stands.
    void reachChanged(const ToolRec &t) {
        // A menu can carry other tools' shortcuts, so its change matters even if it has no keys
        // itself; for other kinds only their own shortcut is affected.
        if (t.kind == ToolKind::Menu || t.shortcutAction) refreshShortcuts();
    }

    // ---- state changes -------------------------------------------------------
    void setChecked(ToolRec &t, bool on) {
        // Only checking touches the group; unchecking a member by code can leave the group with
        // none checked.
        if (on && !t.group.isEmpty()) {
            for (auto &[id, other] : tools) {
                if (other.get() == &t || other->group != t.group || !other->checked) continue;
                other->checked = false;
                forEntries(*other, [](EntryRec &e) { e.action->setChecked(false); });
            }
        }
        t.checked = on;
        // setChecked on an action emits toggled but not triggered, so this does not come back
        // through userTriggered.
        if (t.kind == ToolKind::StateButton)
            forEntries(t, [on](EntryRec &e) { e.action->setChecked(on); });
    }

    // What a widget reports from the user: a state button takes its new state
    // (a checked member of an option group stays checked), then the click goes out.
    void userTriggered(quint64 toolId, QAction *from) {
        ToolRec *t = tool(toolId);
        if (!t) return;
        // A copy, because a ToolClick handler may remove the tool while the signal still carries
        // its key.
        const QString key = t->key;
        if (t->kind != ToolKind::StateButton) {
            emit q->ToolClick(key);
            return;
        }
        ReportedClick click;
        click.tool = toolId;
        // The states are taken from the records before anything changes. The clicked action has
        // already toggled itself, but t->checked still holds the old value.
        click.before.emplace_back(toolId, t->checked);
        if (!t->group.isEmpty())
            for (auto &[id, other] : tools)
                if (id != toolId && other->group == t->group) click.before.emplace_back(id, other->checked);
        bool on = from ? from->isChecked() : !t->checked;
        // Clicking the checked member of a group turns its action off. Here on goes from false
        // back to true, and setChecked checks the action again.
        if (!on && !t->group.isEmpty()) on = true;
        setChecked(*t, on);
        reportedClicks.push_back(std::move(click));
        QPointer<ToolbarControl> alive(q);
        // Takes the click off the list even when a handler throws. If a handler deleted the
        // control, the list went with it and must not be touched.
        struct Pop {
            QPointer<ToolbarControl> &alive;
            std::vector<ReportedClick> &clicks;
            ~Pop() {
                if (alive && !clicks.empty()) clicks.pop_back();
            }
        } pop{alive, reportedClicks};
        emit q->ToolClick(key);
    }

    bool undoReportedClick(const QString &key) {
        const QString k = fold(key);
        // Innermost first: when one click's handler sets off another click on the same tool, the
        // later one is undone.
        for (auto it = reportedClicks.rbegin(); it != reportedClicks.rend(); ++it) {
            ToolRec *t = tool(it->tool);
            if (!t || fold(t->key) != k) continue;
            for (const auto &[id, was] : it->before) {
                ToolRec *r = tool(id);
                if (!r || r->checked == was) continue;
                // Written directly instead of through setChecked, which would uncheck the rest of
                // the group; the saved list already holds each member's own state.
                r->checked = was;
                if (r->kind == ToolKind::StateButton)
                    forEntries(*r, [was](EntryRec &e) { e.action->setChecked(was); });
            }
            // A second undo of the same click restores nothing more but still returns true.
            it->before.clear();
            return true;
        }
        return false;
    }

    // ---- combos --------------------------------------------------------------
    void syncCombo(ToolRec &t, ToolComboBox *cb) {
        // Refilling and selecting by code would otherwise make the box emit its change signals.
        QSignalBlocker block(cb);
        // The list is rebuilt only when its texts differ, so a new choice or tooltip leaves it in
        // place.
        if (cb->count() != t.items.size() || [&] {
                for (int i = 0; i < cb->count(); ++i)
                    if (cb->itemText(i) != t.items.at(i)) return true;
                return false;
            }()) {
            cb->clear();
            cb->addItems(t.items);
        }
        // A text outside the list is shown as a placeholder: with items "A" and "B", setText("C")
        // gives listIndex -1 and the box shows "C".
        cb->setPlaceholderText(t.listIndex < 0 ? t.text : QString());
        cb->setCurrentIndex(t.listIndex);
        cb->setEnabled(t.enabled);
        cb->setToolTip(t.tooltip);
    }
    void syncCombos(ToolRec &t) {
        for (const auto &p : std::as_const(t.combos))
            if (p) syncCombo(t, p);
    }
    void setupCombo(quint64 toolId, ToolComboBox *cb) {
        ToolRec *t = tool(toolId);
        if (!t) return;
        t->combos.removeAll(nullptr);
        t->combos.append(cb);
        syncCombo(*t, cb);
        // The callbacks carry the tool's number, not a reference, and look it up again, as the
        // tool may be gone when they run.
        cb->onShow = [this, toolId] {
            if (ToolRec *r = tool(toolId)) {
                // Opening the list again before the delayed close-up has gone out cancels that
                // close-up.
                r->pendingCloseUp = false;
                const QString key = r->key;
                emit q->ComboDropDown(key);
            }
        };
        // The list closes before the chosen item is applied: the close-up goes out
        // with the choice, or on the next turn of the event loop when nothing was chosen.
        cb->onHide = [this, toolId] {
            ToolRec *r = tool(toolId);
            if (!r) return;
            r->pendingCloseUp = true;
            QTimer::singleShot(0, q, [this, toolId] {
                ToolRec *r2 = tool(toolId);
                // The flag is already down when the choice sent the close-up or the list was
                // opened again.
                if (!r2 || !r2->pendingCloseUp) return;
                r2->pendingCloseUp = false;
                const QString key = r2->key;
                emit q->ComboCloseUp(key);
            });
        };
        // activated comes from a choice by the user, not from setCurrentIndex, so syncCombo cannot
        // set it off.
        QObject::connect(cb, qOverload<int>(&QComboBox::activated), q, [this, toolId](int index) {
            ToolRec *r = tool(toolId);
            if (!r) return;
            if (index >= 0 && index < r->items.size()) {
                r->listIndex = index;
                r->text = r->items.at(index);
            }
            // Brings the tool's boxes in other bars to the same choice before the close-up, whose
            // handlers then read the new text.
            syncCombos(*r);
            if (r->pendingCloseUp) {
                r->pendingCloseUp = false;
                const QString key = r->key;
                emit q->ComboCloseUp(key);
            }
        });
    }

    // ---- entries -------------------------------------------------------------
    QAction *makeAction(EntryRec &e);
    // Creates the record first, then the action, and joins the widget last. A toolId of 0 makes a
    // separator.
    EntryRec &insertEntry(BandRec &b, quint64 toolId, int position) {
        auto rec = std::make_unique<EntryRec>();
        EntryRec &e = *rec;
        e.id = nextId++;
        e.band = b.id;
        e.tool = toolId;
        if (ToolRec *t = tool(toolId)) e.caption = t->caption;
        entries.emplace(e.id, std::move(rec));
        // Positions count from 1. In a band of three entries, 2 gives pos 1, in front of the
        // second entry, while 0 or 4 gives 3, which appends.
        int pos = (position <= 0 || position > int(b.entries.size())) ? int(b.entries.size()) : position - 1;
        // A null action makes insertAction append.
        QAction *before = nullptr;
        if (pos < int(b.entries.size()))
            if (EntryRec *next = entry(b.entries[pos])) before = next->action;
        b.entries.insert(b.entries.begin() + pos, e.id);
        e.action = makeAction(e);
        // The action gets its looks before it joins its widget, which would
        // otherwise lay itself out again for every property.
        if (ToolRec *t = tool(toolId)) {
            t->entries.push_back(e.id);
            applyEntry(e);
        }
        if (b.widget) b.widget->insertAction(before, e.action);
        // The first entry turns the menu's headings from plain commands into submenus.
        if (b.kind == BandKind::Menu) refreshMenuAttachments(b.menuTool);
        if (ToolRec *t = tool(toolId)) reachChanged(*t);
        return e;
    }
    void removeEntry(quint64 entryId) {
        EntryRec *e = entry(entryId);
        if (!e) return;
        if (BandRec *b = band(e->band)) {
            b->entries.erase(std::remove(b->entries.begin(), b->entries.end(), entryId), b->entries.end());
        }
        if (ToolRec *t = tool(e->tool))
            t->entries.erase(std::remove(t->entries.begin(), t->entries.end(), entryId), t->entries.end());
        if (QAction *a = e->action) {
            // The action may be the one whose trigger is being delivered: take it out
            // of its widgets now, free it once the delivery is over.
            const auto owners = a->associatedObjects();
            for (QObject *o : owners)
                if (auto *w = qobject_cast<QWidget *>(o)) w->removeAction(a);
            a->deleteLater();
        }
        // Copied because erasing the record frees what e points to, and the updates below must see
        // the entry gone.
        const quint64 bandId = e->band;
        const quint64 toolId = e->tool;
        entries.erase(entryId);
        if (BandRec *b = band(bandId); b && b->kind == BandKind::Menu) refreshMenuAttachments(b->menuTool);
        if (ToolRec *t = tool(toolId)) reachChanged(*t);
    }
    // Does not enter the name in bandByName; the functions that add bars do that themselves.
    BandRec &newBand(const QString &name, BandKind kind, QWidget *widget) {
        auto rec = std::make_unique<BandRec>();
        BandRec &b = *rec;
        b.id = nextId++;
        b.name = name;
        b.kind = kind;
        b.widget = widget;
        bands.emplace(b.id, std::move(rec));
        return b;
    }
    // Position of the first entry of a tool in a band, or -1.
    int findEntry(const BandRec &b, const QString &key) const {
        const QString k = fold(key);
        for (size_t i = 0; i < b.entries.size(); ++i) {
            const EntryRec *e = entry(b.entries[i]);
            if (!e) continue;
            const ToolRec *t = tool(e->tool);
            // Separators answer to this word, so Remove("separator") takes out the first entry
            // that matches it.
            const QString ek = t ? t->key : QStringLiteral("separator");
            if (fold(ek) == k) return int(i);
        }
        return -1;
    }
    void watchBandWidget(QWidget *w) {
        bandWidgets.insert(w);
        w->installEventFilter(q);
        // A click on a button goes to the button and not to the bar, so the children are watched
        // too; eventFilter adds the ones created later.
        for (QObject *child : w->children())
            if (child->isWidgetType()) child->installEventFilter(q);
    }
};

namespace {

// Qt calls createWidget for each container the action is shown in, so one tool can have several
// boxes; the setup function registers each with its tool.
class ComboAction : public QWidgetAction {
public:
    ComboAction(QObject *parent, std::function<void(ToolComboBox *)> setup)
        : QWidgetAction(parent), mSetup(std::move(setup)) {}

protected:
    QWidget *createWidget(QWidget *parent) override {
        auto *cb = new ToolComboBox(parent);
        cb->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        cb->setMinimumContentsLength(12);
        mSetup(cb);
        return cb;
    }

private:
    std::function<void(ToolComboBox *)> mSetup;
};

} // namespace

QAction *ToolbarControl::Data::makeAction(EntryRec &e) {
    ToolRec *t = tool(e.tool);
    if (!t) {
        auto *a = new QAction(q);
        a->setSeparator(true);
        return a;
    }
    const quint64 toolId = t->id;
    // A combo reports through its box's signals, so its action is not connected to userTriggered.
    if (t->kind == ToolKind::Combo)
        return new ComboAction(q, [this, toolId](ToolComboBox *cb) { setupCombo(toolId, cb); });
    auto *a = new QAction(q);
    // The action passes itself along so that userTriggered can read the state it has just toggled
    // to.
    QObject::connect(a, &QAction::triggered, q, [this, toolId, a] { userTriggered(toolId, a); });
    return a;
}

// ---- ToolbarControl ----------------------------------------------------------

ToolbarControl::ToolbarControl(QWidget *host) : QObject(host), d(std::make_unique<Data>()) {
    d->q = this;
    d->host = host;
}

ToolbarControl::~ToolbarControl() {
    // The menus are children of the host, not of this object, so they would outlive it. One that
    // the host has already deleted reads as null.
    for (auto &[id, t] : d->tools)
        if (t->menu) delete t->menu.data();
}

// Code 1 is Ctrl+A and 19 is Ctrl+S (A plus 18). Any other code gives an empty sequence, which
// setShortcut(0) relies on to clear the keys.
QKeySequence ToolbarControl::shortcutKeys(int code) {
    if (code < 1 || code > 26) return {};
    return QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key(Qt::Key_A + code - 1)));
}

// The new tool stands nowhere until ToolBand::Add places it. A menu tool gets its QMenu and its
// band at once, so entries can be added before the menu is placed.
Tool ToolbarControl::AddTool(const QString &key, const QString &caption, ToolKind kind) {
    if (key.isEmpty()) fail(QvError::InvalidProcedureCall, QStringLiteral("A tool needs a key"));
    if (d->toolByKey.contains(fold(key)))
        fail(QvError::KeyAlreadyExists, QStringLiteral("The key %1 is already used by a tool").arg(key));
    auto rec = std::make_unique<ToolRec>();
    ToolRec &t = *rec;
    t.id = d->nextId++;
    t.key = key;
    t.kind = kind;
    t.caption = caption;
    d->tools.emplace(t.id, std::move(rec));
    d->toolByKey.insert(fold(key), t.id);
    d->toolOrder.push_back(t.id);
    if (kind == ToolKind::Menu) {
        auto *menu = new QMenu(caption, d->host);
        menu->setObjectName(key);
        t.menu = menu;
        BandRec &b = d->newBand(key, BandKind::Menu, menu);
        b.menuTool = t.id;
        t.menuBand = b.id;
        QMenu *raw = menu;
        const quint64 id = t.id;
        connect(menu, &QMenu::aboutToShow, this, [this, raw, id] {
            // A menu the program pops up reports nothing; one the user opens
            // reports its heading, so the window can prepare its entries.
            if (d->programPopup == raw) {
                // Cleared at the first showing, so a later opening by the user is reported again.
                d->programPopup = nullptr;
                return;
            }
            if (ToolRec *r = d->tool(id)) {
                const QString k = r->key;
                emit ToolClick(k);
            }
        });
    }
    return Tool(this, t.id);
}

// The old states are kept only while ToolClick is being delivered; at other times, or for a tool
// not being reported, the result is false.
bool ToolbarControl::UndoClickState(const QString &key) { return d->undoReportedClick(key); }

Tool ToolbarControl::Tools(const QString &key) const { return Tool(const_cast<ToolbarControl *>(this), d->toolByKeyOrFail(key).id); }

bool ToolbarControl::ToolExists(const QString &key) const { return !key.isEmpty() && d->toolByKey.contains(fold(key)); }

void ToolbarControl::RemoveTool(const QString &key) {
    ToolRec &t = d->toolByKeyOrFail(key);
    const quint64 id = t.id;
    // removeEntry shortens the tool's own list, so the loop runs over a copy.
    const std::vector<quint64> own = t.entries;
    for (quint64 eid : own) d->removeEntry(eid);
    // Removing a menu removes its entries too; the tools they showed stay.
    if (t.kind == ToolKind::Menu) {
        if (BandRec *b = d->band(t.menuBand)) {
            const std::vector<quint64> inner = b->entries;
            for (quint64 eid : inner) d->removeEntry(eid);
            d->bands.erase(b->id);
        }
        // Freed later, since the removal may come from a signal this very menu is delivering.
        if (t.menu) t.menu->deleteLater();
    }
    if (t.shortcutAction) t.shortcutAction->deleteLater();
    for (const auto &p : std::as_const(t.combos))
        if (p) {
            p->onShow = nullptr;
            p->onHide = nullptr;
        }
    d->toolByKey.remove(fold(t.key));
    d->toolOrder.erase(std::remove(d->toolOrder.begin(), d->toolOrder.end(), id), d->toolOrder.end());
    // Comes last because t refers to this record.
    d->tools.erase(id);
}

int ToolbarControl::ToolCount() const { return int(d->tools.size()); }

QStringList ToolbarControl::ToolKeys() const {
    QStringList keys;
    for (quint64 id : d->toolOrder)
        if (ToolRec *t = d->tool(id)) keys << t->key;
    return keys;
}

ToolBand ToolbarControl::AddMenuBar(const QString &name) {
    // Menu bars and toolbars share one set of names.
    if (d->bandByName.contains(fold(name)))
        fail(QvError::KeyAlreadyExists, QStringLiteral("The toolbar %1 exists already").arg(name));
    auto *bar = new QMenuBar(d->host);
    bar->setObjectName(name);
    BandRec &b = d->newBand(name, BandKind::MenuBar, bar);
    d->bandByName.insert(fold(name), b.id);
    d->topBands.push_back(b.id);
    d->watchBandWidget(bar);
    // A bar added while the control is disabled starts out disabled as well.
    bar->setEnabled(mEnabled);
    return ToolBand(this, b.id);
}

ToolBand ToolbarControl::AddToolBar(const QString &name) {
    if (d->bandByName.contains(fold(name)))
        fail(QvError::KeyAlreadyExists, QStringLiteral("The toolbar %1 exists already").arg(name));
    auto *bar = new QToolBar(name, d->host);
    bar->setObjectName(name);
    BandRec &b = d->newBand(name, BandKind::ToolBar, bar);
    d->bandByName.insert(fold(name), b.id);
    d->topBands.push_back(b.id);
    d->watchBandWidget(bar);
    bar->setEnabled(mEnabled);
    return ToolBand(this, b.id);
}

ToolBand ToolbarControl::Toolbars(const QString &name) const {
    auto it = d->bandByName.constFind(fold(name));
    if (it == d->bandByName.constEnd())
        fail(QvError::InvalidProcedureCall, QStringLiteral("No toolbar named %1").arg(name));
    return ToolBand(const_cast<ToolbarControl *>(this), it.value());
}

// Gives null when the name belongs to a toolbar; an unknown name raises an error in Toolbars.
QMenuBar *ToolbarControl::menuBar(const QString &name) const { return qobject_cast<QMenuBar *>(Toolbars(name).widget()); }

QToolBar *ToolbarControl::toolBar(const QString &name) const { return qobject_cast<QToolBar *>(Toolbars(name).widget()); }

void ToolbarControl::PopupMenu(const QString &key) { PopupMenu(key, QCursor::pos()); }

void ToolbarControl::PopupMenu(const QString &key, const QPoint &globalPos) {
    ToolRec &t = d->toolByKeyOrFail(key);
    if (t.kind != ToolKind::Menu || !t.menu)
        fail(QvError::InvalidProcedureCall, QStringLiteral("The tool %1 is no menu").arg(t.key));
    if (d->host && !d->host->isEnabled())
        fail(QvError::Generic, QStringLiteral("Can not display a popup menu if form is disabled"));
    // exec runs an event loop in which the control can be deleted, so d may be used afterwards
    // only if self is still set.
    QPointer<ToolbarControl> self(this);
    // Has to be set before exec, because aboutToShow arrives from within it.
    d->programPopup = t.menu;
    t.menu->exec(globalPos);
    if (self) d->programPopup = nullptr;
}

void ToolbarControl::setRedraw(bool on) {
    const bool changed = on != mRedraw;
    mRedraw = on;
    if (changed) emit RedrawChanged(on);
}

void ToolbarControl::BeginUpdate() {
    // Calls nest, and only the outermost pair stops and restarts painting.
    if (d->updateDepth++ > 0) return;
    for (quint64 id : d->topBands)
        if (BandRec *b = d->band(id); b && b->widget) b->widget->setUpdatesEnabled(false);
}

void ToolbarControl::EndUpdate() {
    // A surplus call is ignored. After two BeginUpdate calls the first EndUpdate lowers the depth
    // to 1 and returns; the second reaches 0 and goes on.
    if (d->updateDepth == 0 || --d->updateDepth > 0) return;
    for (quint64 id : d->topBands)
        if (BandRec *b = d->band(id); b && b->widget) b->widget->setUpdatesEnabled(true);
    if (d->shortcutsStale) d->refreshShortcuts();
}

void ToolbarControl::setEnabled(bool on) {
    mEnabled = on;
    for (quint64 id : d->topBands)
        if (BandRec *b = d->band(id); b && b->widget) b->widget->setEnabled(on);
    // The shortcut actions sit on the host, so disabling the bars alone would leave the keys
    // working.
    d->refreshShortcuts();
}

bool ToolbarControl::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
        // A bar shown or hidden: the shortcuts of its tools come and go with it.
        if (d->bandWidgets.contains(watched)) d->refreshShortcuts();
        break;
    case QEvent::ChildAdded: {
        if (d->bandWidgets.contains(watched)) {
            QObject *child = static_cast<QChildEvent *>(event)->child();
            // Buttons added after the bar was set up get the filter here.
            if (child && child->isWidgetType()) child->installEventFilter(this);
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        auto *w = qobject_cast<QWidget *>(watched);
        // Climbs from the widget that was hit to the bar holding it; events from outside the bars
        // are left alone.
        QWidget *bandWidget = w;
        while (bandWidget && !d->bandWidgets.contains(bandWidget)) bandWidget = bandWidget->parentWidget();
        if (!w || !bandWidget) break;
        auto *me = static_cast<QMouseEvent *>(event);
        // A press that a button ignores travels on to the bar: the button reported it.
        if (w == bandWidget) {
            QWidget *child = w->childAt(me->position().toPoint());
            if (child && child != w) break;
        }
        // Reports positions in the bar's pixels: a press at x 5 on a button that starts at x 40
        // gives 45.
        const QPoint p = w->mapTo(bandWidget, me->position().toPoint());
        const int button = vbButton(me->button());
        const int shift = vbShift(me->modifiers());
        if (event->type() == QEvent::MouseButtonPress)
            emit MouseDown(button, shift, p.x(), p.y());
        else
            emit MouseUp(button, shift, p.x(), p.y());
        break;
    }
    default:
        break;
    }
    // The mouse signals only observe; the event still reaches the widget.
    return QObject::eventFilter(watched, event);
}

// ---- Tool --------------------------------------------------------------------

#define TOOL_REC                                                                           \
    ToolbarControl::Data &dd = ToolbarControl::Data::of(mOwner);                           \
    ToolRec &t = dd.toolOrFail(mId)

// Answers false once the tool or its control is gone, where the methods that begin with TOOL_REC
// raise an error.
bool Tool::Exists() const { return mOwner && mOwner->d->tool(mId); }
QString Tool::Key() const { TOOL_REC; return t.key; }
ToolKind Tool::Kind() const { TOOL_REC; return t.kind; }
QString Tool::Name() const { TOOL_REC; return t.caption; }
void Tool::setName(const QString &caption) {
    TOOL_REC;
    // Unchanged values cost nothing: the view states set many tools again.
    bool same = t.caption == caption;
    // An entry may carry its own caption, so setting the tool's present caption again still has
    // work to do if one differs.
    dd.forEntries(t, [&](EntryRec &e) { same = same && e.caption == caption; });
    if (same) return;
    t.caption = caption;
    dd.forEntries(t, [&](EntryRec &e) {
        e.caption = caption;
        e.action->setText(dd.entryText(e, t));
    });
    if (t.menu) t.menu->setTitle(caption);
}
bool Tool::Visible() const { TOOL_REC; return t.visible; }
void Tool::setVisible(bool on) {
    TOOL_REC;
    if (t.visible == on) return;
    t.visible = on;
    dd.forEntries(t, [on](EntryRec &e) { e.action->setVisible(on); });
    dd.reachChanged(t);
}
bool Tool::Enabled() const { TOOL_REC; return t.enabled; }
void Tool::setEnabled(bool on) {
    TOOL_REC;
    if (t.enabled == on) return;
    t.enabled = on;
    dd.forEntries(t, [on](EntryRec &e) { e.action->setEnabled(on); });
    dd.reachChanged(t);
    dd.syncCombos(t);
}
int Tool::State() const { TOOL_REC; return t.checked ? 1 : 0; }
void Tool::setState(int state) {
    TOOL_REC;
    dd.setChecked(t, state != 0);
}
// 0 without keys, 1 to 26 for Ctrl with a letter, and -1 for other keys such as F5.
int Tool::Shortcut() const {
    TOOL_REC;
    if (t.keys.isEmpty()) return 0;
    for (int code = 1; code <= 26; ++code)
        if (t.keys == ToolbarControl::shortcutKeys(code)) return code;
    return -1;
}
void Tool::setShortcut(int code) {
    if (code < 0 || code > 26) fail(ErrInvalidValue, QStringLiteral("Invalid shortcut code %1").arg(code));
    setShortcutKeys(ToolbarControl::shortcutKeys(code));
}
QKeySequence Tool::ShortcutKeys() const { TOOL_REC; return t.keys; }
void Tool::setShortcutKeys(const QKeySequence &keys) {
    TOOL_REC;
    if (t.keys == keys) return;
    t.keys = keys;
    dd.applyShortcutAction(t);
    // Menu texts contain the keys, so they have to be written again.
    dd.forEntries(t, [&](EntryRec &e) { e.action->setText(dd.entryText(e, t)); });
}
QString Tool::ToolTipText() const { TOOL_REC; return t.tooltip; }
void Tool::setToolTipText(const QString &text) {
    TOOL_REC;
    t.tooltip = text;
    dd.forEntries(t, [&](EntryRec &e) {
        e.action->setToolTip(text.isEmpty() ? QString(e.caption).remove(QLatin1Char('&')) : text);
    });
    // Toolbar entries without a picture show the tooltip as their text.
    dd.refreshTexts(t);
    dd.syncCombos(t);
}
QVariant Tool::Tag() const { TOOL_REC; return t.tag; }
void Tool::setTag(const QVariant &tag) { TOOL_REC; t.tag = tag; }
QIcon Tool::Picture() const { TOOL_REC; return t.icon; }
void Tool::setPicture(const QIcon &icon) {
    TOOL_REC;
    t.icon = icon;
    const QIcon shown = dd.iconOf(t);
    dd.forEntries(t, [&](EntryRec &e) { e.action->setIcon(shown); });
    dd.refreshTexts(t);
}
QIcon Tool::CheckedPicture() const { TOOL_REC; return t.checkedIcon; }
void Tool::setCheckedPicture(const QIcon &icon) {
    TOOL_REC;
    t.checkedIcon = icon;
    const QIcon shown = dd.iconOf(t);
    dd.forEntries(t, [&](EntryRec &e) { e.action->setIcon(shown); });
}
QString Tool::Group() const { TOOL_REC; return t.group; }
// Takes effect at the next check or click; checked states are not adjusted here.
void Tool::setGroup(const QString &group) { TOOL_REC; t.group = group; }
ToolBand Tool::Menu() const {
    TOOL_REC;
    if (t.kind != ToolKind::Menu) fail(QvError::InvalidProcedureCall, QStringLiteral("The tool %1 is no menu").arg(t.key));
    return ToolBand(mOwner, t.menuBand);
}
QList<ToolEntry> Tool::Entries() const {
    TOOL_REC;
    QList<ToolEntry> list;
    for (quint64 eid : t.entries) {
        const EntryRec *e = dd.entry(eid);
        const BandRec *b = e ? dd.band(e->band) : nullptr;
        if (!b) continue;
        // Item counts from 1, so the place found in the band is raised by one.
        const auto at = std::find(b->entries.begin(), b->entries.end(), eid);
        list << ToolBand(mOwner, b->id).Item(int(at - b->entries.begin()) + 1);
    }
    return list;
}
bool Tool::ShortcutLive() const {
    TOOL_REC;
    return t.shortcutAction && t.shortcutAction->isEnabled() && !t.keys.isEmpty();
}
ToolCombo Tool::ComboBox() const {
    TOOL_REC;
    if (t.kind != ToolKind::Combo) fail(QvError::InvalidProcedureCall, QStringLiteral("The tool %1 is no combo box").arg(t.key));
    return ToolCombo(mOwner, t.id);
}

// ---- ToolCombo ---------------------------------------------------------------

QString ToolCombo::Text() const { TOOL_REC; return t.text; }
void ToolCombo::setText(const QString &text) {
    TOOL_REC;
    // The match is exact and heeds case. Without one the index is -1 and the text is kept all the
    // same.
    t.listIndex = int(t.items.indexOf(text));
    t.text = text;
    dd.syncCombos(t);
}
int ToolCombo::ListIndex() const { TOOL_REC; return t.listIndex; }
void ToolCombo::setListIndex(int index) {
    TOOL_REC;
    if (index < -1 || index >= t.items.size()) fail(ErrInvalidValue, QStringLiteral("Invalid list index %1").arg(index));
    t.listIndex = index;
    t.text = index >= 0 ? t.items.at(index) : QString();
    dd.syncCombos(t);
}
int ToolCombo::ListCount() const { TOOL_REC; return int(t.items.size()); }
QString ToolCombo::List(int index) const {
    TOOL_REC;
    if (index < 0 || index >= t.items.size()) fail(QvError::SubscriptOutOfRange, QStringLiteral("Invalid list index %1").arg(index));
    return t.items.at(index);
}
void ToolCombo::AddItem(const QString &text, int index) {
    TOOL_REC;
    if (index < 0 || index > t.items.size()) index = int(t.items.size());
    t.items.insert(index, text);
    // Keeps the same item chosen: with "B" chosen at 1 in "A", "B", an insertion at 0 moves the
    // index to 2.
    if (t.listIndex >= index) ++t.listIndex;
    dd.syncCombos(t);
}
void ToolCombo::RemoveItem(int index) {
    TOOL_REC;
    if (index < 0 || index >= t.items.size()) fail(QvError::SubscriptOutOfRange, QStringLiteral("Invalid list index %1").arg(index));
    t.items.removeAt(index);
    // Removing the chosen item clears the choice and its text. Removing an earlier one shifts the
    // index: 2 becomes 1 after item 0 is removed.
    if (t.listIndex == index) {
        t.listIndex = -1;
        t.text.clear();
    } else if (t.listIndex > index) {
        --t.listIndex;
    }
    dd.syncCombos(t);
}
void ToolCombo::setItems(const QStringList &items) {
    TOOL_REC;
    t.items = items;
    // The choice is dropped even if the new list contains the old text.
    t.listIndex = -1;
    t.text.clear();
    dd.syncCombos(t);
}
void ToolCombo::Clear() {
    TOOL_REC;
    t.items.clear();
    t.listIndex = -1;
    t.text.clear();
    dd.syncCombos(t);
}
QStringList ToolCombo::Items() const { TOOL_REC; return t.items; }

#undef TOOL_REC

// ---- ToolEntry ---------------------------------------------------------------

#define ENTRY_REC                                                                          \
    ToolbarControl::Data &dd = ToolbarControl::Data::of(mOwner);                           \
    EntryRec &e = dd.entryOrFail(mId)

QString ToolEntry::Key() const {
    ENTRY_REC;
    ToolRec *t = dd.tool(e.tool);
    return t ? t->key : QStringLiteral("separator");
}
QString ToolEntry::Caption() const { ENTRY_REC; return e.caption; }
// Changes this entry alone; the tool's caption and its other entries stay, until Tool::setName
// overrides them.
void ToolEntry::setCaption(const QString &caption) {
    ENTRY_REC;
    e.caption = caption;
    if (ToolRec *t = dd.tool(e.tool); t && e.action) {
        e.action->setText(dd.entryText(e, *t));
        // The caption serves as tooltip only while the tool has none: "&Open" gives "Open".
        if (t->tooltip.isEmpty()) e.action->setToolTip(QString(caption).remove(QLatin1Char('&')));
    }
}
bool ToolEntry::IsSeparator() const { ENTRY_REC; return e.tool == 0; }
Tool ToolEntry::tool() const {
    ENTRY_REC;
    return e.tool ? Tool(mOwner, e.tool) : Tool();
}
int ToolEntry::Index() const {
    ENTRY_REC;
    const BandRec &b = dd.bandOrFail(e.band);
    auto it = std::find(b.entries.begin(), b.entries.end(), e.id);
    return int(it - b.entries.begin()) + 1;
}

ToolBand ToolEntry::Band() const {
    ENTRY_REC;
    const BandRec &b = dd.bandOrFail(e.band);
    // Menus are not listed by name, so the band of a menu is reached through its tool.
    if (b.menuTool) return Tool(mOwner, b.menuTool).Menu();
    return mOwner->Toolbars(b.name);
}

#undef ENTRY_REC

// ---- ToolBand ----------------------------------------------------------------

#define BAND_REC                                                                           \
    ToolbarControl::Data &dd = ToolbarControl::Data::of(mOwner);                           \
    BandRec &b = dd.bandOrFail(mId)

QString ToolBand::Name() const { BAND_REC; return b.name; }
int ToolBand::Count() const { BAND_REC; return int(b.entries.size()); }
ToolEntry ToolBand::Item(int index) const {
    BAND_REC;
    if (index < 1 || index > int(b.entries.size()))
        fail(QvError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return ToolEntry(mOwner, b.entries[index - 1]);
}
ToolEntry ToolBand::Tools(const QString &key) const {
    BAND_REC;
    const int i = dd.findEntry(b, key);
    if (i < 0) fail(QvError::InvalidProcedureCall, QStringLiteral("%1 has no entry %2").arg(b.name, key));
    return ToolEntry(mOwner, b.entries[i]);
}
bool ToolBand::Exists(const QString &key) const {
    BAND_REC;
    return dd.findEntry(b, key) >= 0;
}
// The same tool may be added several times; each call makes an entry of its own.
ToolEntry ToolBand::Add(const QString &key, int position) {
    BAND_REC;
    ToolRec &t = dd.toolByKeyOrFail(key);
    return ToolEntry(mOwner, dd.insertEntry(b, t.id, position).id);
}
ToolEntry ToolBand::AddSeparator(int position) {
    BAND_REC;
    return ToolEntry(mOwner, dd.insertEntry(b, 0, position).id);
}
// Takes out the first matching entry only; the tool itself remains and can be added again.
void ToolBand::Remove(const QString &key) {
    BAND_REC;
    const int i = dd.findEntry(b, key);
    if (i < 0) fail(QvError::InvalidProcedureCall, QStringLiteral("%1 has no entry %2").arg(b.name, key));
    dd.removeEntry(b.entries[i]);
}
void ToolBand::Remove(int index) {
    BAND_REC;
    if (index < 1 || index > int(b.entries.size()))
        fail(QvError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    dd.removeEntry(b.entries[index - 1]);
}
void ToolBand::Clear() {
    BAND_REC;
    // A copy, as removeEntry shortens the band's list during the loop.
    const std::vector<quint64> all = b.entries;
    for (quint64 id : all) dd.removeEntry(id);
}
QStringList ToolBand::Keys() const {
    BAND_REC;
    QStringList keys;
    for (quint64 id : b.entries) {
        const EntryRec *e = dd.entry(id);
        const ToolRec *t = e ? dd.tool(e->tool) : nullptr;
        keys << (t ? t->key : QStringLiteral("separator"));
    }
    return keys;
}
QWidget *ToolBand::widget() const { BAND_REC; return b.widget; }
bool ToolBand::IsMenuBar() const { BAND_REC; return b.kind == BandKind::MenuBar; }
bool ToolBand::IsButtonBar() const { BAND_REC; return b.kind == BandKind::ToolBar; }
Tool ToolBand::MenuTool() const {
    BAND_REC;
    // A bar has no menu tool and gives an empty handle.
    const ToolRec *t = b.menuTool ? dd.tool(b.menuTool) : nullptr;
    return t ? mOwner->Tools(t->key) : Tool();
}

#undef BAND_REC
