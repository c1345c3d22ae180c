// The switch to the combined participant that the combine commands make
// before they write the combined participant's judgments.
#include "mainwindow/frmMain.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"

#include <QDateTime>

bool frmMain::subSaveAndSwitchToCombined() {
    if (mAdoCn && mAdoCn->isOpen()) {
        const QString now = QDateTime::currentDateTime().toString(Qt::ISODate);
        const int rows = mAdoCn->Scalar(QStringLiteral("SELECT COUNT(*) FROM People WHERE PID = 1")).toInt();
        if (rows == 0)
            mAdoCn->Execute(QStringLiteral("INSERT INTO People (PID, PersonName, Combined, Participating, LastChanged) "
                                           "VALUES (1, 'Combined', -1, -1, ?)"),
                            {now});
        else
            mAdoCn->Execute(QStringLiteral("UPDATE People SET LastChanged = ? WHERE PID = 1"), {now});
    }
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
    return true;
}
