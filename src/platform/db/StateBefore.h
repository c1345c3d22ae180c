// The state before a command, kept from a file that holds it already.
#pragma once
#include <QString>

namespace db {

class Connection;

// Inside an open command unit (CommandUnit, Connection.h), before its first
// write into the working copy of cn: the file at same, a copy of the
// working copy's bytes just taken and never written (a revert point), is
// kept as the state before the command by a second name beside the copy,
// in place of a copy of its bytes at the first write. False where it cannot
// be (no unit, that state kept already, the copy written since, another
// file system); the first write then keeps it as before.
bool keepStateBeforeFrom(Connection &cn, const QString &same);

} // namespace db
