// Opening a model: the window's half of the load, its stages in order (the
// connection, the layout check, the login, the completion) and the window's
// blank reset. The model's half, which reads the tables into the collections
// and resets the context, is ModelLoad.cpp.
//
// The load reads the model whole or not at all: any stage that cannot take
// its table ends the load, the window goes back to the blank state with no
// half-filled collections, the wait cover comes down, the load flags are
// cleared and the user is told why. The load writes to the model only where
// it must: a participant who registers at the login (with the rows copied
// for him).
#include "documents/DocumentCommands.h"
#include "mainwindow/frmMain.h"
#include "assessment/PairwiseView.h"
#include "mainwindow/file/LoginPrompt.h"
#include "mainwindow/file/SavedState.h"
#include "model/ModelChanges.h"
#include "model/ops/LoginWrites.h"
#include "model/Login.h"
#include "model/ModelLoad.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"

#include "common/Conversions.h"
#include "common/clsMousePointer.h"
#include "common/Guards.h"
#include "common/ShortList.h"
#include "engine/EngineSupport.h"
#include "group/Participants.h"
#include "common/PasswordRetries.h"
#include "common/Globals.h"
#include "common/ProcessState.h"
#include "model/LoadRead.h"
#include "hierarchy/LoadTreeControl.h"
#include "model/upgrade/modTranslateDBversion.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/prompt.h"
#include "platform/progress/ProgressWindow.h"
#include "model/People.h"
#include "group/GroupCommands.h"
#include "mainwindow/AltsList.h"
#include "sensitivity/SensitivityCommands.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <optional>
#include <QFileInfo>
#include <QLabel>
#include <algorithm>
#include <memory>
#include <QWidget>

using namespace LoadRead;
using namespace ModelLoad;

