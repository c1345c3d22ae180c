// The toolbar and menu control of a window: every menu entry and toolbar
// button is a tool with a string key ("ID_..."). A tool keeps one set of
// states (shown, enabled, checked, shortcut, picture, tooltip, tag) that holds
// wherever the tool is placed; a caption is held per entry, so one tool may
// read differently in two menus. Bands are the places: the menu bar, button
// bars and the menus of menu tools.
//
// Shortcuts: a tool's keyboard shortcut is live only while the user can reach
// the tool: shown and enabled, with an entry on a shown menu bar or button bar,
// or in a menu whose menu tool is reachable so (a chain of shown, enabled menus
// up to a shown bar). A tool that stands nowhere, or only in menus that are
// hidden or opened as pop-ups, answers no key.
//
// A button-bar entry of a tool without a picture shows the tool's tooltip as
// its text, so a missing picture leaves a readable button.
//
// Clicks: the control reports a click through one signal, ToolClick(key), and
// only for what the user did through a widget: a menu entry or toolbar button
// chosen with mouse or keyboard, a tool's keyboard shortcut, or a menu that the
// user opens (its heading reports a click with the menu's key, so the window can
// prepare the entries). Entry actions are private to the control and nothing in
// it calls QAction::trigger; setting a state, caption or combo text from code,
// checking a tool of an option group and opening a popup menu from code
// (PopupMenu) raise no click. A state button that the user clicks has its new
// state applied (and its group cleared) before the click is reported.
#pragma once
#include "platform/PartHandle.h"

#include <QIcon>
#include <QKeySequence>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QMenuBar;
class QToolBar;
class QWidget;
class ToolbarControl;
class ToolBand;
class ToolEntry;

enum class ToolKind { Button, StateButton, Menu, Combo };

// The combo box of a combo tool (the same list in every place the tool stands).
class ToolCombo : public PartHandle<ToolCombo, ToolbarControl> {
public:
    ToolCombo() = default;
    QString Text() const;
    void setText(const QString &text);   // selects the matching item, else shows the text alone
    int ListIndex() const;               // 0-based, -1 for none
    void setListIndex(int index);
    int ListCount() const;
    QString List(int index) const;       // 0-based
    void AddItem(const QString &text, int index = -1);   // -1 appends
    // The whole list at once, nothing selected: one refill of the box however long the list.
    void setItems(const QStringList &items);
    void RemoveItem(int index);
    void Clear();
    QStringList Items() const;

private:
    friend class Tool;
    ToolCombo(ToolbarControl *control, quint64 id) : PartHandle(control, id) {}
};

// A handle on one tool: the control and the tool's id. It stays usable while
// the tool exists; after RemoveTool every use throws QvError.
class Tool : public PartHandle<Tool, ToolbarControl> {
public:
    Tool() = default;
    bool Exists() const;

    QString Key() const;
    ToolKind Kind() const;
    // The tool's caption; setting it also sets the caption of every entry of the tool.
    QString Name() const;
    void setName(const QString &caption);
    QString Caption() const { return Name(); }
    void setCaption(const QString &caption) { setName(caption); }
    bool Visible() const;
    void setVisible(bool on);
    bool Enabled() const;
    void setEnabled(bool on);
    int State() const;                    // 1 checked, 0 not
    void setState(int state);             // checking a tool of an option group clears the others
    int Shortcut() const;                 // 0 none, 1 to 26 Ctrl+A to Ctrl+Z, -1 another key sequence
    void setShortcut(int code);
    QKeySequence ShortcutKeys() const;
    void setShortcutKeys(const QKeySequence &keys);
    QString ToolTipText() const;
    void setToolTipText(const QString &text);
    QVariant Tag() const;
    void setTag(const QVariant &tag);
    QIcon Picture() const;
    void setPicture(const QIcon &icon);
    QIcon CheckedPicture() const;         // the picture a checked state button shows
    void setCheckedPicture(const QIcon &icon);
    QString Group() const;                // option group; names compare exactly
    void setGroup(const QString &group);
    ToolBand Menu() const;                // the entries of a menu tool
    QList<ToolEntry> Entries() const;     // every place the tool stands, in the order they were made
    bool ShortcutLive() const;            // its shortcut answers the key now (see above)
    ToolCombo ComboBox() const;           // the list of a combo tool

private:
    friend class ToolbarControl;
    friend class ToolEntry;
    Tool(ToolbarControl *control, quint64 id) : PartHandle(control, id) {}
};

