// The image library dialog and the table work behind it. Pictures are shown
// from their stored bytes; nothing is written outside the model.
#include "documents/frmImageSelect.h"

#include "documents/DocumentSupport.h"
#include "documents/DocumentsHost.h"
#include "model/ModelFields.h"
#include "model/ops/DocumentWrites.h"

#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/twips.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>

// ============================================================================
// ---- the tables ----
// ============================================================================

namespace ImageLibrary {

namespace {
QString quoted(const QString &path) { return QLatin1Char('"') + path + QLatin1Char('"'); }

// Both sides are trimmed and upper-cased, so " Logo.PNG" finds "logo.png". Only a null result
// means that no picture has the name; a number 0 would still count as found.
std::optional<qint32> numberOf(db::Connection &cn, const QString &name) {
    const QVariant v = cn.Scalar(QStringLiteral("SELECT IID FROM Images WHERE UPPER(TRIM(TextName)) = ?"),
                                 {name.trimmed().toUpper()});
    if (v.isNull()) return std::nullopt;
    return qint32(v.toLongLong());
}
} // namespace

QList<Picture> pictures(db::Connection &cn) {
    QList<Picture> out;
    QStringList names;
    // Rows with a negative number are left out. The name is trimmed here as it is in numberOf, so
    // a name taken from this list finds its row again.
    cn.forEachRow(QStringLiteral("SELECT IID, Image, TextName FROM Images WHERE IID >= 0 ORDER BY IID"), {}, names,
                  [&](QVariant *v) { out.append({qint32(v[0].toLongLong()), v[2].toString().trimmed(), v[1].toByteArray()}); });
    return out;
}

std::optional<QByteArray> attached(db::Connection &cn, const QString &oid) {
    const QVariant iid = cn.Scalar(QStringLiteral("SELECT IID FROM ImageRefs WHERE OID = ?"), {oid});
    // A reference to number 0 counts as no attachment, just like a missing row. A reference whose
    // picture is no longer in Images gives nothing too, so callers need no separate case for it.
    if (iid.isNull() || iid.toLongLong() == 0) return std::nullopt;
    const QVariant bytes = cn.Scalar(QStringLiteral("SELECT Image FROM Images WHERE IID = ?"), {iid});
    if (bytes.isNull()) return std::nullopt;
    return bytes.toByteArray();
}

// The checks run from the cheapest to the dearest: the name, the reading of the file, the
// decoding. The write comes after all of them; keep it last, or a refused file could leave a row
// behind.
Picture import(ModelContext &m, db::Connection &cn, const QString &path) {
    const QString name = QFileInfo(path).fileName().trimmed();
    if (name.isEmpty()) throw QvError(QStringLiteral("%1 is not a file.").arg(quoted(path)));
    // Exactly 50 characters still pass; 51 are refused.
    if (name.size() > NameWidth)
        throw QvError(QStringLiteral("The name of %1 is longer than %2 characters; rename the file and import it again.")
                          .arg(quoted(path))
                          .arg(NameWidth));
    // The default name is compared on its own, so it is refused whether or not the table has a row
    // under it.
    if (name.compare(DefaultName, Qt::CaseInsensitive) == 0 || numberOf(cn, name))
        throw QvError(QStringLiteral("An image with this name already exists"));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw QvError(QStringLiteral("%1 could not be read.").arg(quoted(path)));
    const QByteArray bytes = f.readAll();
    f.close();
    if (bytes.isEmpty()) throw QvError(QStringLiteral("%1 is empty.").arg(quoted(path)));
    // The decoding is only a test and its result is dropped. The file's own bytes are stored, so
    // the picture keeps its format and is not compressed a second time.
    QImage probe;
    if (!probe.loadFromData(bytes)) throw QvError(QStringLiteral("%1 is not a picture Quorvane can read.").arg(quoted(path)));
    Picture p;
    p.name = name;
    p.bytes = bytes;
    p.iid = DocumentWrites::addPicture(m, cn, bytes, QDateTime::currentDateTime(), name);
    return p;
}

// The name is resolved to a number first; when that fails the earlier attachment stays, since
// nothing has been written yet.
bool attach(ModelContext &m, db::Connection &cn, const QString &oid, const QString &name) {
    const std::optional<qint32> iid = numberOf(cn, name);
    if (!iid) return false;
    DocumentWrites::attachPicture(m, cn, oid, *iid);
    return true;
}

void detach(ModelContext &m, db::Connection &cn, const QString &oid) { DocumentWrites::detachPicture(m, cn, oid); }

void remove(ModelContext &m, db::Connection &cn, const QString &name) {
    // The name is trimmed before the comparison because numberOf trims too; otherwise a padded
    // default name would pass this test and still find its row.
    if (name.trimmed().compare(DefaultName, Qt::CaseInsensitive) == 0)
        throw QvError(QStringLiteral("The default image cannot be deleted."));
    const std::optional<qint32> iid = numberOf(cn, name);
    // An unknown name is no error: the call ends without a write.
    if (!iid) return;
    DocumentWrites::removePicture(m, cn, *iid);
}

} // namespace ImageLibrary

