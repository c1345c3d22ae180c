#include "QvTest.h"
#include "RunFolders.h"

#include "common/PasswordRetries.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace QvTest {

namespace {
QTemporaryDir *gRoot = nullptr;

void failOnUnexpectedPrompt(const QString &what) {
    QTest::qFail(qPrintable(QStringLiteral("Unexpected prompt: ") + what), __FILE__, __LINE__);
}

// Where the test's private folders go: in memory when the machine offers a
// folder there. The program syncs its settings and model files to the disk
// at every write, as it should; on a busy disk those waits, not the work,
// made up most of a test's time.
QString testFolderBase() {
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    return memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
}

// Removes a folder another user left, links as links: each folder is made
// this process's own first, as a test may have given up the administrator's
// right to read others' folders but keeps the right to change their owner.
void removeOthersTree(const QByteArray &path) {
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0) return;
    if (!S_ISDIR(st.st_mode)) {
        ::unlink(path.constData());
        return;
    }
    if (::chown(path.constData(), ::geteuid(), ::getegid()) == 0) ::chmod(path.constData(), 0700);
    if (DIR *d = ::opendir(path.constData())) {
        QList<QByteArray> names;
        while (const dirent *e = ::readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.append(e->d_name);
        ::closedir(d);
        for (const QByteArray &n : names) removeOthersTree(path + '/' + n);
    }
    ::rmdir(path.constData());
}
} // namespace

QString root() { return gRoot ? gRoot->path() : QDir::tempPath(); }

void prepareEnvironment() {
    // A test's own child (a program the test kills, a second instance) makes
    // its folders inside its parent's, so that the parent's clean-up takes
    // them too: a killed child cannot remove its own, and each one left in
    // memory holds tens of megabytes until the machine restarts.
    const QByteArray parent = qgetenv("QV_TEST_PARENT_ROOT");
    const bool nested = !parent.isEmpty() && ::access(parent.constData(), W_OK | X_OK) == 0;
    // A child that cannot write there (it runs as another user) names its
    // folder after the first test program's, which finds and removes it at
    // its end: the child's own parent may be a child the test killed.
    const QByteArray top = qgetenv("QV_TEST_TOP_NAME");
    const QString name = !parent.isEmpty() && !nested && !top.isEmpty()
        ? QStringLiteral("/") + QFile::decodeName(top) + QStringLiteral("-child-XXXXXX")
        : QStringLiteral("/qvtest-XXXXXX");
    gRoot = new QTemporaryDir((nested ? QFile::decodeName(parent) : testFolderBase()) + name);
    // Qt Test ends the program itself for a listing (-functions, -datatags,
    // -help), past the clean-up after the run.
    static bool removalRegistered = false;
    if (!removalRegistered) removalRegistered = std::atexit([] { removeEnvironment(); }) == 0;
    const QString r = gRoot->path();
    qputenv("QV_TEST_PARENT_ROOT", QFile::encodeName(r));
    if (parent.isEmpty()) qputenv("QV_TEST_TOP_NAME", QFile::encodeName(QFileInfo(r).fileName()));
    useRunFolders(r);
    // The machine-wide settings scope reads from here too.
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(r + QStringLiteral("/config-system")));
    QDir(r).mkpath(QStringLiteral("config-system"));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

void prepareApplication() {
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Quorvane"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, root() + QStringLiteral("/config"));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, root() + QStringLiteral("/config-system"));
    Prompt::setFailureHook(&failOnUnexpectedPrompt);
    // With no script installed, any prompt is unexpected.
    Prompt::setResponder(std::make_shared<Prompt::ScriptedResponder>());
    // A wrong password at a scripted login costs no real wait; a test that
    // looks at the waits installs its own recorder.
    Participants::passwordRetries().wait = [](int) {};
}

void removeEnvironment() {
    if (!gRoot) return;
    // Tests leave folders without write access behind; open them up first so
    // the whole root goes. Only real folders: a change of rights follows a
    // link, and tests plant links to devices (/dev/zero, /dev/null) and to
    // files of their own.
    QDirIterator it(gRoot->path(), QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QByteArray name = QFile::encodeName(it.next());
        struct stat st {};
        if (::lstat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode)) ::chmod(name.constData(), 0700);
    }
    // The folders of children that ran as another user (see prepareEnvironment).
    const QString base = testFolderBase();
    const QString own = QFileInfo(gRoot->path()).fileName();
    const bool first = qEnvironmentVariable("QV_TEST_TOP_NAME") == own;
    delete gRoot;
    gRoot = nullptr;
    if (!first) return;
    const QStringList children = QDir(base).entryList({own + QStringLiteral("-child-*")}, QDir::Dirs | QDir::NoSymLinks | QDir::Hidden);
    for (const QString &child : children) removeOthersTree(QFile::encodeName(base + QLatin1Char('/') + child));
}

Prompts::Prompts() : mResponder(std::make_shared<Prompt::ScriptedResponder>()) { Prompt::setResponder(mResponder); }
Prompts::~Prompts() { Prompt::setResponder(std::make_shared<Prompt::ScriptedResponder>()); }

QString tempPath(const QString &name) {
    QDir d(root() + QStringLiteral("/tmp"));
    return d.filePath(name);
}

QString tempModelPath(const QString &name) {
    const QString dir = tempPath(name);
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name + QStringLiteral(".ahp");
}

QString freshCopy(const QString &master, const QString &name) {
    static int copies = 0;
    const QString dir = tempPath(QStringLiteral("copy%1").arg(++copies));
    QDir().mkpath(dir);
    const QString copy = dir + QLatin1Char('/') + name;
    QFile::copy(master, copy);
    QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner);
    return copy;
}

bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    return f.write(bytes) == bytes.size();
}

QByteArray fileBytes(const QString &path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

QString freshFolder(const QString &name) {
    const QString dir = tempPath(name);
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

UrlCatcher::UrlCatcher(const QStringList &schemes) : mSchemes(schemes) {
    for (const QString &scheme : mSchemes) QDesktopServices::setUrlHandler(scheme, this, "open");
}

UrlCatcher::~UrlCatcher() {
    for (const QString &scheme : mSchemes) QDesktopServices::unsetUrlHandler(scheme);
}

void UrlCatcher::open(const QUrl &url) { opened << url; }

} // namespace QvTest
