// Opening a model into its window (mainwindow/file/ModelLoading.h): the
// load's stages in order (the connection, the layout check, the login, the
// completion) and the blank reset. The model's half, which reads the tables
// into the collections and resets the context, is model/ModelLoad.cpp.
//
// The load reads the model whole or not at all: any stage that cannot take
// its table ends the load, the window goes back to the blank state with no
// half-filled collections, the wait cover comes down, the load flags are
// cleared and the user is told why. The load writes to the model only where
// it must: a participant who registers at the login (with the rows copied
// for him).
#include "mainwindow/file/ModelLoading.h"
#include "documents/DocumentCommands.h"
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
#include "hierarchy/TreeViews.h"
#include "model/ModelContext.h"
#include "platform/tree/TreeControl.h"
#include "model/upgrade/modTranslateDBversion.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/prompt.h"
#include "platform/progress/ProgressWindow.h"
#include "model/People.h"
#include "group/GroupCommands.h"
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

void pumpEvents(ModelContext &m) { Guards::DoEvents(m.mCallFromDoEvents); }

void coverDown(ModelLoadingHost &w) {
    if (w.pCover() && !w.pCover()->isHidden()) w.pCoverOn(false);
}

// The check of the file's pages runs while the model is read. Before the
// open first writes to the file its finding is awaited: a damaged file is
// said once, as the damage, and nothing of it is changed.
bool saidDamage(ModelContext &m, ModelLoadingHost &w) {
    if (!m.mAdoCn || !m.mAdoCn->isOpen()) return false;
    const QString damage = m.mAdoCn->pageCheckFinding();
    if (damage.isEmpty()) return false;
    logRefusal(m, damage);
    // Over the window that shows the model.
    Prompt::MsgBox(damage, Prompt::vbOKOnly, QString(), w.promptParent());
    return true;
}

void requireIntactPages(ModelContext &m, ModelLoadingHost &w) {
    if (saidDamage(m, w)) throw LoadAbandoned{};
}

// ---- participants and the login ---------------------------------------------------

// The People rows the login chooses from; the first is the facilitator's.
// The login compares participant numbers as singles.
QList<Person> loginPeople(ModelContext &m) {
    QList<Person> rows;
    readTable(QStringLiteral("People"), [&] {
        rows = People::readPeople(*m.mAdoCn);
        if (rows.isEmpty())
            throw QvError(QvError::Generic, QStringLiteral("the model has no facilitator."));
        m.mFacilitatorName = rows.first().PersonName;
        m.mFacilitatorPassword = rows.first().Password;
    });
    return rows;
}

// Wrong passwords of one user of this model are counted under this key
// across openings.
QString loginWaitKey(const ModelContext &m, const QString &user) {
    const QString path = m.mAdoCn && m.mAdoCn->isOpen() ? m.mAdoCn->filePath() : m.mLocation + m.mModelName;
    return Participants::passwordWaitKey(path, user);
}

// An input box of the login; returns the escape character when cancelled.
// The name prompt, with what the name may be.
const QString kEnterName = QStringLiteral("Enter name ....\n\n"
                                          "The facilitator enters his or her name or 0, or leaves the box empty; a "
                                          "participant enters his or her name as the model lists it, or participant "
                                          "number. Cancel leaves the model closed.");

