// Building the main window's toolbar control from its layout (424 tools, 54
// menus, 381 menu entries, the two bands and the pictures), beside building
// the same actions, menus, menu bar and button bar directly with Qt: one
// action per entry with its caption, tooltip, check state and picture, the
// submenus attached, the option groups as action groups and one shortcut
// action per tool with a key. The direct side has the same pictures at hand
// before it starts, so the difference is what the control and its tables add.
#include "BenchMain.h"
#include "mainwindow/toolbar/ToolLayout.h"
#include "mainwindow/toolbar/ToolPictures.h"
#include "platform/toolbars/ToolbarControl.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

void BM_BuildFromLayout(benchmark::State &state) {
    for (auto _ : state) {
        auto window = std::make_unique<QMainWindow>();
        auto *bar = new ToolbarControl(window.get());
        bar->setObjectName(QStringLiteral("tlbMain"));
        bar->BeginUpdate();
        ToolLayout::addTools(*bar);
        ToolPictures::subSetToolbarIcons(*bar);
        ToolLayout::placeEntries(*bar);
        window->setMenuBar(bar->menuBar(QString::fromLatin1(ToolLayout::kMenuBar)));
        window->addToolBar(bar->toolBar(QString::fromLatin1(ToolLayout::kStandard)));
        bar->EndUpdate();
        benchmark::DoNotOptimize(bar);
    }
}

void BM_BuildDirectQt(benchmark::State &state) {
    // The pictures at hand, as an image list would hold them.
    QHash<QString, QIcon> pictures;
    for (const ToolLayout::ToolDef &d : ToolLayout::tools()) {
        const QIcon icon = ToolPictures::mainPicture(QString::fromLatin1(d.key));
        if (!icon.isNull()) pictures.insert(QString::fromLatin1(d.key), icon);
    }
    for (auto _ : state) {
        auto window = std::make_unique<QMainWindow>();
        auto *menuBar = new QMenuBar(window.get());
        auto *toolBar = new QToolBar(window.get());
        QHash<QString, const ToolLayout::ToolDef *> defs;
        QHash<QString, QMenu *> menus;
        QHash<QString, QActionGroup *> groups;
        for (const ToolLayout::ToolDef &d : ToolLayout::tools()) {
            const QString key = QString::fromLatin1(d.key);
            defs.insert(key, &d);
            if (d.kind == ToolKind::Menu) {
                auto *menu = new QMenu(QString::fromUtf8(d.caption), window.get());
                menu->setObjectName(key);
                menus.insert(key, menu);
            }
            if (d.shortcut) {
                auto *shortcut = new QAction(window.get());
                shortcut->setShortcut(ToolbarControl::shortcutKeys(d.shortcut));
                window->addAction(shortcut);
            }
            if (d.group && !groups.contains(QString::fromLatin1(d.group)))
                groups.insert(QString::fromLatin1(d.group), new QActionGroup(window.get()));
        }
        for (const ToolLayout::BandDef &b : ToolLayout::bands()) {
            const QString name = QString::fromLatin1(b.name);
            QWidget *band = name == QLatin1String(ToolLayout::kMenuBar)    ? static_cast<QWidget *>(menuBar)
                            : name == QLatin1String(ToolLayout::kStandard) ? static_cast<QWidget *>(toolBar)
                                                                           : menus.value(name);
            for (const ToolLayout::EntryDef &e : b.entries) {
                if (qstrcmp(e.key, ToolLayout::kSeparator) == 0) {
                    auto *sep = new QAction(band);
                    sep->setSeparator(true);
                    band->addAction(sep);
                    continue;
                }
                const QString key = QString::fromLatin1(e.key);
                const ToolLayout::ToolDef &d = *defs.value(key);
                if (d.kind == ToolKind::Combo) {
                    toolBar->addWidget(new QComboBox(toolBar));
                    continue;
                }
                auto *a = new QAction(band);
                a->setText(QString::fromUtf8(e.caption ? e.caption : d.caption));
                if (d.tooltip) a->setToolTip(QString::fromUtf8(d.tooltip));
                if (d.kind == ToolKind::StateButton) {
                    a->setCheckable(true);
                    a->setChecked(d.checked);
                    if (d.group) groups.value(QString::fromLatin1(d.group))->addAction(a);
                }
                if (const auto it = pictures.constFind(key); it != pictures.constEnd()) a->setIcon(*it);
                if (QMenu *sub = menus.value(key)) a->setMenu(sub);
                band->addAction(a);
            }
        }
        window->setMenuBar(menuBar);
        window->addToolBar(toolBar);
        benchmark::DoNotOptimize(menuBar);
    }
}

} // namespace

BENCHMARK(BM_BuildFromLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildDirectQt)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return BenchMain::runOffscreen(argc, argv); }
