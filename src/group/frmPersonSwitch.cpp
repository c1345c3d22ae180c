#include "group/frmPersonSwitch.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

frmPersonSwitch::frmPersonSwitch(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPersonSwitch"));
    setWindowTitle(QStringLiteral("Participant"));
    lstPeople = new QTreeWidget(this);
    lstPeople->setObjectName(QStringLiteral("lstPeople"));
    lstPeople->setColumnCount(2);
    lstPeople->setHeaderLabels({QStringLiteral("#"), QStringLiteral("Participant")});
    lstPeople->setRootIsDecorated(false);
    lstPeople->header()->setStretchLastSection(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lstPeople);
    connect(lstPeople, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
}

void frmPersonSwitch::setPeople(const QStringList &names, int selected) {
    lstPeople->clear();
    for (int i = 0; i < names.size(); ++i)
        lstPeople->addTopLevelItem(new QTreeWidgetItem({QString::number(i + 1), names[i]}));
    lstPeople->resizeColumnToContents(0);
    choose(selected);
}

int frmPersonSwitch::chosen() const {
    QTreeWidgetItem *item = lstPeople->currentItem();
    return item ? lstPeople->indexOfTopLevelItem(item) : -1;
}

void frmPersonSwitch::choose(int row) {
    if (row >= 0 && row < lstPeople->topLevelItemCount()) lstPeople->setCurrentItem(lstPeople->topLevelItem(row));
}

void frmPersonSwitch::keyPressEvent(QKeyEvent *e) {
    const int key = e->key();
    if (key >= Qt::Key_1 && key <= Qt::Key_9 && key - Qt::Key_1 < lstPeople->topLevelItemCount()) {
        choose(key - Qt::Key_1);
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(e);   // Esc rejects
}