QString loginInput(ModelLoadingHost &w, const QString &prompt, const QString &title, bool masked) {
    bool cancelled = false;
    QString s = Prompt::InputBox(prompt, title, QString(), &cancelled, w.promptParent(), masked);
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
End runLogin(ModelContext &m, ModelLoadingHost &w, LoginResult &out) {
    const QList<Person> people = loginPeople(m);
    float highestPID = 0;
    for (const auto &r : people) highestPID = std::max(highestPID, float(r.PID));

    if (m.mRevertTo != 0) {
        out.P = (m.mFacilitator && m.mNextPersonID != 1 && m.mRevertTo > 0) ? m.mPID : 0;
        return End::Go;
    }
    if (m.mCreatingNewDB) {
        out.P = 0;
        m.mPID = 0;
        return End::Go;
    }

    const bool trusted = isTrustedHost(m);
    const bool visible = !m.mbInvisible;
    const bool special = m.mbInvisible || m.mWebForm;
    const QString pidText = QString::number(qint64(m.mPID));
    const bool noPasswordNoParticipants =
        m.mFacilitatorPassword.toString().isEmpty() && m.mNextPersonID == 1;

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
            if (!(m.mOpenOption != 0 || m.mPID != 0 || m.mFacilitator || m.mbInvisible || m.mWebForm)) {
                name = loginInput(w, kEnterName, LoginPrompt::title(), false);
                nameAsked = true;
            } else if (trusted ? (visible && !m.mWebForm)
                               : (m.mPID < 1 && !m.mFacilitator && visible && !m.mWebForm)) {
                name = loginInput(w, kEnterName, QStringLiteral("Open model: ") + m.mAppFilename, false);
                nameAsked = true;
            } else {
                name = pidText;
            }
            m.mParticipantName = name;
            if (name == QString(kEscape)) {
                m.mAppFilename.clear();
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
            if (P == 0) m.mFacilitator = true;
        }

        // The combined participant is the facilitator's view of the group: it
        // asks for the facilitator's password as the facilitator's row does.
        if ((P == 0 || P == 1) && !special) {
            // The facilitator's password.
            if (!m.mFacilitatorPassword.isNull()) {
                const QString stored = m.mFacilitatorPassword.toString();
                bool accepted = false;
                if (!m.mUserSuppliedPassword.isEmpty()) {
                    accepted = !stored.isEmpty() && Globals::fcnPasswordMatches(m.mUserSuppliedPassword, stored);
                } else {
                    QString entered;
                    const Participants::WaitKeyScope waits(loginWaitKey(m, QStringLiteral("0")));
                    accepted = Globals::fcnAskFacilitatorPassword(stored, entered, w.promptParent());
                    if (accepted && !stored.isEmpty()) m.mUserSuppliedPassword = entered;
                    out.facilitatorPasswordConfirmed = accepted;
                }
                if (!accepted) {
                    m.mAppFilename.clear();
                    return End::Blank;
                }
            }
            break;
        }

        if (P == -1) {
            // A damaged index of People can hide a participant the file holds:
            // the damage is said, not a name the model seems to lack.
            requireIntactPages(m, w);
            if (m.mOpenOption == 0) {
                // The user is told why the name was not taken before being asked again.
                const int a = Prompt::MsgBox(QStringLiteral("There is no participant \"%1\" in this model.\n\nTry Again?").arg(name),
                                             Prompt::vbYesNoCancel,
                                             QStringLiteral("Login to model"), w.promptParent());
                if (a == Prompt::vbYes && !noPasswordNoParticipants) continue;
                return End::Blank;
            }
            if (m.mOpenOption != 1 && m.mOpenOption != 2) {
                logRefusal(m, QStringLiteral("There is no participant \"%1\" in this model.").arg(name));
                Prompt::MsgBox(QStringLiteral("There is no participant \"%1\" in this model.").arg(name),
                               Prompt::vbOKOnly, QString(), w.promptParent());
                return End::Blank;
            }
            // A new participant registers.
            if (m.mOpenOption == 2) {
                const bool registered = Participants::checkPasswordWithRetries(
                    [&](QString &entry) {
                        entry = loginInput(w, QStringLiteral("Enter Model Password"),
                                           QStringLiteral("Password for model ") + m.mAppFilename, true);
                        return !entry.isEmpty() && entry != QString(kEscape);
                    },
                    [&](const QString &entry) { return registrationPasswordMatches(entry, m.mNewUserPassword); }, nullptr,
                    loginWaitKey(m, QStringLiteral("(new participant)")));
                if (!registered) return End::Blank;
            }
            // The next free number, above every participant the model has.
            P = float(std::max<double>(m.mNextPersonID, double(highestPID) + 1));
            m.mNextPersonID = int(P) + 1;
            const QString password = Globals::fcnAskNewPassword(
                w.promptParent(), QStringLiteral("Enter new user password for: ") + name, QStringLiteral("Password"));
            bool judgments = false, data = false;
            switch (m.mCopyToPartcipantOption) {
            case 1: judgments = true; break;
            case 2: data = true; break;
            case 3: judgments = data = true; break;
            case 4:
                judgments = Prompt::MsgBox(QStringLiteral("Copy Existing Judgments and Priorities in Decision Hierarchy?"),
                                           Prompt::vbYesNo, QStringLiteral("Copy existing judgments or make your own:"),
                                           w.promptParent()) == Prompt::vbYes;
                data = Prompt::MsgBox(QStringLiteral("Copy Any Existing Data ?"), Prompt::vbYesNo,
                                      QStringLiteral("Copy any existing data:"), w.promptParent()) == Prompt::vbYes;
                break;
            default: break;
            }
            requireIntactPages(m, w);
            readTable(QStringLiteral("People"), [&] {
                db::Transaction tr(*m.mAdoCn);
                LoginWrites::addParticipant(m, int(P), name,
                                            password.isEmpty() ? QVariant(QString())
                                                               : QVariant(Globals::fcnScramblePassword(password, 10)));
                // The facilitator's judgments and data, as the participants window copies them.
                if (judgments || data) Participants::copyPersonRows(m, 0, P, judgments, data);
                tr.commit();
            });
            m.mPID = P;
            out.registered = true;
            out.copyDataAndRatings = data;
            w.setmMainToolbarSetTo(QString());
            break;
        }

        // An existing participant's password (the facilitator's too in a
        // hidden window, a web form or a close without saving).
        const QString password = match->Password.isNull() ? QString() : match->Password.toString();
        if (!password.isEmpty()) {
            bool invisible = false;
            const bool accepted = Participants::checkPasswordWithRetries(
                [&](QString &entry) {
                    entry = m.mUserSuppliedPassword;
                    if (entry.isEmpty()) {
                        if (m.mbInvisible) {
                            invisible = true;
                            return false;
                        }
                        if (!m.mWebForm) {
                            entry = loginInput(w, QStringLiteral("Enter Password"),
                                               QStringLiteral("Password for ") + match->PersonName, true);
                            m.mUserSuppliedPassword = entry == QString(kEscape) ? QString() : entry;
                        }
                    }
                    return !entry.isEmpty() && entry != QString(kEscape);
                },
                [&](const QString &entry) {
                    if (Globals::fcnPasswordMatches(entry, password)) return true;
                    m.mUserSuppliedPassword.clear();
                    return false;
                },
                nullptr, loginWaitKey(m, QString::number(double(float(match->PID)))));
            if (!accepted) {
                if (!invisible) m.mModelName.clear();
                m.mAppFilename.clear();
                return End::Blank;
            }
        }
        break;
    }

    m.mPID = P;
    if (out.nameLeftEmpty && P == 0 && m.mNextPersonID != 1 && m.mFacilitator) P = 1;
    if (out.nameLeftEmpty && nameAsked)
        Prompt::MsgBox(P == 1 ? QStringLiteral("No name was entered: the model opens for the facilitator, on the combined participant.")
                              : QStringLiteral("No name was entered: the model opens for the facilitator."),
                       Prompt::vbOKOnly | Prompt::vbInformation, QString(), w.promptParent());
    out.P = P;
    return End::Go;
}

