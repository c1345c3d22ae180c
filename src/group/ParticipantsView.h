// The participants table: the rows of People that the active-participants
// query selects, edited in place, with the query panel below it (apply,
// revert, the two standard queries, saved queries kept as views of the model
// file) and the command that combines the individuals. One view serves the
// participants window (frmPeople) and the participants tab of the main window.
#pragma once
#include "group/GroupWindowHost.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

class ChangeFollower;
class ModelContext;
class FlexGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QAction;
class QPushButton;
namespace db {
class Connection;
}

class ParticipantsView : public QWidget {
    Q_OBJECT
public:
    // The table of the model's participants; host is the main window's (or a
    // stand-in's) for what the table reaches beyond the model.
    ParticipantsView(ModelContext &model, std::shared_ptr<GroupWindowHost> host, QWidget *parent = nullptr);

    // The commands of a participants window changed the list of participants;
    // the participant combo's refill in any main window clears it.
    inline static bool gPeopleListChanged = false;

    FlexGrid *gridPeople = nullptr;
    QPlainTextEdit *txtSQL = nullptr;
    QComboBox *cbQPquerydefs = nullptr;
    QLabel *lblCount = nullptr;
    QPushButton *cmdQOk[3] = {nullptr, nullptr, nullptr};   // Apply, Revert, Close
    QPushButton *cmdAll = nullptr;
    QPushButton *cmdParticipate = nullptr;
    QPushButton *cmdSaveDelete[2] = {nullptr, nullptr};     // Save, Delete
    QPushButton *cmdCombine = nullptr;

    float mPIDWhenOpened = 0;
    QString mPeopleActiveWhenOpened;
    bool mFillingQueryList = false;
    QStringList mDroppedStandard;           // standard queries deleted while the window is open

    // Shows the active query's rows, the shown participant's row current, and
    // the query panel; creates the standard saved queries that are missing.
    void showTable();
    // The index of the first column whose header is fieldName (case matters); Cols() when none.
    int colOfFieldInPeopleGrid(const QString &fieldName) const;

    // ---- editing ----
    // A key typed into the cell editor: false when it is discarded (the PID column).
    bool keyTypedInEditor(int col);
    // Checks an edit before it is accepted and writes it into People; false
    // refuses it (the cell keeps its old text). entry may be replaced (passwords).
    bool acceptEdit(int row, int col, const QString &entry);
    // The cell still being typed, checked and written as Return would write
    // it (a save, or an end that keeps the unsaved work, takes it so); false
    // when the check refused it, which has said why.
    bool takeOpenEntry();
    // The Delete key on the grid: empties the current field, unless it is a key, name, flag or date column.
    void deleteKey();
    // A double-click on a participant's PID or name shows that participant in the main window.
    void participantDoubleClicked(int row, int col);
    // Combines the active participants into the combined participant; true when done.
    bool combineIndividuals();

    // ---- the query panel ----
    void applyPeopleQuerySQL();
    void setQueryList();
    void chooseQuery(int index);
    void saveQuery();
    void deletePeopleQuery();
    void revertQuery();
    void applyStandard(const QString &sql);

    // ---- columns of People ----
    // Adds a nullable column; type is Integer, Long, Single, Double or String
    // (size characters). False with a message when the name is refused.
    bool addColumn(const QString &name, const QString &type, int size);
    void mnuEditAddField_Click();
    void mnuEditDeleteField_Click();
    void mnuEditRenameField_Click();

    // The combined participant's row (PID 1) and the next participant number 2.
    void addCombinedToPeopleTable();

    // ---- participants: adding, copying, deleting (group/ParticipantsCommands.cpp) ----
    void mnuEditAddNPeople_Click();
    void mnuEditCopytoNpeople_Click();
    void mnuEditDeletePeople_Click();
    void mnuEditDeleteAll_Click();
    void mnuEditGroupEnable_Click();
    // Copies one participant's judgments and/or data onto another or onto everyone listed.
    void mnuCopyJudgmentsAndData_Click();
    void mnuCopyToClipboard_Click();
    // The table as text: every cell from the header row and column 0, tabs
    // between cells, a carriage return between rows; passwords left empty.
    QString tableText() const;
    // The table as the printed page shows it (passwords left empty).
    QList<QStringList> tableCells() const;
    // Shows the rows of the participants query again.
    void refresh();
    int mFollowedDraws = 0;   // the tables drawn again for changes made elsewhere (tests read it)
    // The changes of the participants noted so far, drawn now: the table's
    // own menu commands end so, also when they run inside a longer command
    // (the participants window shown by a main-window command, which ends
    // only as the window closes).
    void drawChangesNow();
    // The saved participant queries of a model file, name and SELECT text, in catalogue order.
    static QList<QPair<QString, QString>> savedQueries(db::Connection &cn);
    // The standard queries the list offers besides the stored ones (name, SQL).
    static QList<QPair<QString, QString>> standardQueries();
    // What the list shows: the stored queries, then the standard ones not stored.
    QList<QPair<QString, QString>> listedQueries(db::Connection &cn) const;

signals:
    void closeRequested();
    // Around a switch by double-click: true before it, false after it (the window then renews its caption).
    void hideRequested(bool hide);
    // Participants were added or removed (the window hides "Group enable" once there are some).
    void peopleChanged();

private:
    void bind(const QString &sql);   // throws QvError
    void rebindQuietly();
    // The rows shown again after a change of the participants made elsewhere
    // (the other participants view, a command, a host), the cell the user
    // was on kept where the table still has it.
    void redrawRows();
    // An edit of a row whose participant is gone: said, and the table drawn again.
    void participantGone();
    ChangeFollower *mFollower = nullptr;
    QString mShownQuery;             // the query whose rows the grid shows
    QStringList mFields;             // the grid's columns from 1, by field name
    ModelContext &m;
    std::shared_ptr<GroupWindowHost> mHost;   // the main window's services
};

// The add-column dialog: a name, a type and for text a size.
class frmAddField : public QDialog {
    Q_OBJECT
public:
    explicit frmAddField(QWidget *parent = nullptr);
    QLineEdit *txtName = nullptr;
    QComboBox *cmbType = nullptr;
    QLineEdit *txtSize = nullptr;
    QPushButton *cmdAdd = nullptr;
    QString mFieldName, mFieldType, mFieldLength;
    bool mCancel = false;
    void cmdAdd_Click();
    void reject() override;
};

// The participants window: the table in a window of its own, shown modally by
// the main window's Participants command.
class frmPeople : public QDialog {
    Q_OBJECT
public:
    frmPeople(ModelContext &model, std::shared_ptr<GroupWindowHost> host, QWidget *parent = nullptr);
    ParticipantsView *view = nullptr;
    QAction *mnuEditGroupEnable = nullptr;   // offered only while the model has no participants
    bool PrintPeopleOn = false;              // the table is being printed, not only previewed
    // File menu: the table printed (after the printer dialog) or previewed
    // through the shared print window, the window closed.
    void mnuPrint_Click();
    void mnuPrintPreview_Click();
    void mnuFileClose_Click();
    // Opening: the main window's state while the window is loaded, then the table.
    void loadWindow();
    void setCaption();
    void unloadWindow();

protected:
    void closeEvent(QCloseEvent *e) override;
    void done(int r) override;

private:
    void closingCheck();
    ModelContext &m;
    std::shared_ptr<GroupWindowHost> mHost;   // the main window's services, shared with the table
    bool mAutoSaveWasOn = false;
    bool mUnloaded = false;
    bool mChecked = false;
};
