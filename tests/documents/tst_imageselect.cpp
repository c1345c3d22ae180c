// The image library dialog on a model alone and its file: the
// tables made for a model without them, pictures imported (names compared
// without letter case, bad files refused with nothing stored), attached,
// replaced, detached and deleted, each checked in the model's tables.
#include "ModelTree.h"
#include "NullHostsAreas.h"
#include "documents/DocumentsHost.h"
#include "documents/frmImageSelect.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "model/ModelChanges.h"

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>

namespace tests_imageselect {

namespace {

// The dialog opens for the node N2, selected.
struct Library : ModelTree {
    QvTest::ModelFile f;
    QTemporaryDir files;
    const QString oid = QStringLiteral("N2");
    Library() {
        model.mAdoCn = f.connection();
        model.mAppFilename = f.path();
        model.mDbSource = 1;
        model.mFacilitator = true;
        node(QString(), "N1", "Goal", 1);
        node("N1", "N2", "Cost");
        alt("A1", "Alpha");
        select("N2");
    }
    // A picture file of the name in a folder of the fixture.
    QString picture(const QString &name, const char *format = "PNG", const QString &folder = QString()) {
        QDir().mkpath(files.filePath(folder));
        const QString path = files.filePath(folder.isEmpty() ? name : folder + QLatin1Char('/') + name);
        QImage image(12, 8, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        if (!image.save(path, format)) qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    QString file(const QString &name, const QByteArray &bytes) {
        const QString path = files.filePath(name);
        if (!QvTest::writeFile(path, bytes)) qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    QVariant one(const char *sql, const QVariantList &v = {}) { return f.scalar(QString::fromLatin1(sql), v); }
    int count(const char *table) { return one(qPrintable(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table))).toInt(); }
    // Imports through the dialog's button with the file dialog answered.
    void import(frmImageSelect &d, QvTest::Prompts &p, const QString &path, const QString &refusal = QString()) {
        p->expectFile(Prompt::Kind::OpenFile, path);
        if (!refusal.isEmpty()) p->expectMessage(Prompt::vbOK, refusal);
        d.cmdImport_Click();
    }
    void choose(frmImageSelect &d, const QString &name) {
        const QList<QListWidgetItem *> hit = d.ListView1->findItems(name, Qt::MatchExactly);
        QVERIFY(hit.size() == 1);
        d.ListView1->setCurrentItem(hit.first());
    }
};

} // namespace

class tst_ImageSelect : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A model without the tables gets them, with the default picture only:
    // the list and the preview are empty. The first picture is number 1;
    // a name already in the library in other letters, or the default
    // picture's, is refused; so are an empty file, a file that is no picture
    // and a name too long, each naming the file, and nothing is stored.
    void importAndRefusals() {
        QvTest::Prompts p;
        Library x;
        QVERIFY(!x.f.cn().TableExists(QStringLiteral("Images")));
        frmImageSelect d(x.model, x.oid);
        QVERIFY(d.Form_Load());
        QCOMPARE(x.one("SELECT TextName FROM Images WHERE IID = -1").toString().trimmed(), QStringLiteral("Default.gif"));
        QCOMPARE(d.ListView1->count(), 0);
        QVERIFY(d.Picture1->pixmap().isNull());
        x.model.changes().setUnsavedByHand(false);
        x.import(d, p, x.picture(QStringLiteral("tower.png")));
        QCOMPARE(x.one("SELECT IID FROM Images WHERE TextName = 'tower.png'").toInt(), 1);
        QCOMPARE(d.ListView1->count(), 1);
        QVERIFY(x.model.mEditsNotInWorkingCopy);
        const QString exists = QStringLiteral("An image with this name already exists");
        x.import(d, p, x.picture(QStringLiteral("TOWER.PNG"), "PNG", QStringLiteral("other")), exists);
        x.import(d, p, x.picture(QStringLiteral("default.GIF"), "BMP"), exists);
        const QString empty = x.file(QStringLiteral("empty.bmp"), QByteArray());
        x.import(d, p, empty, empty);
        const QString text = x.file(QStringLiteral("notes.jpg"), "not a picture at all");
        x.import(d, p, text, text);
        const QString longName = x.picture(QString(47, QLatin1Char('x')) + QStringLiteral(".png"));
        x.import(d, p, longName, longName);
        QCOMPARE(x.count("Images"), 2);
        QCOMPARE(d.ListView1->count(), 1);
        x.import(d, p, x.picture(QStringLiteral("park.bmp"), "BMP"));
        QCOMPARE(x.one("SELECT MAX(IID) FROM Images").toInt(), 2);
        QV_VERIFY_PROMPTS(p);
    }

