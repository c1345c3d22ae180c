/*
 * Puts the questions and notices of model loading and saving to the user as message boxes, and
 * turns the answers into plain values for the caller. Yes/no methods compare the box's result with
 * the one consenting button, so whatever else comes back counts as a refusal. They change no model
 * or file themselves: acting on the answer is the caller's part. The boxes share one parent
 * window, mParent, which is null in the instance registered here for models without a window.
 */
#include "mainwindow/file/ModelPrompts.h"

#include "platform/QvError.h"
#include "platform/prompt.h"

namespace {
// Title of the two conversion questions. It stands before gInstallUnattended because objects of
// one source file are built in order and destroyed in reverse, so the title outlives the
// registered prompts.
const QString Quorvane = QStringLiteral("Quorvane");

// Installed as the library loads: a model without a window asks with no
// window under its questions.
struct InstallUnattended {
    // Built before the constructor's body and destroyed after the destructor's, so the registered
    // pointer is cleared while the object it names still exists.
    ModelPrompts prompts{nullptr};
    InstallUnattended() { ModelQuestions::setUnattended(&prompts); }
    ~InstallUnattended() { ModelQuestions::setUnattended(nullptr); }
} gInstallUnattended;
} // namespace

void ModelPrompts::tell(const QvError &said, Tone tone) {
    // A tone other than Warning or Information gives 0, which adds nothing to the OK button's
    // style: the box then has no icon.
    const int icon = tone == Tone::Warning ? Prompt::vbExclamation : tone == Tone::Information ? Prompt::vbInformation : 0;
    Prompt::MsgBox(said.message(), Prompt::vbOKOnly | icon, QString(), mParent);
}

bool ModelPrompts::upgradeLayout() {
    return Prompt::MsgBox(QStringLiteral("Translate this file to latest database vesion?"), Prompt::vbOKCancel, QString(), mParent) ==
           Prompt::vbOK;
}

bool ModelPrompts::convertOlderModel() {
    return Prompt::MsgBox(QStringLiteral("File will be converted from QV 9.5 format."), Prompt::vbOKCancel, Quorvane, mParent) == Prompt::vbOK;
}

bool ModelPrompts::replaceConvertedModel(const QString &target) {
    return Prompt::MsgBox(target + QStringLiteral(" already exists. Replace?"), Prompt::vbOKCancel, Quorvane, mParent) == Prompt::vbOK;
}

bool ModelPrompts::copyLargeModel() {
    return Prompt::MsgBox(QStringLiteral("This is a large model and making a backup may take some time.  Do you wish to make a backup?"),
                          Prompt::vbYesNo, QString(), mParent) == Prompt::vbYes;
}

bool ModelPrompts::replaceOldestRevertCopy() {
    return Prompt::MsgBox(QStringLiteral("There is not enough space on the disk.") + QStringLiteral("\n") +
                              QStringLiteral("To save the latest changes the current backup will replace the oldest one. "
                                             "Proceed anyway?"),
                          Prompt::vbYesNo | Prompt::vbExclamation, QString(), mParent) == Prompt::vbYes;
}

bool ModelPrompts::saveReadOnlyModelElsewhere(ReadOnly why, const QString &model, const QString &lockFile, const QString &lockUser) {
    // Wording for ReadOnly::File; the lock cases below replace it whole and name the lock file
    // instead of the model.
    QString question =
        QStringLiteral("File is read only.  Do you wish to save it to another name in read-write mode so it can be opened?\n") + model;
    int style = Prompt::vbYesNo;
    if (why != ReadOnly::File) {
        // With no user known the sentence still reads: "held by a program of another user",
        // against "of the user anna" for anna.
        const QString user = lockUser.isEmpty() ? QStringLiteral("another user") : QStringLiteral("the user ") + lockUser;
        // The name is filled in before lockFile is appended, so a "%1" in the path stays as it is.
        // Reasons other than File and LockOfOtherUser get the second wording.
        question = (why == ReadOnly::LockOfOtherUser
                        ? QStringLiteral("The lock of this model is held by a program of %1, who may have the "
                                         "model open:\n").arg(user)
                        : QStringLiteral("The lock file of this model cannot be used, so other sessions and users would not "
                                         "see that the model is open here (it belongs to %1):\n").arg(user)) +
                   lockFile +
                   QStringLiteral("\nThe model can only be read here. Do you wish to save it to another name in read-write "
                                  "mode so it can be opened?");
        style |= Prompt::vbExclamation;
    }
    return Prompt::MsgBox(question, style, QString(), mParent) == Prompt::vbYes;
}

QString ModelPrompts::readOnlyModelCopyName(const QString &start) {
    return Prompt::GetSaveFileName(QStringLiteral("Save Model As"), start, QStringLiteral("Quorvane models (*.ahp)"), mParent);
}

bool ModelPrompts::rollBackUnfinishedWrite(const UnfinishedWrite &found) {
    const QString when = QStringLiteral("d MMMM yyyy, HH:mm");
    // One arg call fills all four places in a single pass; chained calls would also replace a "%2"
    // that occurs in the journal's path.
    QString text =
        QStringLiteral("Beside the model file is the journal of a write that did not finish (the program that wrote it "
                       "stopped, or the computer did):\n%1\nIt is %2's, written %3; the model file was last written %4.\n\n")
            .arg(found.journal, found.owner, found.written.toString(when), found.modelWritten.toString(when));
    text += found.ofThisFile
                ? QStringLiteral("The model file holds part of that write. Rolling it back puts the model file back as it was "
                                 "before that write, at once (recommended after a crash).")
                : QStringLiteral("The journal is older than the model file as it is now: the file has been written or put back "
                                 "since. Rolling it back would mix its older pages into the newer file: opening the file as it "
                                 "stands is recommended.");
    // An empty keptAt means that no copy exists, and notKept then supplies the reason.
    text += found.keptAt.isEmpty() ? QStringLiteral("\n\nNo copy of the journal could be kept: ") + found.notKept
                                   : QStringLiteral("\n\nA copy of the journal is kept in the backup folder:\n") + found.keptAt;
    text += QStringLiteral("\n\nRoll the unfinished write back? (Yes: roll it back. No: open the model file as it stands, the "
                           "journal left beside it.)");
    // The default button follows the advice in the text: Yes when the journal belongs to the file
    // as it stands, No when rolling back would mix older pages into a newer file.
    const int style = Prompt::vbYesNo | Prompt::vbExclamation | (found.ofThisFile ? Prompt::vbDefaultButton1 : Prompt::vbDefaultButton2);
    return Prompt::MsgBox(text, style, QStringLiteral("Unfinished write"), mParent) == Prompt::vbYes;
}

// The caller owns the window, which lasts as long as the returned pointer holds it.
std::unique_ptr<ProgressWindow> ModelPrompts::progressWindow(const QString &what, ProgressWindow::Options options) {
    return std::make_unique<ProgressWindow>(what, mParent, options);
}
