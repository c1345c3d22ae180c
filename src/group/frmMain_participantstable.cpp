// The main window's side of the participants table: the participants window
// and the table on the participants tab.
#include "mainwindow/frmMain.h"

#include "common/Guards.h"
#include "group/ParticipantsView.h"
#include "platform/prompt.h"

#include <QBoxLayout>
#include <QStackedWidget>

void frmMain::mnuGoPeople_Click() {
    // A new window each time; the earlier one, if any, is let go.
    if (mFrmPeople) mFrmPeople->deleteLater();
    mFrmPeople = new frmPeople(*this, this);
    mFrmPeople->loadWindow();
    Prompt::ExecDialog(*mFrmPeople, QStringLiteral("frmPeople"));
    if (mFrmPeople) mFrmPeople->unloadWindow();
}

frmPeople *frmMain::QvcPeopleTableLoad() {
    if (!mFrmPeople) {
        mFrmPeople = new frmPeople(*this, this);
        mFrmPeople->loadWindow();
    }
    return mFrmPeople;
}

frmPeople *frmMain::QvcPeopleTableShow() {
    frmPeople *w = QvcPeopleTableLoad();
    w->show();
    return w;
}

void frmMain::QvcPeopleTableUnload() {
    if (!mFrmPeople) return;
    mFrmPeople->hide();
    mFrmPeople->unloadWindow();
}

void frmMain::subShowParticipantsTab() {
    if (!TabPages || TabPages->count() < 12) return;
    if (!mPeopleTab) {
        QWidget *page = TabPages->widget(11);
        mPeopleTab = new ParticipantsView(*this, page);
        auto *l = qobject_cast<QBoxLayout *>(page->layout());
        if (!l) l = new QVBoxLayout(page);
        l->addWidget(mPeopleTab, 1);
        // The tab has no window to close; Close leaves for the model view.
        connect(mPeopleTab, &ParticipantsView::closeRequested, this, [this] { mnuGoModelView_Click(); });
    }
    mPeopleTab->mPIDWhenOpened = mPID;
    Guards::Quietly("subShowParticipantsTab", [this] { mPeopleTab->showTable(); });
}
