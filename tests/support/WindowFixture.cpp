/*
 * Drives the main window, its model and outside database files through steps that tests share. The
 * typed edits go through toolbar commands, focus and key events, run the event loop so that the
 * effects land, then read the tab, grid and model to report whether they did. Loading passes the
 * path through the model's fields instead of an argument. The outside-table and counting helpers
 * open database connections of their own, and the picture helpers paint on white images, so
 * neither needs a loaded model.
 */
#include "WindowFixture.h"

#include "ModelFixture.h"
#include "PgServer.h"
#include "QvTest.h"
#include "automation/Application.h"
#include "automation/Session.h"
#include "model/ModelContext.h"
#include "model/SQLServer.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/hosts/ModelLoadingHostOver.h"
#include "mainwindow/file/RecoveryCopy.h"
#include "model/ModelFiles.h"
#include "hierarchy/LoadTreeControl.h"
#include "allocation/AllocationOpening.h"
#include "allocation/engine/QVresourceAllocation.h"
#include "assessment/UtilityCurveView.h"
#include "platform/tabs/TabStrip.h"
#include "shell/WindowParts.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "group/GroupCommands.h"

#include <QBuffer>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <QDirIterator>
#include <QImage>
#include <QPainter>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace QvTest {

bool typeCurveHigh(frmMain &m, const QString &high) {
    m.tlbMain_ToolClick(QStringLiteral("ID_Go_DataGrid"));
    QCoreApplication::processEvents();
    FlexGrid *g = WindowParts::flxData(m);
    if (!g || !g->isVisible()) return false;
    const int c = g->ColIndex(QStringLiteral("N7"));
    if (c < 0) return false;
    // The edit command below names no column, so the cell has to be selected first; the column is
    // looked up by key because its position may differ.
    g->Select(2, c);
    g->setFocus();
    m.tlbMain_ToolClick(QStringLiteral("ID_DataEditUtilityCurve"));
    QCoreApplication::processEvents();
    UtilityCurveView *v = m.utilityCurveView();
    // The High value must still be 2000 here, so a curve that already shows another one is refused
    // before anything is typed.
    if (!m.Tab1 || m.Tab1->CurrTab() != 9 || !v->txtHigh || !v->txtHigh->isVisible() || v->mHigh != 2000) return false;
    v->txtHigh->setFocus();
    v->txtHigh->selectAll();
    QTest::keyClicks(v->txtHigh, high);
    QTest::mouseClick(v->cmdUCApply, Qt::LeftButton);
    QCoreApplication::processEvents();
    // The text is parsed to a float for the comparison, so high has to be a plain number: "2500"
    // passes once mHigh is 2500, while unreadable text parses as 0.
    return m.Tab1->CurrTab() == 9 && v->mHigh == high.toFloat() && m.model().mFormulaChanged;
}

bool typeAllocationCost(frmMain &m, const QString &cost) {
    m.tlbMain_ToolClick(QStringLiteral("ID_subResourceAllocationWithoutExcel"));
    QCoreApplication::processEvents();
    // Holding the shared pointer to the end keeps the engine alive while g refers to a grid on its
    // form.
    const std::shared_ptr<QVresourceAllocation> engine = Allocation::mBXCls(m.model());
    if (!engine || !engine->mFrmBX) return false;
    FlexGrid &g = engine->mFrmBX->flxBX();
    if (!g.isVisible() || g.Rows() < 2) return false;
    g.window()->activateWindow();
    // The keys below go to the application's focus widget, which is null until one of its windows
    // is active.
    if (!QTest::qWaitForWindowActive(g.window())) return false;
    g.Select(1, 5);   // the first alternative's cost
    g.setFocus();
    // The first key opens the cell's editor, which takes the rest.
    for (const QChar ch : cost) QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    // The cell is compared as text, so a cost that the grid shows in another form than it was
    // typed counts as not taken.
    return !g.IsEditing() && g.TextMatrix(1, 5) == cost && engine->mCostsChanged;
}

void loadInWindow(frmMain &m, const QString &path) {
    const QFileInfo fi(path);
    // subFileLoad receives just the window, so these fields must be set before it runs. For
    // "/tmp/a/Sample.ahp" the location becomes "/tmp/a/", with its closing slash, and the name
    // "Sample.ahp".
    m.model().mDbSource = 1;
    m.model().mLocation = fi.absolutePath() + QLatin1Char('/');
    m.model().mModelName = fi.fileName();
    ModelLoadingOver::subFileLoad(m);
}

void setModelFile(frmMain &m, const QString &path) { setModelFile(m.model(), path); }

void loadWithoutName(frmMain &m, const QString &path, Prompt::ScriptedResponder &script) {
    // Both answers are queued before the load because the prompts come up while it runs.
    script.expectInput(QString(), QStringLiteral("Enter name"));
    script.expectMessage(Prompt::vbOK, QStringLiteral("No name was entered"));
    loadInWindow(m, path);
}

QStringList childNames(frmMain &m, const QString &key) {
    QStringList out;
    // The tree gives the keys and their order, but the names come from the node records, so a
    // caption changed in the tree alone does not show here.
    for (const TreeNode &c : m.mtv->Nodes(key).ChildNodes()) out << m.model().mcNodeDefs.Item(c.Key()).NodeName;
    return out;
}

