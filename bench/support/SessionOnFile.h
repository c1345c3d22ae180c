// A host session made for a benchmark, its main window working on a model
// file: the window's own tree as the model tree, and the file's connection.
//
//   frmMain &m = sessionOnFile(f.session, *f.file);
#pragma once
#include "ModelFixture.h"
#include "automation/Session.h"
#include "mainwindow/frmMain.h"

#include <memory>

inline frmMain &sessionOnFile(std::shared_ptr<Session> &session, QvTest::ModelFile &file) {
    session = std::make_shared<Session>();
    frmMain &m = *session->FormMain();
    if (!m.mtv) m.mtv = m.TV1;
    m.mAppFilename = file.path();
    m.mAdoCn = file.connection();
    return m;
}
