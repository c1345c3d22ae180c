// The layout of the main window's toolbar control as data: every tool with
// its caption, kind, tooltip, first checked state, option group, shortcut
// and category, and the entries of the menu bar "Menu", the button bar
// "Standard" and every menu, in order. build() makes tlbMain from it; the
// program then only sets tool states, moves a few entries and opens menus as
// pop-ups. Keys and captions are spelt as the layout has always spelt them,
// misspellings included ("ID_EditIsertSibling", "ID_EditAlterntive").
#pragma once
#include "platform/toolbars/ToolbarControl.h"

#include <QString>
#include <initializer_list>
#include <span>

namespace ToolLayout {

inline constexpr char kMenuBar[] = "Menu";
inline constexpr char kStandard[] = "Standard";
inline constexpr char kSeparator[] = "separator";

struct ToolDef {
    const char *key;
    const char *caption;        // "&" marks the access key; a picture button's is internal
    const char *category;       // groups the tools in lists of commands; the program never reads it
    ToolKind kind = ToolKind::Button;
    const char *tooltip = nullptr;
    int shortcut = 0;           // 0 none, 1 to 26 Ctrl+A to Ctrl+Z
    bool checked = false;       // a state button's first state
    const char *group = nullptr; // option group; names compare exactly
};

// One entry of a band: a tool, or kSeparator. caption: where the entry reads
// otherwise than its tool.
struct EntryDef {
    const char *key;
    const char *caption = nullptr;
};

// The menu bar, the button bar or a menu (named by its menu tool's key).
struct BandDef {
    const char *name;
    std::initializer_list<EntryDef> entries;
};

std::span<const ToolDef> tools();
std::span<const BandDef> bands();        // "Menu", "Standard", then the menus
// The tool of a key, compared exactly, letter for letter; null when none.
const ToolDef *find(const QString &key);
// Builds every tool and band of the layout into an empty control: addTools,
// then placeEntries. A caller that gives the tools pictures does it in
// between, while no widget shows them yet.
void build(ToolbarControl &bar);
void addTools(ToolbarControl &bar);
void placeEntries(ToolbarControl &bar);

} // namespace ToolLayout
