// The pictures of the tools of the main window and of the group pairwise,
// group ratings and questionnaire windows. Each window's load hands its
// toolbar control here once; the control's object name ("tlbMain", "tlbPI",
// "tlbRI", "tlbQ", compared exactly) picks the table of tool key to picture
// key, and a second table turns picture keys into icons of the icon theme.
// The icons come from the system's Breeze theme, through the program's own
// theme "quorvane" in share/icons, which holds the few pictures that have no
// freedesktop name and inherits the rest.
#pragma once
#include <QIcon>
#include <QString>
#include <QStringList>

class ToolbarControl;

namespace ToolPictures {

// Gives the listed tools of the control their pictures. A group window's
// picture buttons that its table leaves out take the main window's pictures.
// A control of any other name gets none. A row whose tool or icon is missing
// is logged once and skipped.
void subSetToolbarIcons(ToolbarControl &bar);

// Points Qt at the program's icon theme (once; later calls do nothing).
void useIconTheme();

// The picture that the main window's tool of that key shows (keys compared
// without regard to case): from its table, or the one the layout keeps for
// the tool; null when it has none or the icon is missing.
QIcon mainPicture(const QString &toolKey);

// Every icon name that the picture tables use.
QStringList iconNames();

} // namespace ToolPictures