// ---- completion --------------------------------------------------------------------------

void completeLoad(ModelContext &m, ModelLoadingHost &w, LoginResult &login) {
    float P = login.P;
    if (isTrustedHost(m) && m.mRevertTo == 0) {
        if (P == 0)
            m.mFacilitator = true;
        else if (!login.nameLeftEmpty)
            m.mFacilitator = false;
        else
            m.mFacilitator = P == 1 && (login.facilitatorPasswordConfirmed || m.mFacilitatorPassword.toString().isEmpty());
    }
    if (P == 1) {
        bool combined = false;
        try {
            combined = People::exists(*m.mAdoCn, 1);
        } catch (const QvError &) {
            combined = false;   // no readable combined participant: the model opens as the facilitator's
        }
        if (!combined) P = 0;
    }

    // Unsaved rows would be saved by the switch to the participant.
    if (m.mEditsNotInWorkingCopy) requireIntactPages(m, w);
    openStage(QStringLiteral("Reading the participant's judgments, priorities, data and values"));
    m.loadParticipant(P);
    requireIntactPages(m, w);
    openStage(QStringLiteral("Showing the model"));
    const TreeNode goal = LoadTree::FirstNode(*TreeViews::mtv(m));
    w.setAppCaption();
    if (m.mSensOpen) {
        w.mSensitivity().subCloseAllSens();
        m.mSensOpen = false;
    }
    TreeControl *tree = TreeViews::mtv(m);
    if (tree->SelectedItem().isNull() && !goal.isNull()) tree->setSelectedItem(goal);
    m.mTVchanged = false;
    m.mIE = true;
    tree->expandAll();
    tree->setVisible(true);
    m.mIE = false;
    // The model view shows the loaded model: captions with priorities, the
    // list beside the tree, the tabs that every model has.
    Guards::Quietly("completeLoad alternatives", [&] {
        if (m.mShowAlternativesOrChildren == 1) w.subSetAltFlxText();
    });
    Guards::Quietly("completeLoad ResetTVview", [&] { w.ResetTVview(); });
    if (TabStrip *tabs = w.Tab1()) {
        Guards::Quietly("completeLoad tabs", [&] {
            const QString formulas = tabs->TabCaption(7);
            if (m.mPID == 0 && formulas.startsWith(QLatin1Char('-'))) tabs->setTabCaption(7, formulas.mid(1));
            for (int tab : {8, 1, 2, 3}) w.ShowHideTab(tab, true);
        });
    }
    // The revert point to which the facilitator can always return.
    if (m.mcBackups.Count() == 0 && m.mFacilitator) {
        openStage(QStringLiteral("Keeping a copy of the model as opened"));
        m.SaveAndMakeRevertBackup(QStringLiteral("ORIGINAL"));
    }
    SavedState::note(m);
    m.mOpeningModel = false;
}