// ============================================================================
// ---- the dialog ----
// ============================================================================

namespace {
int px(int twips) { return Twips::toPixelsX(twips); }
int py(int twips) { return Twips::toPixelsY(twips); }
const QString kTitle = QStringLiteral("Image Selection");
} // namespace

frmImageSelect::frmImageSelect(ModelContext &model, const QString &oid, QWidget *parent)
    : QDialog(parent), m(model), mOID(oid) {
    setWindowTitle(kTitle);
    resize(px(10425), py(6075));
    auto *outer = new QHBoxLayout(this);
    // Builds one half of the dialog: the widget on top takes the spare height, and two buttons
    // stand below it. The buttons come in as references to pointers, so the dialog's members are
    // set by the call.
    auto half = [&](QWidget *top, QPushButton *&a, const char *aText, QPushButton *&b, const char *bText) {
        auto *col = new QVBoxLayout;
        col->addWidget(top, 1);
        auto *buttons = new QHBoxLayout;
        a = new QPushButton(QString::fromLatin1(aText), this);
        b = new QPushButton(QString::fromLatin1(bText), this);
        for (QPushButton *p : {a, b}) {
            p->setMinimumSize(px(2520), py(630));
            // Push buttons in a QDialog are auto-default, so Enter could press one of them; turned
            // off, Enter starts no import or delete.
            p->setAutoDefault(false);
            buttons->addWidget(p);
        }
        col->addLayout(buttons);
        outer->addLayout(col, 1);
    };
    ListView1 = new QListWidget(this);
    ListView1->setViewMode(QListView::IconMode);
    ListView1->setFlow(QListView::LeftToRight);
    ListView1->setResizeMode(QListView::Adjust);
    // Static movement keeps the user from dragging the icons out of the order in which they were
    // added.
    ListView1->setMovement(QListView::Static);
    ListView1->setIconSize(QSize(64, 64));
    ListView1->setFrameStyle(QFrame::Box | QFrame::Plain);
    ListView1->setMinimumSize(px(5100) / 2, py(5205) / 2);
    Picture1 = new QLabel(this);
    Picture1->setAlignment(Qt::AlignCenter);
    Picture1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Picture1->setMinimumSize(px(5085) / 2, py(5205) / 2);
    // These two calls create the four buttons, so they must stay above the connects, which would
    // otherwise get null pointers.
    half(ListView1, cmdImport, "&Import Image", cmdDelete, "&Delete Image");
    half(Picture1, cmdAttach, "&Attach", cmdDetach, "De&tach");
    connect(cmdImport, &QPushButton::clicked, this, [this] { cmdImport_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdAttach, &QPushButton::clicked, this, [this] { cmdAttach_Click(); });
    connect(cmdDetach, &QPushButton::clicked, this, [this] { cmdDetach_Click(); });
}

// Defined here, where db::Connection is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete it.
frmImageSelect::~frmImageSelect() = default;

// Must succeed before the dialog is shown: it opens mCn, and without mCn each button's handler
// returns at once. A QvError from any step is shown to the user and becomes false.
bool frmImageSelect::Form_Load() {
    ModelContext &model = m;
    try {
        db::Connection *cn = ModelFields::connection(model);
        if (!cn || !cn->isOpen()) throw QvError(QStringLiteral("No model is open."));
        // The tables are set up on the model's own connection before the second one is opened, and
        // the second one then confirms that it sees them.
        ModelFields::setUpImageTables(model);
        mCn = ModelFields::connection(model)->openSecond();
        if (!mCn->TableExists(QStringLiteral("Images")))
            throw QvError(QStringLiteral("The model's image tables could not be made."));
        // Emptied first, so that a second load does not list the pictures twice.
        ListView1->clear();
        for (const ImageLibrary::Picture &p : ImageLibrary::pictures(*mCn)) addItem(p);
        // With nothing attached the empty byte array makes showPreview clear the label.
        showPreview(ImageLibrary::attached(*mCn, mOID).value_or(QByteArray()));
        return true;
    } catch (const QvError &e) {
        Prompt::MsgBox(e.message(), Prompt::vbExclamation, kTitle, this);
        return false;
    }
}

void frmImageSelect::addItem(const ImageLibrary::Picture &p) {
    QImage image;
    image.loadFromData(p.bytes);
    // A null image is not scaled, so a picture that cannot be decoded still gets an item with its
    // name and can be selected and deleted. A picture of 640 by 320 becomes an icon of 64 by 32.
    const QPixmap icon = QPixmap::fromImage(image.isNull() ? image : image.scaled(ListView1->iconSize(), Qt::KeepAspectRatio,
                                                                                  Qt::SmoothTransformation));
    // Given the list as parent, the item adds itself at the end and is owned by the list. Its text
    // must stay the stored name, because attaching and deleting find the picture by it.
    auto *item = new QListWidgetItem(QIcon(icon), p.name, ListView1);
    item->setData(Qt::UserRole, p.iid);
}

void frmImageSelect::showPreview(const QByteArray &bytes) {
    QImage image;
    if (bytes.isEmpty() || !image.loadFromData(bytes)) {
        Picture1->clear();
        return;
    }
    // The label may have next to no size before the dialog is laid out, as during Form_Load, so
    // the room is never taken as less than 16 by 16.
    const QSize room = Picture1->contentsRect().size().expandedTo(QSize(16, 16));
    Picture1->setPixmap(QPixmap::fromImage(
        image.width() > room.width() || image.height() > room.height() ? image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                                                       : image));
}

void frmImageSelect::cmdImport_Click() {
    if (!mCn) return;
    const QString path = Prompt::GetOpenFileName(QStringLiteral("Select Image:"), QString(),
                                                 QStringLiteral("Image Files (*.bmp *.jpg *.jpeg *.gif *.png);;All Files (*)"), this);
    if (path.isEmpty()) return;
    try {
        // The icon is added after the import has returned, so a refused file leaves the list as it
        // was.
        const ImageLibrary::Picture p = ImageLibrary::import(m, *mCn, path);
        addItem(p);
    } catch (const QvError &e) {
        Prompt::MsgBox(e.message(), Prompt::vbExclamation, kTitle, this);
    }
}

void frmImageSelect::cmdAttach_Click() {
    QListWidgetItem *item = ListView1->currentItem();
    if (!mCn || !item) return;
    try {
        if (!ImageLibrary::attach(m, *mCn, mOID, item->text())) return;
        // Read back from the tables instead of taken from the icon, so the preview shows what is
        // really attached.
        showPreview(ImageLibrary::attached(*mCn, mOID).value_or(QByteArray()));
    } catch (const QvError &e) {
        Prompt::MsgBox(e.message(), Prompt::vbExclamation, kTitle, this);
    }
}

void frmImageSelect::cmdDetach_Click() {
    if (!mCn) return;
    try {
        ImageLibrary::detach(m, *mCn, mOID);
        // Reached only when the detach did not throw; after a failure the preview keeps the
        // picture.
        Picture1->clear();
    } catch (const QvError &e) {
        Prompt::MsgBox(e.message(), Prompt::vbExclamation, kTitle, this);
    }
}

void frmImageSelect::cmdDelete_Click() {
    QListWidgetItem *item = ListView1->currentItem();
    if (!mCn || !item) return;
    // Copied now, because the item is deleted further down.
    const QString name = item->text();
    if (Prompt::MsgBox(QStringLiteral("Delete the image \"%1\" from the library and from every node and alternative it is "
                                      "attached to?")
                           .arg(name),
                       Prompt::vbYesNo | Prompt::vbQuestion, kTitle, this) != Prompt::vbYes)
        return;
    try {
        // The tables come first: if this throws, the item stays in the list. Deleting a
        // QListWidgetItem also takes it out of its list.
        ImageLibrary::remove(m, *mCn, name);
        delete item;
        // The deleted picture may have been the one attached to this object, so the attachment is
        // read again.
        showPreview(ImageLibrary::attached(*mCn, mOID).value_or(QByteArray()));
    } catch (const QvError &e) {
        Prompt::MsgBox(e.message(), Prompt::vbExclamation, kTitle, this);
    }
}

// ============================================================================
// ---- the commands ----
// ============================================================================

namespace {
void openFor(ModelContext &m, DocumentsHost &w, const QString &oid) {
    // Set before the dialog loads, so the window's OID names this object even when the loading
    // fails. Form_Load has then already told the user, and the dialog is not shown.
    w.setOID(oid);
    frmImageSelect dialog(m, oid, w.frmMainWidget());
    if (!dialog.Form_Load()) return;
    Prompt::ExecDialog(dialog, QStringLiteral("frmImageSelect"));
}
} // namespace

void ImageSelect::attachToNode(ModelContext &m, DocumentsHost &w) {
    const QString key = w.selectedKey();
    if (key.isEmpty()) return;
    openFor(m, w, key);
}

void ImageSelect::attachToAlternative(ModelContext &m, DocumentsHost &w) {
    FlexGrid *alts = w.flxAlts();
    // A missing list, no current row and a row without an alternative all end as an empty
    // identifier, and so share one message below.
    const QString aid = alts && alts->Row() >= 0 ? DocumentSupport::altOfListRow(m, alts->Row()) : QString();
    if (aid.isEmpty() || !ModelFields::alternativeExists(m, aid)) {
        Prompt::MsgBox(QStringLiteral("Select an alternative first."), Prompt::vbOKOnly, kTitle, w.frmMainWidget());
        return;
    }
    openFor(m, w, aid);
}
