// What the model's procedures need from whoever drives them in the middle of
// their work: the questions only a user can answer (upgrade this file? replace
// that one?), the messages a procedure says (a QvError: why it stopped, or
// what it did and goes on after), and the progress window of a long step. The model phrases no question and shows no
// window itself: each question is one typed function here, the window side
// (mainwindow/file/ModelPrompts.h) puts it to the user, and a model without
// a window answers through the process's unattended asker.
#pragma once
#include "platform/progress/ProgressWindow.h"

#include <QDateTime>
#include <QString>
#include <memory>

class QvError;

class ModelQuestions {
public:
    virtual ~ModelQuestions() = default;

    // ---- messages: what a procedure says; it goes on or stops as it would ----
    enum class Tone { Plain, Warning, Information };
    virtual void tell(const QvError &said, Tone tone) = 0;
    // The same for a text of the model's own (QvError::Generic).
    void say(const QString &text, Tone tone = Tone::Plain);

    // ---- questions: true goes on ----
    // An older layout is upgraded in the file (after its backups).
    virtual bool upgradeLayout() = 0;
    // A single-file model of the older program is converted.
    virtual bool convertOlderModel() = 0;
    // The conversion's target already exists and is replaced.
    virtual bool replaceConvertedModel(const QString &target) = 0;
    // A revert copy of a large model is taken although it takes time.
    virtual bool copyLargeModel() = 0;
    // The disk is full: the newest revert copy replaces the oldest.
    virtual bool replaceOldestRevertCopy() = 0;
    // Why a model opened read-only: the file, or its lock (held by a program
    // of another user, or a lock file that cannot be used, named).
    enum class ReadOnly { File, LockOfOtherUser, UnusableLock };
    // The read-only model file model is saved under another name to be
    // worked on; lockUser: whose program holds the lock file, or whose it is
    // (empty when it cannot be told).
    virtual bool saveReadOnlyModelElsewhere(ReadOnly why, const QString &model, const QString &lockFile, const QString &lockUser) = 0;
    // The name a read-only model's copy takes (start: the name offered);
    // empty when the user gave none.
    virtual QString readOnlyModelCopyName(const QString &start) = 0;

    // The open found beside the model file the journal of a write that did
    // not finish (db::HotJournal: what it is, from when, whose, where its
    // copy is kept). True rolls that write back, which puts the model file
    // back as it was before it; false opens the file as it stands. The
    // unattended asker takes the recommended answer: roll back a journal of
    // the write that left the file as it is, open as it stands a file that
    // has been written or put back since the journal.
    struct UnfinishedWrite {
        QString journal, owner, keptAt, notKept;
        QDateTime written, modelWritten;
        bool ofThisFile = true;
    };
    virtual bool rollBackUnfinishedWrite(const UnfinishedWrite &found) = 0;

    // ---- the progress of a long step, over the asker's window ----
    virtual std::unique_ptr<ProgressWindow> progressWindow(const QString &what, ProgressWindow::Options options) = 0;

    // The asker of a model without a window: the one installed for the
    // process (the program's puts the questions as a window would, with no
    // window under them), else the built-in one, which says nothing and
    // answers every question no, as a question nobody is there to answer is.
    static ModelQuestions &unattended();
    static void setUnattended(ModelQuestions *asker);
};