namespace {

const QString kLayoutVersion = QStringLiteral("3.01");
const QChar kEscape = QChar(27);

// What the login hands to the completion of the load.
struct LoginResult {
    float P = -1;                       // 0 facilitator, 1 combined, 2.. participant, -1 none
    bool nameLeftEmpty = false;
    bool facilitatorPasswordConfirmed = false;
    bool copyDataAndRatings = false;
    bool registered = false;            // a new participant's row was added
};

// How a stage ends the load.
enum class End {
    Go,          // go on with the next stage
    Blank,       // ended without reading the model (the user was told, or chose it)
};

void pumpEvents(frmMain &w) { Guards::DoEvents(w.model().mCallFromDoEvents); }

void coverDown(frmMain &w) {
    if (w.pCover && !w.pCover->isHidden()) w.pCoverOn(false);
}

// The check of the file's pages runs while the model is read. Before the
// open first writes to the file its finding is awaited: a damaged file is
// said once, as the damage, and nothing of it is changed.
bool saidDamage(ModelContext &w) {
    if (!w.mAdoCn || !w.mAdoCn->isOpen()) return false;
    const QString damage = w.mAdoCn->pageCheckFinding();
    if (damage.isEmpty()) return false;
    logRefusal(w, damage);
    // Over the window that shows the model (none without one).
    Prompt::MsgBox(damage, Prompt::vbOKOnly, QString(), dynamic_cast<QWidget *>(&w));
    return true;
}

void requireIntactPages(ModelContext &w) {
    if (saidDamage(w)) throw LoadAbandoned{};
}

// ---- participants and the login ---------------------------------------------------

// The People rows the login chooses from; the first is the facilitator's.
// The login compares participant numbers as singles.
QList<Person> loginPeople(ModelContext &w) {
    QList<Person> rows;
    readTable(QStringLiteral("People"), [&] {
        rows = People::readPeople(*w.mAdoCn);
        if (rows.isEmpty())
            throw QvError(QvError::Generic, QStringLiteral("the model has no facilitator."));
        w.mFacilitatorName = rows.first().PersonName;
        w.mFacilitatorPassword = rows.first().Password;
    });
    return rows;
}

// Wrong passwords of one user of this model are counted under this key
// across openings.
QString loginWaitKey(const frmMain &w, const QString &user) {
    const QString path = w.model().mAdoCn && w.model().mAdoCn->isOpen() ? w.model().mAdoCn->filePath() : w.model().mLocation + w.model().mModelName;
    return Participants::passwordWaitKey(path, user);
}

// An input box of the login; returns the escape character when cancelled.
// The name prompt, with what the name may be.
const QString kEnterName = QStringLiteral("Enter name ....\n\n"
                                          "The facilitator enters his or her name or 0, or leaves the box empty; a "
                                          "participant enters his or her name as the model lists it, or participant "
                                          "number. Cancel leaves the model closed.");

QString loginInput(frmMain &w, const QString &prompt, const QString &title, bool masked) {
    bool cancelled = false;
    QString s = Prompt::InputBox(prompt, title, QString(), &cancelled, &w, masked);
    if (cancelled) return QString(kEscape);
    if (masked && s.size() > 25) s.truncate(25);
    return s;
}

bool registrationPasswordMatches(const QString &entry, const QString &stored) {
    if (Globals::fcnIsPasswordHash(stored)) return Globals::fcnPasswordMatches(entry, stored);
    // Older models hold the registration password in clear text.
    return !stored.isEmpty() && entry.compare(stored, Qt::CaseInsensitive) == 0;
}

// The login: who opens the model. Returns Blank when the load ends here.
End runLogin(frmMain &w, LoginResult &out) {
    const QList<Person> people = loginPeople(w.model());
    float highestPID = 0;
    for (const auto &r : people) highestPID = std::max(highestPID, float(r.PID));

    if (w.model().mRevertTo != 0) {
        out.P = (w.model().mFacilitator && w.model().mNextPersonID != 1 && w.model().mRevertTo > 0) ? w.model().mPID : 0;
        return End::Go;
    }
    if (w.model().mCreatingNewDB) {
        out.P = 0;
        w.model().mPID = 0;
        return End::Go;
    }

    const bool trusted = isTrustedHost(w.model());
    const bool visible = !w.model().mbInvisible;
    const bool special = w.model().mbInvisible || w.model().mWebForm;
    const QString pidText = QString::number(qint64(w.model().mPID));
    const bool noPasswordNoParticipants =
        w.model().mFacilitatorPassword.toString().isEmpty() && w.model().mNextPersonID == 1;

    QString name;
    float P = -1;
    bool nameAsked = false;
    for (;;) {
        nameAsked = false;
        if (noPasswordNoParticipants) {
            name = QStringLiteral("0");
        } else {
            // The name.
            name.clear();
            if (!(w.model().mOpenOption != 0 || w.model().mPID != 0 || w.model().mFacilitator || w.model().mbInvisible || w.model().mWebForm)) {
                name = loginInput(w, kEnterName, LoginPrompt::title(), false);
                nameAsked = true;
            } else if (trusted ? (visible && !w.model().mWebForm)
                               : (w.model().mPID < 1 && !w.model().mFacilitator && visible && !w.model().mWebForm)) {
                name = loginInput(w, kEnterName, QStringLiteral("Open model: ") + w.model().mAppFilename, false);
                nameAsked = true;
            } else {
                name = pidText;
            }
            w.model().mParticipantName = name;
            if (name == QString(kEscape)) {
                w.model().mAppFilename.clear();
                return End::Blank;
            }
            if (name.isEmpty()) {
                out.nameLeftEmpty = true;
                name = QStringLiteral("0");
            }
        }

        // Find the participant: by the whole name, or by a number that is the
        // whole name ("2abc" is a name, not participant 2).
        P = -1;
        const bool wholeNumber =
            !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        const double number = wholeNumber ? Val(name) : 0;
        const Person *match = nullptr;
        for (const auto &r : people) {
            const float pid = float(r.PID);
            if (r.PersonName.compare(name, Qt::CaseInsensitive) == 0 || (name == QLatin1String("0") && pid == 0) ||
                (number > 0 && number == double(pid))) {
                match = &r;
                break;
            }
        }
        if (match) {
            P = float(match->PID);
            if (P == 0) w.model().mFacilitator = true;
        }

        // The combined participant is the facilitator's view of the group: it
        // asks for the facilitator's password as the facilitator's row does.
        if ((P == 0 || P == 1) && !special) {
            // The facilitator's password.
            if (!w.model().mFacilitatorPassword.isNull()) {
                const QString stored = w.model().mFacilitatorPassword.toString();
                bool accepted = false;
                if (!w.model().mUserSuppliedPassword.isEmpty()) {
                    accepted = !stored.isEmpty() && Globals::fcnPasswordMatches(w.model().mUserSuppliedPassword, stored);
                } else {
                    QString entered;
                    const Participants::WaitKeyScope waits(loginWaitKey(w, QStringLiteral("0")));
                    accepted = Globals::fcnAskFacilitatorPassword(stored, entered, &w);
                    if (accepted && !stored.isEmpty()) w.model().mUserSuppliedPassword = entered;
                    out.facilitatorPasswordConfirmed = accepted;
                }
                if (!accepted) {
                    w.model().mAppFilename.clear();
                    return End::Blank;
                }
            }
            break;
        }

        if (P == -1) {
            // A damaged index of People can hide a participant the file holds:
            // the damage is said, not a name the model seems to lack.
            requireIntactPages(w.model());
            if (w.model().mOpenOption == 0) {
                // The user is told why the name was not taken before being asked again.
                const int a = Prompt::MsgBox(QStringLiteral("There is no participant \"%1\" in this model.\n\nTry Again?").arg(name),
                                             Prompt::vbYesNoCancel,
                                             QStringLiteral("Login to model"), &w);
                if (a == Prompt::vbYes && !noPasswordNoParticipants) continue;
                return End::Blank;
            }
            if (w.model().mOpenOption != 1 && w.model().mOpenOption != 2) {
                logRefusal(w.model(), QStringLiteral("There is no participant \"%1\" in this model.").arg(name));
                Prompt::MsgBox(QStringLiteral("There is no participant \"%1\" in this model.").arg(name),
                               Prompt::vbOKOnly, QString(), &w);
                return End::Blank;
            }
            // A new participant registers.
            if (w.model().mOpenOption == 2) {
                const bool registered = Participants::checkPasswordWithRetries(
                    [&](QString &entry) {
                        entry = loginInput(w, QStringLiteral("Enter Model Password"),
                                           QStringLiteral("Password for model ") + w.model().mAppFilename, true);
                        return !entry.isEmpty() && entry != QString(kEscape);
                    },
                    [&](const QString &entry) { return registrationPasswordMatches(entry, w.model().mNewUserPassword); }, nullptr,
                    loginWaitKey(w, QStringLiteral("(new participant)")));
                if (!registered) return End::Blank;
            }
            // The next free number, above every participant the model has.
            P = float(std::max<double>(w.model().mNextPersonID, double(highestPID) + 1));
            w.model().mNextPersonID = int(P) + 1;
            const QString password = Globals::fcnAskNewPassword(
                &w, QStringLiteral("Enter new user password for: ") + name, QStringLiteral("Password"));
            bool judgments = false, data = false;
            switch (w.model().mCopyToPartcipantOption) {
            case 1: judgments = true; break;
            case 2: data = true; break;
            case 3: judgments = data = true; break;
            case 4:
                judgments = Prompt::MsgBox(QStringLiteral("Copy Existing Judgments and Priorities in Decision Hierarchy?"),
                                           Prompt::vbYesNo, QStringLiteral("Copy existing judgments or make your own:"),
                                           &w) == Prompt::vbYes;
                data = Prompt::MsgBox(QStringLiteral("Copy Any Existing Data ?"), Prompt::vbYesNo,
                                      QStringLiteral("Copy any existing data:"), &w) == Prompt::vbYes;
                break;
            default: break;
            }
            requireIntactPages(w.model());
            readTable(QStringLiteral("People"), [&] {
                db::Transaction tr(*w.model().mAdoCn);
                LoginWrites::addParticipant(w.model(), int(P), name,
                                            password.isEmpty() ? QVariant(QString())
                                                               : QVariant(Globals::fcnScramblePassword(password, 10)));
                // The facilitator's judgments and data, as the participants window copies them.
                if (judgments || data) Participants::copyPersonRows(w.model(), 0, P, judgments, data);
                tr.commit();
            });
            w.model().mPID = P;
            out.registered = true;
            out.copyDataAndRatings = data;
            w.mMainToolbarSetTo.clear();
            break;
        }

        // An existing participant's password (the facilitator's too in a
        // hidden window, a web form or a close without saving).
        const QString password = match->Password.isNull() ? QString() : match->Password.toString();
        if (!password.isEmpty()) {
            bool invisible = false;
            const bool accepted = Participants::checkPasswordWithRetries(
                [&](QString &entry) {
                    entry = w.model().mUserSuppliedPassword;
                    if (entry.isEmpty()) {
                        if (w.model().mbInvisible) {
                            invisible = true;
                            return false;
                        }
                        if (!w.model().mWebForm) {
                            entry = loginInput(w, QStringLiteral("Enter Password"),
                                               QStringLiteral("Password for ") + match->PersonName, true);
                            w.model().mUserSuppliedPassword = entry == QString(kEscape) ? QString() : entry;
                        }
                    }
                    return !entry.isEmpty() && entry != QString(kEscape);
                },
                [&](const QString &entry) {
                    if (Globals::fcnPasswordMatches(entry, password)) return true;
                    w.model().mUserSuppliedPassword.clear();
                    return false;
                },
                nullptr, loginWaitKey(w, QString::number(double(float(match->PID)))));
            if (!accepted) {
                if (!invisible) w.model().mModelName.clear();
                w.model().mAppFilename.clear();
                return End::Blank;
            }
        }
        break;
    }

    w.model().mPID = P;
    if (out.nameLeftEmpty && P == 0 && w.model().mNextPersonID != 1 && w.model().mFacilitator) P = 1;
    if (out.nameLeftEmpty && nameAsked)
        Prompt::MsgBox(P == 1 ? QStringLiteral("No name was entered: the model opens for the facilitator, on the combined participant.")
                              : QStringLiteral("No name was entered: the model opens for the facilitator."),
                       Prompt::vbOKOnly | Prompt::vbInformation, QString(), &w);
    out.P = P;
    return End::Go;
}

// ---- completion --------------------------------------------------------------------------

void completeLoad(frmMain &w, LoginResult &login) {
    float P = login.P;
    if (isTrustedHost(w.model()) && w.model().mRevertTo == 0) {
        if (P == 0)
            w.model().mFacilitator = true;
        else if (!login.nameLeftEmpty)
            w.model().mFacilitator = false;
        else
            w.model().mFacilitator = P == 1 && (login.facilitatorPasswordConfirmed || w.model().mFacilitatorPassword.toString().isEmpty());
    }
    if (P == 1) {
        bool combined = false;
        try {
            combined = People::exists(*w.model().mAdoCn, 1);
        } catch (const QvError &) {
            combined = false;   // no readable combined participant: the model opens as the facilitator's
        }
        if (!combined) P = 0;
    }

    // Unsaved rows would be saved by the switch to the participant.
    if (w.model().mEditsNotInWorkingCopy) requireIntactPages(w.model());
    openStage(QStringLiteral("Reading the participant's judgments, priorities, data and values"));
    w.model().loadParticipant(P);
    requireIntactPages(w.model());
    openStage(QStringLiteral("Showing the model"));
    const TreeNode goal = LoadTree::FirstNode(*w.mtv);
    w.setAppCaption();
    if (w.model().mSensOpen) {
        w.mSensitivity->subCloseAllSens();
        w.model().mSensOpen = false;
    }
    if (w.mtv->SelectedItem().isNull() && !goal.isNull()) w.mtv->setSelectedItem(goal);
    w.model().mTVchanged = false;
    w.model().mIE = true;
    w.mtv->expandAll();
    w.mtv->setVisible(true);
    w.model().mIE = false;
    // The model view shows the loaded model: captions with priorities, the
    // list beside the tree, the tabs that every model has.
    Guards::Quietly("completeLoad alternatives", [&] {
        if (w.model().mShowAlternativesOrChildren == 1) w.altsList().subSetAltFlxText();
    });
    Guards::Quietly("completeLoad ResetTVview", [&] { w.ResetTVview(); });
    if (w.Tab1) {
        Guards::Quietly("completeLoad tabs", [&] {
            const QString formulas = w.Tab1->TabCaption(7);
            if (w.model().mPID == 0 && formulas.startsWith(QLatin1Char('-'))) w.Tab1->setTabCaption(7, formulas.mid(1));
            for (int tab : {8, 1, 2, 3}) w.ShowHideTab(tab, true);
        });
    }
    // The revert point to which the facilitator can always return.
    if (w.model().mcBackups.Count() == 0 && w.model().mFacilitator) {
        openStage(QStringLiteral("Keeping a copy of the model as opened"));
        w.model().SaveAndMakeRevertBackup(QStringLiteral("ORIGINAL"));
    }
    SavedState::note(w.model());
    w.model().mOpeningModel = false;
}

// The end of every load that read the model or decided not to.
void commonExit(frmMain &w) {
    pumpEvents(w);
    w.model().mInsubFileLoad = false;
    w.model().mStateWasChangedByUser = true;
    if (!(w.model().mBeginning && w.model().mOpeningModel)) coverDown(w);
    w.model().mOpeningModel = false;
    w.model().mModelDataType = w.model().mDbSource;
}

// Names the open shortened (ModelLoad::checkReadLimits, which made the model
// unsaved so that the save writes them): told; the file keeps them until then.
void tellShortenedNames(frmMain &w) {
    if (w.model().mOpenShortened.isEmpty()) return;
    const QString text = QStringLiteral("%1 names were longer than the model allows and were shortened:\n\n%2\n\n"
                                        "The model file keeps them as they were until you save the model.")
                             .arg(w.model().mOpenShortened.size())
                             .arg(ShortList::of(w.model().mOpenShortened));
    logRefusal(w.model(), text);
    Prompt::MsgBox(text, Prompt::vbOKOnly | Prompt::vbExclamation, QString(), w.promptParent());
}

// Back to the blank window after a load that did not complete.
void blankAfterFailure(frmMain &w, const QString &why) {
    Guards::Quietly("blankAfterFailure", [&] { w.Initialize(); });
    w.model().mInsubFileLoad = false;
    w.model().mOpeningModel = false;
    w.mDontTurnPcoverOff = false;
    coverDown(w);
    if (!why.isEmpty()) logRefusal(w.model(), QStringLiteral("The model could not be opened. ") + why);
    if (!why.isEmpty()) {
        const QString file = QFileInfo(w.model().mModelName).fileName();
        Prompt::MsgBox((file.isEmpty() ? QStringLiteral("The model could not be opened.")
                                       : QStringLiteral("The model %1 could not be opened.").arg(file)) +
                           QStringLiteral("\n\n") + why,
                       Prompt::vbOKOnly | Prompt::vbExclamation, QString(), &w);
    }
}

} // namespace

