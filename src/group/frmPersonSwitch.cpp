#include "group/frmPersonSwitch.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QStyle>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

frmPersonSwitch::frmPersonSwitch(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPersonSwitch"));
    setWindowTitle(QStringLiteral("Switch to ...."));
    lstPeople = new QTreeWidget(this);
    lstPeople->setObjectName(QStringLiteral("lstPeople"));
    lstPeople->setColumnCount(2);
    lstPeople->setHeaderLabels({QStringLiteral("#"), QStringLiteral("Participant")});
    lstPeople->headerItem()->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    lstPeople->headerItem()->setTextAlignment(1, Qt::AlignCenter);
    lstPeople->setRootIsDecorated(false);
    lstPeople->header()->setStretchLastSection(true);
    // The picker sees the keys first: digits pick rows, not the list's own search.
    lstPeople->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lstPeople);
    connect(lstPeople, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
    resize(260, 300);
}

void frmPersonSwitch::setPeople(const QStringList &names, int selected) {
    lstPeople->clear();
    for (int i = 0; i < names.size(); ++i) {
        auto *item = new QTreeWidgetItem({QString::number(i + 1), names[i]});
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        // A name the list must elide (one longer than the screen is wide) is whole in its tooltip.
        item->setToolTip(1, names[i]);
        lstPeople->addTopLevelItem(item);
    }
    lstPeople->resizeColumnToContents(0);
    lstPeople->setCurrentItem(nullptr);
    choose(selected);
    // The picker opens wide enough for the longest name, as far as the screen allows.
    const QScreen *s = QGuiApplication::primaryScreen();
    const QFontMetrics fm(lstPeople->font());
    int longest = 0;
    for (const QString &n : names) longest = std::max(longest, fm.horizontalAdvance(n));
    // The item's margins on both sides of its text, the list's frame and its scroll bar.
    const int margins = 2 * (lstPeople->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lstPeople) + 1) + 8;
    const int namesWidth = lstPeople->columnWidth(0) + longest + margins + 2 * lstPeople->frameWidth() +
                           lstPeople->verticalScrollBar()->sizeHint().width();
    const QMargins m = layout()->contentsMargins();
    int want = namesWidth + m.left() + m.right();
    if (s) want = std::min(want, s->availableGeometry().width() * 9 / 10);
    if (want > width()) resize(want, height());
    if (s) move(s->availableGeometry().center() - rect().center());
}

int frmPersonSwitch::chosen() const {
    QTreeWidgetItem *item = lstPeople->currentItem();
    return item ? lstPeople->indexOfTopLevelItem(item) : -1;
}

void frmPersonSwitch::choose(int row) {
    if (row >= 0 && row < lstPeople->topLevelItemCount()) lstPeople->setCurrentItem(lstPeople->topLevelItem(row));
}

bool frmPersonSwitch::handleKey(QKeyEvent *e) {
    const int key = e->key();
    if (key >= Qt::Key_1 && key <= Qt::Key_9) {
        if (key - Qt::Key_1 < lstPeople->topLevelItemCount()) choose(key - Qt::Key_1);
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        accept();
        return true;
    }
    if (key == Qt::Key_Escape) {
        lstPeople->setCurrentItem(nullptr);
        reject();
        return true;
    }
    return false;
}

void frmPersonSwitch::keyPressEvent(QKeyEvent *e) {
    if (!handleKey(e)) QDialog::keyPressEvent(e);
}

bool frmPersonSwitch::eventFilter(QObject *watched, QEvent *e) {
    if (watched == lstPeople && e->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent *>(e))) return true;
    return QDialog::eventFilter(watched, e);
}

void frmPersonSwitch::closeEvent(QCloseEvent *e) {
    // The close box keeps the row that is current.
    e->accept();
    accept();
}
