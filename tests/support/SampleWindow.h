// The bundled sample model opened in a main window of its own, as the
// facilitator opens it: the name prompt of the login is left empty, so the
// model opens on the combined participant. A test's own fixture derives
// from it and adds the steps and readings it needs.
#pragma once
#include "QvTest.h"
#include "TreeFixture.h"
#include "mainwindow/frmMain.h"
#include "platform/db/Connection.h"

#include <memory>

namespace QvTest {

struct SampleModelWindow {
    std::unique_ptr<frmMain> owner = std::make_unique<frmMain>();
    frmMain &m = *owner;
    QString path;

    SampleModelWindow() = default;
    SampleModelWindow(const SampleModelWindow &) = delete;
    SampleModelWindow &operator=(const SampleModelWindow &) = delete;
    ~SampleModelWindow() {
        if (m.mAdoCn) m.mAdoCn->Close();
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