// One entry of a band: a tool with its own caption, or a separator.
class ToolEntry : public PartHandle<ToolEntry, ToolbarControl> {
public:
    ToolEntry() = default;
    QString Key() const;                  // "separator" for a separator
    QString Caption() const;
    void setCaption(const QString &caption);
    bool IsSeparator() const;
    Tool tool() const;                    // null for a separator
    int Index() const;                    // 1-based position in its band
    ToolBand Band() const;                // the bar or menu that holds the entry

private:
    friend class ToolBand;
    friend class ToolbarControl;
    ToolEntry(ToolbarControl *control, quint64 id) : PartHandle(control, id) {}
};

// A menu bar, a button bar or the menu of a menu tool, with its ordered entries.
class ToolBand : public PartHandle<ToolBand, ToolbarControl> {
public:
    ToolBand() = default;
    QString Name() const;
    int Count() const;
    ToolEntry Item(int index) const;                   // 1-based
    ToolEntry Tools(const QString &key) const;         // the entry of that tool; throws when absent
    bool Exists(const QString &key) const;
    // Places a tool at a 1-based position (0, or past the end, appends).
    ToolEntry Add(const QString &key, int position = 0);
    ToolEntry AddSeparator(int position = 0);
    // Takes an entry out; throws QvError when the band has no entry of that key.
    void Remove(const QString &key);
    void Remove(int index);
    void Clear();
    QStringList Keys() const;
    QWidget *widget() const;
    bool IsMenuBar() const;
    bool IsButtonBar() const;
    Tool MenuTool() const;                             // the menu tool of a menu; null for a bar

private:
    friend class ToolbarControl;
    friend class Tool;
    ToolBand(ToolbarControl *control, quint64 id) : PartHandle(control, id) {}
};

class ToolbarControl : public QObject {
    Q_OBJECT
public:
    // host: the window whose keyboard shortcuts the tools answer and that owns the bands.
    explicit ToolbarControl(QWidget *host);
    ~ToolbarControl() override;

    // ---- tools ---------------------------------------------------------------
    // Adds a tool; a present key (compared without regard to case) raises error 457.
    Tool AddTool(const QString &key, const QString &caption, ToolKind kind = ToolKind::Button);
    // The tool by key, without regard to case; an unknown key raises QvError.
    Tool Tools(const QString &key) const;
    bool ToolExists(const QString &key) const;
    // While the user's click on a state button is being reported (inside a
    // ToolClick handler): puts back the checked states that the click changed,
    // the button's and its option group's, as for a command that did nothing.
    // False, and no change, when no click of that key is being reported.
    bool UndoClickState(const QString &key);
    // Removes the tool and all its entries; handles on it become stale.
    void RemoveTool(const QString &key);
    int ToolCount() const;
    QStringList ToolKeys() const;          // in the order of definition

    // ---- bands ---------------------------------------------------------------
    ToolBand AddMenuBar(const QString &name);
    ToolBand AddToolBar(const QString &name);
    ToolBand Toolbars(const QString &name) const;   // by name, without regard to case
    QMenuBar *menuBar(const QString &name) const;
    QToolBar *toolBar(const QString &name) const;

    // Opens a menu tool as a pop-up menu at a point of the screen (the pointer by
    // default), also while the tool is hidden or disabled, and returns when it
    // closes; the entry the user picks is reported as a click meanwhile. Opening
    // it raises no click for the menu itself. Throws QvError when the tool is no
    // menu or the host window is disabled.
    void PopupMenu(const QString &key, const QPoint &globalPos);
    void PopupMenu(const QString &key);

    // ---- display -------------------------------------------------------------
    // The update switch of the window's commands: a flag that the window turns on
    // and off around its commands and reads in its resize handling. Qt paints the
    // bands lazily, so the switch holds no painting back.
    bool Redraw() const { return mRedraw; }
    void setRedraw(bool on);
    // Groups many tool changes into one repaint; nests.
    void BeginUpdate();
    void EndUpdate();
    // The whole control: every band.
    bool Enabled() const { return mEnabled; }
    void setEnabled(bool on);

    static QKeySequence shortcutKeys(int code);   // 1..26 -> Ctrl+A..Ctrl+Z

signals:
    void ToolClick(const QString &key);
    void ComboDropDown(const QString &key);
    void ComboCloseUp(const QString &key);
    // Mouse press and release on a band: button 1 left, 2 right, 4 middle; shift 1
    // Shift, 2 Ctrl, 4 Alt; x and y in pixels of the band widget.
    void MouseDown(int button, int shift, int x, int y);
    void MouseUp(int button, int shift, int x, int y);
    void RedrawChanged(bool on);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class Tool;
    friend class ToolEntry;
    friend class ToolBand;
    friend class ToolCombo;
    struct Data;
    std::unique_ptr<Data> d;
    bool mRedraw = false;
    bool mEnabled = true;
};
