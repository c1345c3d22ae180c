// The bundled sample model opened in a main window of its own, as the
// facilitator opens it: the name prompt of the login is left empty, so the
// model opens on the combined participant. A test's own fixture derives
// from it and adds the steps and readings it needs.
#pragma once
#include "ModelFixture.h"
#include "QvTest.h"
#include "WindowCalls.h"
#include "WindowFixture.h"
#include "common/ProcessState.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "shell/WindowHandle.h"

#include <memory>

namespace QvTest {

struct SampleModelWindow {
    WindowPtr owner = newWindow();
    frmMain &m = *owner;
    QString path;

    SampleModelWindow() = default;
    SampleModelWindow(const SampleModelWindow &) = delete;
    SampleModelWindow &operator=(const SampleModelWindow &) = delete;
    ~SampleModelWindow() {
        if (ModelContext &model = *modelOf(&m); model.mAdoCn) model.mAdoCn->Close();
    }

    // Builds the sample model, once a fixture, at file or else as Sample.ahp
    // in the test folder folder, and opens it in the window.
    void openSample(const QString &folder, const QString &file = QString()) {
        Prompts p;
        if (path.isEmpty()) path = buildSampleModel(file.isEmpty() ? tempPath(folder) + QStringLiteral("/Sample.ahp") : file);
        QvTest::loadWithoutName(m, path, *p);
    }
};

} // namespace QvTest