// The end of every load that read the model or decided not to.
void commonExit(ModelContext &m, ModelLoadingHost &w) {
    pumpEvents(m);
    m.mInsubFileLoad = false;
    m.mStateWasChangedByUser = true;
    if (!(m.mBeginning && m.mOpeningModel)) coverDown(w);
    m.mOpeningModel = false;
    m.mModelDataType = m.mDbSource;
}

// Names the open shortened (ModelLoad::checkReadLimits, which made the model
// unsaved so that the save writes them): told; the file keeps them until then.
void tellShortenedNames(ModelContext &m, ModelLoadingHost &w) {
    if (m.mOpenShortened.isEmpty()) return;
    const QString text = QStringLiteral("%1 names were longer than the model allows and were shortened:\n\n%2\n\n"
                                        "The model file keeps them as they were until you save the model.")
                             .arg(m.mOpenShortened.size())
                             .arg(ShortList::of(m.mOpenShortened));
    logRefusal(m, text);
    Prompt::MsgBox(text, Prompt::vbOKOnly | Prompt::vbExclamation, QString(), w.promptParent());
}

// Back to the blank window after a load that did not complete.
void blankAfterFailure(ModelLoading &loading, ModelContext &m, ModelLoadingHost &w, const QString &why) {
    Guards::Quietly("blankAfterFailure", [&] { loading.Initialize(); });
    m.mInsubFileLoad = false;
    m.mOpeningModel = false;
    w.setmDontTurnPcoverOff(false);
    coverDown(w);
    if (!why.isEmpty()) logRefusal(m, QStringLiteral("The model could not be opened. ") + why);
    if (!why.isEmpty()) {
        const QString file = QFileInfo(m.mModelName).fileName();
        Prompt::MsgBox((file.isEmpty() ? QStringLiteral("The model could not be opened.")
                                       : QStringLiteral("The model %1 could not be opened.").arg(file)) +
                           QStringLiteral("\n\n") + why,
                       Prompt::vbOKOnly | Prompt::vbExclamation, QString(), w.promptParent());
    }
}

} // namespace


