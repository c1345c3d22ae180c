// The model's questions and messages put to the user (model/ModelQuestions.h)
// over a window, or over none for a model without a window: the program
// installs one with no window as the process's unattended asker as it loads,
// so such a model asks as it always has.
#pragma once
#include "model/ModelQuestions.h"

class QWidget;

class ModelPrompts : public ModelQuestions {
public:
    explicit ModelPrompts(QWidget *parent) : mParent(parent) {}

    void tell(const QvError &said, Tone tone) override;
    bool upgradeLayout() override;
    bool convertOlderModel() override;
    bool replaceConvertedModel(const QString &target) override;
    bool copyLargeModel() override;
    bool replaceOldestRevertCopy() override;
    bool saveReadOnlyModelElsewhere(ReadOnly why, const QString &model, const QString &lockFile, const QString &lockUser) override;
    QString readOnlyModelCopyName(const QString &start) override;
    bool rollBackUnfinishedWrite(const UnfinishedWrite &found) override;
    std::unique_ptr<ProgressWindow> progressWindow(const QString &what, ProgressWindow::Options options) override;

private:
    QWidget *mParent;
};