QString LoginPrompt::enterName() { return kEnterName; }
QString LoginPrompt::title() { return QStringLiteral("Open model for Facilitator or Participant"); }

// ---------------------------------------------------------------------------------

void subResetStructuringPanes(frmMain &m);   // structuring/StructuringPanes.cpp: no selection, no boxes
void subLetGoOfKeptPeopleWindow(frmMain &m); // mainwindow/areas/frmMain_group.cpp: no participants window of an earlier model

void frmMain::Initialize() {
    setWindowTitle(QStringLiteral("Quorvane"));
    mWindowSwitchInProgress = true;
    ModelContext::Initialize();
    // Where the texts' windows stood is kept only while one model is open.
    mDocuments->mcDocScreenLocations.Clear();
    mDocID.clear();
    mInfoDocLoaded.clear();

    // The trees: the hierarchy and the trash can start empty.
    if (!TV1) {
        TV1 = new TreeControl(this);
        TV1->setObjectName(QStringLiteral("TV"));
        TV1->setVisible(false);
    }
    if (!TV2) {
        TV2 = new TreeControl(this);
        TV2->setVisible(false);
    }
    TV1->Nodes().Clear();
    pumpEvents(*this);
    TV2->Nodes().Clear();
    if (mFrmTC) mFrmTC->deleteLater();
    mFrmTC = new frmTC(this);
    mFrmTC->setVisible(false);
    mFrmTC->mParentFrmMain = this;
    mtv = TV1;
    mtvTrash = mFrmTC->TVtrash;
    // The list beside the tree names no alternative of the model before.
    if (flxAlts) flxAlts->setRows(0);
    subResetStructuringPanes(*this);
    subLetGoOfKeptPeopleWindow(*this);
    mMainToolbarSetTo.clear();
    mWindowSwitchInProgress = false;
}