    // Attaching keeps one row per object: a second picture replaces the
    // first; the dialog opened again shows the attached picture; detaching
    // removes the row. A failed attachment is reported and keeps the old one.
    void attachReplaceDetach() {
        QvTest::Prompts p;
        Library x;
        {
            frmImageSelect d(x.model, x.oid);
            QVERIFY(d.Form_Load());
            x.import(d, p, x.picture(QStringLiteral("a.png")));
            x.import(d, p, x.picture(QStringLiteral("b.jpg"), "JPG"));
            x.choose(d, QStringLiteral("a.png"));
            d.cmdAttach_Click();
            x.choose(d, QStringLiteral("b.jpg"));
            d.cmdAttach_Click();
            QVERIFY(!d.Picture1->pixmap().isNull());
        }
        QCOMPARE(x.count("ImageRefs"), 1);
        QCOMPARE(x.one("SELECT IID FROM ImageRefs WHERE OID = 'N2'").toInt(), 2);
        x.f.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON ImageRefs BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        {
            frmImageSelect d(x.model, x.oid);
            QVERIFY(d.Form_Load());
            QVERIFY(!d.Picture1->pixmap().isNull());
            x.choose(d, QStringLiteral("a.png"));
            p->expectMessage(Prompt::vbOK, QStringLiteral("refused"));
            d.cmdAttach_Click();
            QCOMPARE(x.one("SELECT IID FROM ImageRefs WHERE OID = 'N2'").toInt(), 2);
            d.cmdDetach_Click();
            QVERIFY(d.Picture1->pixmap().isNull());
        }
        QCOMPARE(x.count("ImageRefs"), 0);
        QV_VERIFY_PROMPTS(p);
    }

    // Deleting asks; Yes removes the picture and every attachment of it. The
    // default picture cannot be deleted.
    void deleteImage() {
        QvTest::Prompts p;
        Library x;
        frmImageSelect d(x.model, x.oid);
        QVERIFY(d.Form_Load());
        x.import(d, p, x.picture(QStringLiteral("a.png")));
        x.import(d, p, x.picture(QStringLiteral("b.png")));
        x.choose(d, QStringLiteral("a.png"));
        d.cmdAttach_Click();
        x.f.exec(QStringLiteral("INSERT INTO ImageRefs (OID, IID) VALUES ('A1', 1)"));
        p->expectMessage(Prompt::vbNo, QStringLiteral("Delete the image \"a.png\""));
        d.cmdDelete_Click();
        QCOMPARE(x.count("Images"), 3);
        p->expectMessage(Prompt::vbYes, QStringLiteral("Delete the image \"a.png\""));
        d.cmdDelete_Click();
        QCOMPARE(x.count("Images"), 2);
        QCOMPARE(x.count("ImageRefs"), 0);
        QCOMPARE(d.ListView1->count(), 1);
        QVERIFY(d.Picture1->pixmap().isNull());
        QVERIFY_THROWS_EXCEPTION(QvError, ImageLibrary::remove(x.model, x.f.cn(), QStringLiteral("DEFAULT.gif")));
        QCOMPARE(x.count("Images"), 2);
        QV_VERIFY_PROMPTS(p);
    }

    // The commands hand the dialog the node's or the alternative's key; an
    // alternative must be chosen first.
    void commandsNameTheObject() {
        QvTest::Prompts p;
        Library x;
        const std::unique_ptr<DocumentsHost> host = QvTest::nullDocumentsHost(x.model);
        p->expectDialog(QStringLiteral("frmImageSelect"), false, [](QDialog &d) {
            QCOMPARE(static_cast<frmImageSelect &>(d).objectKey(), QStringLiteral("N2"));
        });
        ImageSelect::attachToNode(x.model, *host);
        p->expectMessage(Prompt::vbOK, QStringLiteral("Select an alternative first."));
        ImageSelect::attachToAlternative(x.model, *host);   // no alternatives list: no row chosen
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_ImageSelect)

} // namespace tests_imageselect
#include "tst_imageselect.moc"
