// The process-wide registry of session collections. A session reports to its
// collection through a bare address that holds no reference; before it uses
// that address it asks here whether a live collection is registered under it.
#pragma once
#include <QtGlobal>
#include <vector>

namespace MValidatePointer {

// Registers an address. Result: its position when it was already registered, else -1.
int AddPointer(quintptr address);
// Position (0 or more) of a registered address, else -1.
int IsValidPointer(quintptr address);
// The search behind both: a binary search over the ascending array, inserting
// the address in order when add is true and it is missing.
int FindOrAddPointer(quintptr address, bool add);
// Withdraws an address when its collection ends, so that a session outliving
// its collection finds nothing there. Result: the position it had, else -1.
int RemovePointer(quintptr address);

// The registered addresses in ascending order (for checks).
const std::vector<quintptr> &Pointers();
// Forgets everything, as at process start (tests only).
void ResetForTests();

} // namespace MValidatePointer