void frmMain::subFileLoad() {
    // The connection is set up once, below, after the reset of the window.
    if (mAbort == 1) return;
    // The status line speaks of the model shown: nothing of the one before.
    setStatusBarCaption(QString());
    // The wait pointer from the first moment; the prompts of the login show their own.
    clsMousePointer pointer;
    pointer.SetCursor();
    OpenProgress progress(questions(), mModelName.isEmpty() ? QObject::tr("Opening the model...")
                                                     : QObject::tr("Opening %1...").arg(QFileInfo(mModelName).fileName()));
    progress.stage(QStringLiteral("Checking the model file"));

    mInsubFileLoad = true;
    mOpeningModel = true;
    LoginResult login;
    // Every way in (a recent model, a revert, the host) opens on the model
    // view, which the load draws whole: another tab would go on showing the
    // model before. While the model opens the tab changes without leaving
    // or entering a view.
    if (Tab1 && Tab1->CurrTab() != 0) Guards::Quietly("subFileLoad model view", [this] { Tab1->setCurrTab(0); });

    try {
        Initialize();
        // The pairwise tabs keep nothing of the model before (its cluster,
        // its pair's names and caption) while this one opens and fills them.
        if (mPairwise) mPairwise->clearCluster();
        // What the open changes for the user to save makes the model unsaved once it is over.
        const ModelChanges::Opening opening(changes());
        if (!GlobalAdoConnectionSetup()) {
            // The connection setup has told the user what it could; a model file
            // that is not there is said here.
            const QString path = mLocation + mModelName;
            const bool missing = mDbSource == 1 && mAbort != 1 && !path.isEmpty() && !QFileInfo(path).isFile();
            mAppFilename.clear();
            blankAfterFailure(*this, missing ? QStringLiteral("The model file does not exist: ") + path : QString());
            return;
        }

        // The layout version, from the one row of Properties.
        // A version that cannot be read counts as the current layout; the
        // empty text is the earliest layout's version.
        QString propertiesVersion;
        bool versionRead = false;
        try {
            db::Recordset rs;
            rs.Open(QStringLiteral("Select * from Properties"), *mAdoCn);
            if (!rs.eof() && rs.hasField(QStringLiteral("version"))) {
                const QVariant v = raw(rs, QStringLiteral("version"));
                if (!v.isNull()) {
                    propertiesVersion = v.toString();
                    versionRead = true;
                }
            }
            rs.Close();
        } catch (const QvError &e) {
            mAppFilename.clear();
            blankAfterFailure(*this, saidDamage(*this) ? QString() : e.message());
            return;
        }
        if (mEnding) {
            blankAfterFailure(*this, QString());
            return;
        }
        if (pCover && pCover->isHidden()) pCoverOn(true, false, QString());
        pumpEvents(*this);

        mVersion = versionRead ? propertiesVersion : kLayoutVersion;
        const float current = Globals::fcnToSingle(kLayoutVersion, QLocale::c());
        const float model = Globals::fcnToSingle(mVersion, QLocale::c());
        if (model > current) {
            const QString keep = mAppFilename;
            logRefusal(*this, QStringLiteral("The model has the later layout %1 and was not opened.").arg(mVersion));
            blankAfterFailure(*this, QString());
            Prompt::MsgBox(QStringLiteral("This model was created with a later version of Quorvane and cannot be opened "
                                          "with this version of the Quorvane."),
                           Prompt::vbOKOnly, QString(), promptParent());
            mAppFilename = keep;
            return;
        }
        if (model < current) {
            if (mClosingWindow) {
                blankAfterFailure(*this, QString());
                return;
            }
            requireIntactPages(*this);
            if (!modTranslateDBversion::fcnTranslateDBversion(*this)) {
                // Declined, or refused with the reason: nothing of the model is read.
                mAppFilename.clear();
                blankAfterFailure(*this, QString());
                return;
            }
        }

        progress.stage(QStringLiteral("Reading the model's settings"));
        loadModelProperties();
        if (mtv) mtv->setVisible(false);

        if (runLogin(*this, login) == End::Blank) {
            const QString file = QFileInfo(mModelName).fileName();
            const bool cancelledAtName = mParticipantName == QString(kEscape);
            blankAfterFailure(*this, QString());
            // The window stays empty: it says why.
            if (cancelledAtName)
                setStatusBarCaption(QStringLiteral("The model %1 was not opened: its login was cancelled. File > Open opens it.")
                                        .arg(file));
            return;
        }
        loadModelStructure();
        completeLoad(*this, login);
        commonExit(*this);
        tellShortenedNames(*this);
        // The tools of the model just read; a switch left guarded by the last
        // model's mode would keep that model's tools.
        mMainToolbarSetTo.clear();
        SetMainToolbar(QStringLiteral("TREEVIEW"));
        if (mtv && mtv->NodeCount() == 0) setOptionsForBlankTV();
        // The model just loaded heads the recent models, here and in the store.
        Guards::Quietly("subFileLoad recent models", [this] {
            UpdateFileList(mAppFilename);
            SaveRecentFiles();
        });
    } catch (const LoadAbandoned &) {
        mAppFilename.clear();
        blankAfterFailure(*this, QString());
    } catch (const QvError &e) {
        // What the reading found goes last, for whoever looks into the file.
        mAppFilename.clear();
        if (saidDamage(*this)) return blankAfterFailure(*this, QString());
        blankAfterFailure(*this, QStringLiteral("Part of the model file cannot be read: the file may be damaged.\n\nDetails: ") +
                                     e.message());
    } catch (const std::exception &e) {
        mAppFilename.clear();
        if (saidDamage(*this)) return blankAfterFailure(*this, QString());
        blankAfterFailure(*this, QString::fromUtf8(e.what()));
    }
}
