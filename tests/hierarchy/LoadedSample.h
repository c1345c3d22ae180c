// The sample model (three participants and the combined one) built in a
// folder of the test's own and opened with no window as the facilitator
// opens it: the login's name left empty, so the model opens on the combined
// participant. The hierarchy's commands are those the load works through;
// the restructuring commands' host stands over them, the automatic save's
// timer its own and the model read again by the same load; the file
// commands are the model's own (QvTest::LoadedModel). A test's own fixture
// derives from it and adds the steps and readings it needs.
#pragma once
#include "ModelFixture.h"
#include "NullHostsHierarchy.h"
#include "NullHostsLoading.h"

#include "hierarchy/HierarchyCommands.h"
#include "hierarchy/TreeViews.h"
#include "hierarchy/restructure/RestructureHost.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "platform/tree/TreeControl.h"

#include <QTimer>
#include <memory>

struct LoadedSample {
    QvTest::LoadedModel f;
    QString path;
    QTimer autoSave;   // the window's automatic save's timer, never started by the load

    LoadedSample() = default;
    // The sample built at file, or else as Sample.ahp in the test folder folder, and opened.
    explicit LoadedSample(const QString &folder, const QString &file = QString()) { openSample(folder, file); }
    LoadedSample(const LoadedSample &) = delete;
    LoadedSample &operator=(const LoadedSample &) = delete;
    ~LoadedSample() {
        mHost.reset();
        if (f.model.mAdoCn) f.model.mAdoCn->Close();
    }

    // Builds the sample model, once a fixture, and opens it.
    void openSample(const QString &folder, const QString &file = QString()) {
        QvTest::Prompts p;
        if (path.isEmpty())
            path = QvTest::buildSampleModel(file.isEmpty() ? QvTest::tempPath(folder) + QStringLiteral("/Sample.ahp") : file);
        f.loadWithoutName(path, *p);
    }

    ModelContext &model() { return f.model; }
    TreeControl *mtv() { return f.mtv(); }
    TreeControl *mtvTrash() { return TreeViews::mtvTrash(f.model); }
    HierarchyCommands &hierarchyCommands() { return f.hierarchy(); }
    RestructureHost &restructure() {
        if (!mHost) mHost = QvTest::restructureHost(f.model, f.hierarchy(), &autoSave, [this] { f.subFileLoad(); });
        return *mHost;
    }
    // File > Save.
    void save() { f.files.commands.mnuFileSave_Click(); }

private:
    std::unique_ptr<RestructureHost> mHost;
};
