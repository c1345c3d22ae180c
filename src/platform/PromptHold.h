// While a question is put, the windows it belongs to refuse to close (the
// title bar's close box, a close by the program): the window the question's
// parent is in, and the windows that own that one. A window closed under its
// own question would be gone, or half closed, when the answer comes back to
// the check that asked it. A dialog of our own (Prompt::ExecDialog) may close
// itself; its owners may not. The hold is made by the widget library
// (prompt_dialogs.cpp, installed as it loads); Prompt::put holds it for as
// long as the question is open, whoever answers it.
#pragma once
#include <functional>
#include <memory>

class QWidget;

namespace Prompt {

using CloseHold = std::function<std::shared_ptr<void>(QWidget *parent, bool parentsWindowToo)>;
void setCloseHold(CloseHold hold);

} // namespace Prompt