QStringList alternativeKeys(const frmMain &m) {
    QStringList out;
    for (const AltGlobal &a : m.model().mcAltsGlobal) out << a.AID;
    return out;
}

QStringList activeAlternatives(const frmMain &m) {
    QStringList out;
    for (const QString &a : m.model().mcAltsActive) out << a;
    return out;
}

void judgmentCellAt(frmMain &m, int r, int c) {
    FlexGrid *g = m.judgmentFlex();
    g->setRow(r);
    g->setCol(c);
}

int createModel(frmMain &w, const QString &path) { return createModel(w.model(), path); }

void renameGoal(frmMain &w, const QString &name) {
    TreeNode goal = LoadTree::FirstNode(*w.mtv);
    goal.setText(name);
    w.model().store().mcNodeDefs.Item(goal.Key()).NodeName = name;
    w.model().changes().setUnsavedByHand(true);
}

QString sampleCopy(const QString &name) {
    // The master is built once per run, on the first call; later calls just copy it, so a test's
    // edits stay in its own copy.
    static const QString master = buildSampleModel(tempPath(QStringLiteral("master/Sample.ahp")));
    return freshCopy(master, name);
}

SessionPtr openAsFacilitator(Application &app, const QString &file) {
    const auto before = Prompt::responder();
    auto login = std::make_shared<Prompt::ScriptedResponder>();
    login->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
    // The login script is in place just while the session is created and opened; the caller's
    // responder is put back afterwards, so its own expectations are not used up by the login.
    Prompt::setResponder(login);
    SessionPtr s = app.CreateSession();
    s->setHideSplashScreen(true);
    app.OpenSessionWithExistingModel(s, file);
    Prompt::setResponder(before);
    return s;
}

int countIn(const QString &file, const QString &sql) {
    db::Connection cn(db::Connection::fileConnectionString(file));
    // Set before Open, so that counting does not hold a lock on a file that a window may have
    // open.
    cn.setHoldsLock(false);
    cn.Open();
    // A result that does not convert to a number comes back as 0.
    return cn.Scalar(sql).toInt();
}

void showMappedDataGrid(frmMain &m) {
    m.resize(1400, 900);
    m.show();
    m.tlbMain_ToolClick(QStringLiteral("ID_Go_DataGrid"));
    m.tlbMain->Tools(QStringLiteral("ID_cmbPerson")).ComboBox().setListIndex(0);
    // The handler is called directly, so the switch of person does not depend on setListIndex
    // raising it.
    m.mGroup->cmbPerson_Click();
    for (int k = 1; k <= 5; ++k) m.model().store().mcAltsGlobal.Item(k).MID = QStringLiteral("K%1").arg(k);
}

void mapColumn(frmMain &m, const QString &column, const QString &file, const QString &table, const QString &field) {
    // A reference into the store, so the assignments below change the model's own column record.
    clsGridColumn &d = m.model().store().mcGridColsDefs.Item(column);
    d.ColumnConnection = file;
    d.ExDatabaseType = 1;
    d.ExTableName = table;
    d.ExFieldName = field;
    d.ExKeyFieldName = QStringLiteral("MapKey");
    m.model().mMappingExists = true;
}

void writeOutsideTable(const QString &path, const QString &table, const QStringList &fields,
                       const QList<OutsideRow> &rows, const QString &keyType) {
    const QString name = QStringLiteral("outsidetable");
    {
        // The named connection leaves the default one alone. The inner block ends the lives of dbx
        // and q before removeDatabase, which would otherwise find the connection still in use.
        QSqlDatabase dbx = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        dbx.setDatabaseName(path);
        QVERIFY(dbx.open());
        QSqlQuery q(dbx);
        // With keyType "text" and fields Cost and Speed this gives "MapKey text, Cost, Speed".
        // Fields without a type have no affinity in SQLite, so their values stay the text that is
        // bound.
        QStringList cols{QStringLiteral("MapKey ") + keyType};
        for (const QString &f : fields) cols << f;
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, cols.join(QStringLiteral(", ")))));
        for (const OutsideRow &r : rows) {
            QStringList marks;
            // One mark per value of the row, not per field: with two fields a row needs three
            // values, or the insert fails.
            for (int i = 0; i < r.size(); ++i) marks << QStringLiteral("?");
            q.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, marks.join(QLatin1Char(','))));
            for (const QString &v : r) q.addBindValue(v == QLatin1String("<null>") ? QVariant() : QVariant(v));
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        dbx.close();
    }
    QSqlDatabase::removeDatabase(name);
}

QImage shownOnWhite(QWidget &widget, const QRect &part, QWidget::RenderFlags flags) {
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // The part is painted at the place it has in the widget, so a part at (10, 20) lands at (10,
    // 20) and the rest stays white; a null rectangle paints the whole widget.
    widget.render(&image, part.topLeft(), part.isNull() ? QRegion() : QRegion(part), flags);
    return image;
}

QImage drawnOnWhite(const QSize &size, const std::function<void(QPainter &)> &draw) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    draw(p);
    // Ended before the return so that no painter is still active on the image as it is handed out.
    p.end();
    return image;
}

QString pngHex(const QColor &colour) {
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return QString::fromLatin1(bytes.toHex());
}

} // namespace QvTest