QString LoginPrompt::enterName() { return kEnterName; }
QString LoginPrompt::title() { return QStringLiteral("Open model for Facilitator or Participant"); }

// ---------------------------------------------------------------------------------

void ModelLoading::Initialize() {
    w.widget()->setWindowTitle(QStringLiteral("Quorvane"));
    w.setmWindowSwitchInProgress(true);
    m.Initialize();
    // Where the texts' windows stood is kept only while one model is open.
    w.mDocuments().mcDocScreenLocations.Clear();
    w.setmDocID(QString());
    w.setmInfoDocLoaded(QString());

    // The trees: the hierarchy and the trash can start empty.
    TreeControl *&tv1 = w.TV1();
    if (!tv1) {
        tv1 = new TreeControl(w.widget());
        tv1->setObjectName(QStringLiteral("TV"));
        tv1->setVisible(false);
    }
    TreeControl *&tv2 = w.TV2();
    if (!tv2) {
        tv2 = new TreeControl(w.widget());
        tv2->setVisible(false);
    }
    tv1->Nodes().Clear();
    pumpEvents(m);
    tv2->Nodes().Clear();
    frmTC &trashCan = w.newmFrmTC();
    TreeViews::mtv(m) = tv1;
    TreeViews::mtvTrash(m) = trashCan.TVtrash;
    // The list beside the tree names no alternative of the model before.
    if (FlexGrid *alts = w.flxAlts()) alts->setRows(0);
    w.subResetStructuringPanes();
    w.mGroup().subLetGoOfKeptPeopleWindow();
    w.setmMainToolbarSetTo(QString());
    w.setmWindowSwitchInProgress(false);
}

