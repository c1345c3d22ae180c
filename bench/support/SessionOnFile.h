// A host session made for a benchmark, its main window working on a model
// file: the window's own tree as the model tree, and the file's connection.
//
//   frmMain &m = sessionOnFile(f.session, *f.file);
//
// SessionFixture holds the two for a benchmark's fixture made on first use
// (a fixture with more of its own derives from it).
#pragma once
#include "ModelFixture.h"
#include "automation/Session.h"
#include "shell/WindowParts.h"

#include <memory>
#include "hierarchy/TreeViews.h"
#include "model/ModelContext.h"

inline frmMain &sessionOnFile(std::shared_ptr<Session> &session, QvTest::ModelFile &file) {
    session = std::make_shared<Session>();
    frmMain &m = *session->FormMain();
    ModelContext &model = *modelOf(&m);
    if (!TreeViews::mtv(model)) TreeViews::mtv(model) = WindowParts::TV1(m);
    model.mAppFilename = file.path();
    model.mAdoCn = file.connection();
    return m;
}

struct SessionFixture {
    std::unique_ptr<QvTest::ModelFile> file;
    std::shared_ptr<Session> session;
};
