#include "automation/MValidatePointer.h"

namespace MValidatePointer {
namespace {

struct Registry {
    bool initialised = false;     // false until the first address is registered
    std::vector<quintptr> items;  // ascending, no duplicates
};

Registry &reg() {
    static Registry r;
    return r;
}

} // namespace

int FindOrAddPointer(quintptr address, bool add) {
    Registry &r = reg();
    if (!r.initialised) {
        if (!add) return -1;
        r.initialised = true;
        r.items.assign(1, address);
        return -1;
    }
    auto &a = r.items;
    long lo = 0;
    long hi = long(a.size()) - 1;
    long mid = 0;
    while (lo <= hi) {
        mid = lo + (hi - lo) / 2;
        if (a[size_t(mid)] == address) return int(mid);
        if (a[size_t(mid)] > address)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    if (!add) return -1;
    // Insert at the last position probed when its element is greater, else
    // just after it; never beyond the new last index.
    long pos = a.empty() ? 0 : (a[size_t(mid)] > address ? mid : mid + 1);
    if (pos > long(a.size())) pos = long(a.size());
    a.insert(a.begin() + pos, address);
    return -1;
}

int AddPointer(quintptr address) { return FindOrAddPointer(address, true); }

int IsValidPointer(quintptr address) { return FindOrAddPointer(address, false); }

int RemovePointer(quintptr address) {
    int pos = FindOrAddPointer(address, false);
    if (pos >= 0) reg().items.erase(reg().items.begin() + pos);
    return pos;
}

const std::vector<quintptr> &Pointers() { return reg().items; }

void ResetForTests() {
    reg().initialised = false;
    reg().items.clear();
}

} // namespace MValidatePointer
