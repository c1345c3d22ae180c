// Window, text box and process helpers.
#include "common/Globals.h"

#include "platform/prompt.h"
#include "platform/twips.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>
#include <QWidget>

namespace Globals {

namespace {
QScreen *screenOf(QWidget *w) {
    QScreen *s = w ? w->screen() : nullptr;
    return s ? s : QGuiApplication::primaryScreen();
}
// The sensitivity windows in the order they loaded; closed ones drop out.
std::vector<QPointer<QWidget>> &sensitivityWindows() {
    static std::vector<QPointer<QWidget>> list;
    return list;
}
} // namespace

void subCenterForm(QWidget *form) {
    if (!form) return;
    QScreen *s = screenOf(form);
    if (!s) return;
    const QRect screen = s->geometry();
    const QSize size = form->frameGeometry().size();
    form->move(screen.left() + screen.width() / 2 - size.width() / 2, screen.top() + screen.height() / 2 - size.height() / 2);
}

void subCascadeSensitivityForm(QWidget *form) {
    if (!form) return;
    auto &list = sensitivityWindows();
    std::erase_if(list, [form](const QPointer<QWidget> &w) { return w.isNull() || w == form; });
    list.emplace_back(form);
    if (list.size() == 1) {
        subCenterForm(form);
        return;
    }
    QWidget *before = list[list.size() - 2];
    form->resize(before->size());
    form->move(before->pos() + QPoint(Twips::toPixelsX(300), Twips::toPixelsY(300)));
}

int fcnTaskbarHeight() {
    QScreen *s = QGuiApplication::primaryScreen();
    if (!s) return 0;
    const QRect all = s->geometry(), avail = s->availableGeometry();
    if (avail.height() < all.height()) return int(std::lround((all.height() - avail.height()) * Twips::perPixelY()));
    if (avail.width() < all.width()) return int(std::lround(all.height() * Twips::perPixelY()));
    return 0;
}

int fcnTaskbarWidth() {
    QScreen *s = QGuiApplication::primaryScreen();
    if (!s) return 0;
    const QRect all = s->geometry(), avail = s->availableGeometry();
    if (avail.width() < all.width()) return int(std::lround((all.width() - avail.width()) * Twips::perPixelX()));
    if (avail.height() < all.height()) return int(std::lround(all.width() * Twips::perPixelX()));
    return 0;
}

int fcnScrollBarsShown(QWidget *control) {
    auto *area = qobject_cast<QAbstractScrollArea *>(control);
    if (!area) return 0;
    const bool v = area->verticalScrollBar() && area->verticalScrollBar()->isVisibleTo(area);
    const bool h = area->horizontalScrollBar() && area->horizontalScrollBar()->isVisibleTo(area);
    return v && h ? 4 : v ? 1 : h ? 2 : 0;
}

void subSelectAllText(QWidget *control) {
    if (auto *e = qobject_cast<QLineEdit *>(control)) e->selectAll();
    else if (auto *t = qobject_cast<QTextEdit *>(control)) t->selectAll();
    else if (auto *p = qobject_cast<QPlainTextEdit *>(control)) p->selectAll();
}

void subDigitsOnlyTextBox(QLineEdit *box) {
    if (!box) return;
    const QString t = box->text();
    if (t.isEmpty()) return;
    const QChar last = t.back();
    if (t == QLatin1String("-") || (last >= u'0' && last <= u'9')) return;
    Prompt::MsgBox(QStringLiteral("Invalid character '") + last + QLatin1Char('\''), Prompt::vbExclamation, QString(), box);
    box->setText(t.left(t.size() - 1));
    box->setCursorPosition(int(box->text().size()));
}

QStringList fcnRunningProcessNames() {
    QStringList names;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString &pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        pid.toInt(&numeric);
        if (!numeric) continue;
        QString name = QFileInfo(proc.filePath(pid + QStringLiteral("/exe"))).symLinkTarget();
        if (name.isEmpty()) {
            QFile comm(proc.filePath(pid + QStringLiteral("/comm")));
            if (comm.open(QIODevice::ReadOnly)) name = QString::fromLocal8Bit(comm.readAll()).trimmed();
        }
        if (name.endsWith(QLatin1String(" (deleted)"))) name.chop(10);
        if (!name.isEmpty()) names << QFileInfo(name).fileName();
    }
    return names;
}

bool fcnProcessRunningTwice(const QStringList &programNames, const QStringList &running) {
    int count = 0;
    for (const QString &wanted : programNames)
        for (const QString &p : running)
            if (p.toUpper() == wanted.toUpper()) ++count;
    return count > 1;
}

bool fcnProcessRunningTwice(const QStringList &programNames) {
    return fcnProcessRunningTwice(programNames, fcnRunningProcessNames());
}

} // namespace Globals
