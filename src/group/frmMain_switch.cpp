// The switch to the combined participant that the combine commands make
// before they write the combined participant's judgments.
#include "mainwindow/frmMain.h"

#include "group/Participants.h"
#include "platform/db/Connection.h"

bool frmMain::subSaveAndSwitchToCombined() {
    if (mAdoCn && mAdoCn->isOpen()) Participants::touchCombinedParticipant(*this);
    mIE = true;
    mNotSaved = true;
    subFileSave();
    if (mNotSaved) {
        // The save said what failed; switching would drop the unsaved rows.
        mIE = false;
        return false;
    }
    // The combined participant is shown from here on: its rows, the session's
    // participant and the window's caption follow.
    mJdgChanged = true;
    mAltValuesChanged = true;
    mIE = false;
    QVariant combined = 1.0;
    subChangePerson(combined);
    setAppCaption();
    mPeopleUpdated = true;
    return true;
}
