#include "model/ModelQuestions.h"

#include "platform/QvError.h"

namespace {

// Nobody is there: nothing is said and every question is answered no, as an
// unanswered question is (an unfinished write found at the open gets its
// recommended answer); the progress window is one without a parent.
class Unanswered : public ModelQuestions {
public:
    void tell(const QvError &, Tone) override {}
    bool upgradeLayout() override { return false; }
    bool convertOlderModel() override { return false; }
    bool replaceConvertedModel(const QString &) override { return false; }
    bool copyLargeModel() override { return false; }
    bool replaceOldestRevertCopy() override { return false; }
    bool saveReadOnlyModelElsewhere(ReadOnly, const QString &, const QString &, const QString &) override { return false; }
    QString readOnlyModelCopyName(const QString &) override { return {}; }
    bool rollBackUnfinishedWrite(const UnfinishedWrite &found) override { return found.ofThisFile; }
    std::unique_ptr<ProgressWindow> progressWindow(const QString &what, ProgressWindow::Options options) override {
        return std::make_unique<ProgressWindow>(what, nullptr, options);
    }
};

ModelQuestions *gInstalled = nullptr;

} // namespace

void ModelQuestions::say(const QString &text, Tone tone) { tell(QvError(QvError::Generic, text), tone); }

ModelQuestions &ModelQuestions::unattended() {
    static Unanswered unanswered;
    return gInstalled ? *gInstalled : unanswered;
}

void ModelQuestions::setUnattended(ModelQuestions *asker) { gInstalled = asker; }
