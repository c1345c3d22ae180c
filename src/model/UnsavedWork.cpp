/*
 * Two in-memory flags are tested first, and the connection is asked about unpublished writes only
 * when both are clear.
 */
#include "model/UnsavedWork.h"

#include "common/Guards.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"

namespace UnsavedWork {

bool any(const ModelContext &m) {
    // Without a file name, even set edit flags don't count.
    if (m.mAppFilename.isEmpty()) return false;
    return m.mEditsNotInWorkingCopy || m.mUserMadeChanges || unpublished(m);
}

bool unpublished(const ModelContext &m) {
    bool writes = false;
    // A null or closed connection leaves the answer false.
    Guards::Quietly("UnsavedWork::unpublished", [&] { writes = m.mAdoCn && m.mAdoCn->isOpen() && m.mAdoCn->hasUnpublishedWrites(); });
    return writes;
}

} // namespace UnsavedWork
