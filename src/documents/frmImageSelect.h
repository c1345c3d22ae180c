// The image library of a model: pictures stored whole in table Images under a
// number and a name, and at most one of them attached to each node or
// alternative in table ImageRefs. ImageLibrary reads and writes the tables
// (every change one transaction); frmImageSelect is the dialog that shows the
// library as icons and the attached picture, imports picture files and
// attaches, detaches and deletes pictures.
#pragma once
#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class DocumentsHost;
class ModelContext;
class QLabel;
class QListWidget;
class QPushButton;
namespace db { class Connection; }

namespace ImageLibrary {

// The name of the default picture, which the library never lists.
inline const QString DefaultName = QStringLiteral("Default.gif");
// The longest name the table holds.
constexpr int NameWidth = 50;

struct Picture {
    qint32 iid = 0;
    QString name;
    QByteArray bytes;
};

// Every picture but the default one, by number.
QList<Picture> pictures(db::Connection &cn);
// The bytes of the picture attached to the object, or nothing.
std::optional<QByteArray> attached(db::Connection &cn, const QString &oid);
// Stores the picture file under its file name and returns its number. Throws
// QvError with a message naming the file for a file that cannot be read, is
// empty or is no picture, a name longer than the table holds, and a name the
// library has already (in any letter case, the default picture's included);
// nothing is stored then. The writes go on cn (the model's connection or a
// second one to it) and note their change on the model m.
Picture import(ModelContext &m, db::Connection &cn, const QString &path);
// Attaches the picture of the name (any letter case) to the object in place
// of its earlier one; false when no picture has the name.
bool attach(ModelContext &m, db::Connection &cn, const QString &oid, const QString &name);
void detach(ModelContext &m, db::Connection &cn, const QString &oid);
// Removes the picture and every attachment of it; the default picture is
// refused (QvError).
void remove(ModelContext &m, db::Connection &cn, const QString &name);

} // namespace ImageLibrary

class frmImageSelect : public QDialog {
    Q_OBJECT
public:
    // Works on a connection of its own to the model; the pictures shown
    // attached are those of the object oid (a node's or an alternative's key).
    frmImageSelect(ModelContext &m, const QString &oid, QWidget *parent = nullptr);
    ~frmImageSelect() override;

    QListWidget *ListView1 = nullptr;
    QLabel *Picture1 = nullptr;
    QPushButton *cmdImport = nullptr, *cmdDelete = nullptr, *cmdAttach = nullptr, *cmdDetach = nullptr;

    // False when the library could not be read (the user was told).
    bool Form_Load();
    void cmdImport_Click();
    void cmdDelete_Click();
    void cmdAttach_Click();
    void cmdDetach_Click();

    QString objectKey() const { return mOID; }

private:
    void addItem(const ImageLibrary::Picture &p);
    void showPreview(const QByteArray &bytes);
    ModelContext &m;
    QString mOID;
    std::unique_ptr<db::Connection> mCn;
};

namespace ImageSelect {
// The commands: the dialog for the selected node of the current tree, or for
// the alternative of the alternatives list's current row, that object made
// the window's OID first.
void attachToNode(ModelContext &m, DocumentsHost &w);
void attachToAlternative(ModelContext &m, DocumentsHost &w);
} // namespace ImageSelect