void ModelLoading::subFileLoad() {
    // The connection is set up once, below, after the reset of the window.
    if (m.mAbort == 1) return;
    // The status line speaks of the model shown: nothing of the one before.
    w.setStatusBarCaption(QString());
    // The wait pointer from the first moment; the prompts of the login show their own.
    clsMousePointer pointer;
    pointer.SetCursor();
    OpenProgress progress(m.questions(), m.mModelName.isEmpty() ? QObject::tr("Opening the model...")
                                                       : QObject::tr("Opening %1...").arg(QFileInfo(m.mModelName).fileName()));
    progress.stage(QStringLiteral("Checking the model file"));

    m.mInsubFileLoad = true;
    m.mOpeningModel = true;
    LoginResult login;
    // Every way in (a recent model, a revert, the host) opens on the model
    // view, which the load draws whole: another tab would go on showing the
    // model before. While the model opens the tab changes without leaving
    // or entering a view.
    if (TabStrip *tabs = w.Tab1(); tabs && tabs->CurrTab() != 0)
        Guards::Quietly("subFileLoad model view", [tabs] { tabs->setCurrTab(0); });

    try {
        Initialize();
        // The pairwise tabs keep nothing of the model before (its cluster,
        // its pair's names and caption) while this one opens and fills them.
        if (PairwiseView *pairwise = w.mPairwise()) pairwise->clearCluster();
        // What the open changes for the user to save makes the model unsaved once it is over.
        const ModelChanges::Opening opening(m.changes());
        if (!m.GlobalAdoConnectionSetup()) {
            // The connection setup has told the user what it could; a model file
            // that is not there is said here.
            const QString path = m.mLocation + m.mModelName;
            const bool missing = m.mDbSource == 1 && m.mAbort != 1 && !path.isEmpty() && !QFileInfo(path).isFile();
            m.mAppFilename.clear();
            blankAfterFailure(*this, m, w, missing ? QStringLiteral("The model file does not exist: ") + path : QString());
            return;
        }

        // The layout version, from the one row of Properties.
        // A version that cannot be read counts as the current layout; the
        // empty text is the earliest layout's version.
        QString propertiesVersion;
        bool versionRead = false;
        try {
            db::Recordset rs;
            rs.Open(QStringLiteral("Select * from Properties"), *m.mAdoCn);
            if (!rs.eof() && rs.hasField(QStringLiteral("version"))) {
                const QVariant v = raw(rs, QStringLiteral("version"));
                if (!v.isNull()) {
                    propertiesVersion = v.toString();
                    versionRead = true;
                }
            }
            rs.Close();
        } catch (const QvError &e) {
            m.mAppFilename.clear();
            blankAfterFailure(*this, m, w, saidDamage(m, w) ? QString() : e.message());
            return;
        }
        if (m.mEnding) {
            blankAfterFailure(*this, m, w, QString());
            return;
        }
        if (w.pCover() && w.pCover()->isHidden()) w.pCoverOn(true);
        pumpEvents(m);

        m.mVersion = versionRead ? propertiesVersion : kLayoutVersion;
        const float current = Globals::fcnToSingle(kLayoutVersion, QLocale::c());
        const float model = Globals::fcnToSingle(m.mVersion, QLocale::c());
        if (model > current) {
            const QString keep = m.mAppFilename;
            logRefusal(m, QStringLiteral("The model has the later layout %1 and was not opened.").arg(m.mVersion));
            blankAfterFailure(*this, m, w, QString());
            Prompt::MsgBox(QStringLiteral("This model was created with a later version of Quorvane and cannot be opened "
                                          "with this version of the Quorvane."),
                           Prompt::vbOKOnly, QString(), w.promptParent());
            m.mAppFilename = keep;
            return;
        }
        if (model < current) {
            if (m.mClosingWindow) {
                blankAfterFailure(*this, m, w, QString());
                return;
            }
            requireIntactPages(m, w);
            if (!modTranslateDBversion::fcnTranslateDBversion(m)) {
                // Declined, or refused with the reason: nothing of the model is read.
                m.mAppFilename.clear();
                blankAfterFailure(*this, m, w, QString());
                return;
            }
        }

        progress.stage(QStringLiteral("Reading the model's settings"));
        m.loadModelProperties();
        if (TreeControl *tree = TreeViews::mtv(m)) tree->setVisible(false);

        if (runLogin(m, w, login) == End::Blank) {
            const QString file = QFileInfo(m.mModelName).fileName();
            const bool cancelledAtName = m.mParticipantName == QString(kEscape);
            blankAfterFailure(*this, m, w, QString());
            // The window stays empty: it says why.
            if (cancelledAtName)
                w.setStatusBarCaption(QStringLiteral("The model %1 was not opened: its login was cancelled. File > Open opens it.")
                                          .arg(file));
            return;
        }
        m.loadModelStructure();
        completeLoad(m, w, login);
        commonExit(m, w);
        tellShortenedNames(m, w);
        // The tools of the model just read; a switch left guarded by the last
        // model's mode would keep that model's tools.
        w.setmMainToolbarSetTo(QString());
        w.SetMainToolbar(QStringLiteral("TREEVIEW"));
        if (TreeControl *tree = TreeViews::mtv(m); tree && tree->NodeCount() == 0) w.setOptionsForBlankTV();
        // The model just loaded heads the recent models, here and in the store.
        Guards::Quietly("subFileLoad recent models", [this] {
            w.UpdateFileList(m.mAppFilename);
            w.SaveRecentFiles();
        });
    } catch (const LoadAbandoned &) {
        m.mAppFilename.clear();
        blankAfterFailure(*this, m, w, QString());
    } catch (const QvError &e) {
        // What the reading found goes last, for whoever looks into the file.
        m.mAppFilename.clear();
        if (saidDamage(m, w)) return blankAfterFailure(*this, m, w, QString());
        blankAfterFailure(*this, m, w, QStringLiteral("Part of the model file cannot be read: the file may be damaged.\n\nDetails: ") +
                                           e.message());
    } catch (const std::exception &e) {
        m.mAppFilename.clear();
        if (saidDamage(m, w)) return blankAfterFailure(*this, m, w, QString());
        blankAfterFailure(*this, m, w, QString::fromUtf8(e.what()));
    }
}
