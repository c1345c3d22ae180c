// The tools of the main window's menus and toolbars: every key of the command
// table becomes a tool of tlbMain with the table's caption, placed in a menu
// bar grouped like the table's menus, the picture buttons on the main toolbar;
// and the connections of the toolbar's and the timers' events.
#include "common/Guards.h"
#include "mainwindow/CommandTable.h"

#include "mainwindow/frmMain.h"
#include "platform/toolbars/ToolbarControl.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <functional>

namespace {

// A picture button's icon: a short label on a coloured tile, drawn in code.
QIcon tileIcon(const QString &label, const QColor &fill, const QColor &ink = Qt::white) {
    QPixmap pm(22, 22);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(fill.darker(140));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(1.5, 1.5, 19, 19), 4, 4);
    QFont f = p.font();
    f.setPixelSize(label.size() > 2 ? 8 : 11);
    f.setBold(true);
    p.setFont(f);
    p.setPen(ink);
    p.drawText(QRect(0, 0, 22, 22), Qt::AlignCenter, label);
    return QIcon(pm);
}

QIcon pictureOf(QStyle *style, const QString &key) {
    static const QHash<QString, QStyle::StandardPixmap> standard = {
        {QStringLiteral("ID_PicNew"), QStyle::SP_FileIcon},
        {QStringLiteral("ID_PicOpen"), QStyle::SP_DialogOpenButton},
        {QStringLiteral("ID_PicSave"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("ID_PicRevert"), QStyle::SP_ArrowBack},
        {QStringLiteral("ID_PicRedraw"), QStyle::SP_BrowserReload},
        {QStringLiteral("ID_PicNextCol"), QStyle::SP_ArrowDown},
        {QStringLiteral("ID_PicNextRow"), QStyle::SP_ArrowRight},
        {QStringLiteral("ID_PicTrashCan"), QStyle::SP_TrashIcon},
    };
    if (auto it = standard.constFind(key); it != standard.constEnd()) return style->standardIcon(*it);
    struct Tile {
        const char *key, *label;
        QColor fill;
    };
    static const Tile tiles[] = {
        {"ID_PicCut", "Cut", QColor(120, 120, 120)},
        {"ID_PicCopy", "Cpy", QColor(120, 120, 120)},
        {"ID_PicPaste", "Pst", QColor(120, 120, 120)},
        {"ID_PicSpell", "ABC", QColor(120, 120, 120)},
        {"ID_PicPrint", "Prn", QColor(70, 90, 120)},
        {"ID_PicPreview", "Pv", QColor(70, 90, 120)},
        {"ID_PicPairwise", "1:1", QColor(40, 110, 170)},
        {"ID_PicParticipants", "Ppl", QColor(120, 80, 150)},
        {"ID_PicFontUp", "A+", QColor(90, 90, 90)},
        {"ID_PicFontDown", "A-", QColor(90, 90, 90)},
        {"ID_PicShowInfoDocs", "Doc", QColor(60, 130, 130)},
        {"ID_PicInvert", "1/x", QColor(40, 110, 170)},
        {"ID_PicCalculateGreen", "=", QColor(40, 150, 60)},
        {"ID_PicCalculateYellow", "=", QColor(220, 180, 20)},
        {"ID_PicCalculateRed", "=", QColor(200, 50, 40)},
        {"ID_PicErase", "Er", QColor(170, 90, 60)},
        {"ID_PicNoteNo", "N", QColor(200, 200, 200)},
        {"ID_PicNoteYes", "N", QColor(230, 200, 60)},
        {"ID_PicNoteYellow", "N", QColor(250, 230, 120)},
        {"ID_PicInfoYes", "i", QColor(40, 110, 170)},
        {"ID_PicInfoNo", "i", QColor(170, 170, 170)},
        {"ID_picViewDiagram", "Org", QColor(60, 120, 90)},
        {"ID_picLinktoExternalDB", "DB", QColor(110, 90, 60)},
        {"ID_picRatingsIndividuals", "R*", QColor(120, 80, 150)},
        {"ID_picPairwiseIndividuals", "P*", QColor(120, 80, 150)},
        {"ID_picAllotrix", "RA", QColor(150, 100, 40)},
        {"ID_picPlotAlts", "Plt", QColor(60, 120, 90)},
        {"ID_chkAutoRedraw", "AR", QColor(90, 90, 90)},
    };
    for (const Tile &t : tiles)
        if (key == QLatin1String(t.key)) return tileIcon(QString::fromLatin1(t.label), t.fill, t.fill.lightness() > 180 ? Qt::black : Qt::white);
    return QIcon();
}

// Shortcuts of the File menu's usual commands (1..26 stand for Ctrl+A..Ctrl+Z).
int shortcutOf(const QString &key) {
    if (key == QLatin1String("ID_FileNew")) return 'N' - 'A' + 1;
    if (key == QLatin1String("ID_FileOpen")) return 'O' - 'A' + 1;
    if (key == QLatin1String("ID_FileSave")) return 'S' - 'A' + 1;
    if (key == QLatin1String("ID_FilePrint")) return 'P' - 'A' + 1;
    return 0;
}

} // namespace

// ============================================================================
// ---- command dispatch and table: the tools ----
// ============================================================================

void frmMain::subCreateTools() {
    if (!tlbMain || tlbMain->ToolExists(QStringLiteral("ID_FileExit"))) return;
    FlagGuard<bool> program(mStateWasChangedByUser, false);   // the tools' first states are the program's
    tlbMain->BeginUpdate();

    ToolBand menuBand = tlbMain->AddMenuBar(QStringLiteral("MenuBar"));
    ToolBand pictures = tlbMain->AddToolBar(QStringLiteral("Main"));

    // Menu headings are placed where their first entry stands, so submenus sit
    // among the entries of their parent in the table's order.
    QHash<QString, const CommandTable::Menu *> menuOf;
    for (const CommandTable::Menu &m : CommandTable::menus()) {
        menuOf.insert(m.key, &m);
        Tool t = tlbMain->AddTool(m.key, m.caption, ToolKind::Menu);
        t.setVisible(m.visible);
    }
    QSet<QString> placed;
    std::function<void(const QString &)> place = [&](const QString &key) {
        if (placed.contains(key)) return;
        placed.insert(key);
        const CommandTable::Menu *m = menuOf.value(key);
        if (!m || m->parent == QLatin1String("#popup")) return;
        if (m->parent.isEmpty()) {
            menuBand.Add(key);
            return;
        }
        place(m->parent);
        tlbMain->Tools(m->parent).Menu().Add(key);
    };
    for (const CommandTable::Menu &m : CommandTable::menus())
        if (m.parent.isEmpty()) place(m.key);

    QStyle *st = style();
    for (const CommandTable::Entry &e : CommandTable::entries()) {
        if (e.menu == QLatin1String("#none") || e.menu == QLatin1String("#heading")) continue;
        if (e.key == QLatin1String("ID_ViewUDCol_")) {
            // Entries for no and for all user-defined columns; the data grid adds one per column.
            for (const auto &[n, caption] : {std::pair{0, "&None"}, std::pair{999, "&All"}}) {
                const QString key = QStringLiteral("ID_ViewUDCol_%1").arg(n);
                Tool t = tlbMain->AddTool(key, QString::fromLatin1(caption));
                t.setTag(n);
                place(e.menu);
                tlbMain->Tools(e.menu).Menu().Add(key);
            }
            continue;
        }
        Tool t = tlbMain->AddTool(e.key, e.caption, e.kind);
        if (!e.group.isEmpty()) t.setGroup(e.group);
        t.setVisible(e.visible);
        if (const int sc = shortcutOf(e.key)) t.setShortcut(sc);
        if (e.menu.isEmpty()) {
            const QIcon icon = pictureOf(st, e.key);
            if (!icon.isNull()) t.setPicture(icon);
            t.setToolTipText(fcnCommandCaption(e.key));
            pictures.Add(e.key);
        } else {
            place(e.menu);
            tlbMain->Tools(e.menu).Menu().Add(e.key);
        }
    }
    // The tree's context menu: entries of the Edit menu once more, in the tree's order.
    Tool tvEdit = tlbMain->AddTool(QStringLiteral("ID_TVEdit"), QStringLiteral("Edit-TV"), ToolKind::Menu);
    tvEdit.setVisible(false);
    ToolBand tv = tvEdit.Menu();
    for (const char *key : {"ID_EditAssessmentPairwise", "ID_EditInsertChild", "ID_EditIsertSibling",
                            "ID_EditPasteChildrenFromClipboard", "ID_EditPlexToTrashCan", "", "ID_EditItem",
                            "ID_EditDeleteNode", "", "ID_EditAlterntive", "", "ID_EditSortCluster", "ID_EditFind",
                            "ID_EditRollup", "ID_EditPassword", "", "ID_EditInformation", "ID_EditNote",
                            "ID_EditEmptyTrash", "ID_EditRevert"}) {
        if (*key) tv.Add(QString::fromLatin1(key));
        else tv.AddSeparator();
    }
    // The participant shown: its list is filled by the participants' code.
    Tool person = tlbMain->AddTool(QStringLiteral("ID_cmbPerson"), QStringLiteral("Participant"), ToolKind::Combo);
    person.setToolTipText(QStringLiteral("List of Participants"));
    pictures.AddSeparator();
    pictures.Add(QStringLiteral("ID_cmbPerson"));

    // The layout's first states: distributive/ideal follows the model, the
    // tree shows priority fills, the right pane shows alternatives and documents.
    tlbMain->Tools(QStringLiteral("ID_ViewPriorityFills")).setState(1);
    tlbMain->Tools(QStringLiteral("ID_ViewAlts/Children/InfoDocs")).setState(1);
    tlbMain->Tools(QStringLiteral("ID_ViewLocalGlobalPriorities_%1").arg(qBound(0, mViewLocalGlobal, 4))).setState(1);
    tlbMain->Tools(mSynIdeal != 0 ? QStringLiteral("ID_ViewModeIdeal") : QStringLiteral("ID_ViewModeDistributive")).setState(1);

    if (QMenuBar *mb = tlbMain->menuBar(QStringLiteral("MenuBar"))) setMenuBar(mb);
    if (QToolBar *tb = tlbMain->toolBar(QStringLiteral("Main"))) {
        tb->setIconSize(QSize(22, 22));
        tb->setMovable(false);
        addToolBar(Qt::TopToolBarArea, tb);
    }
    tlbMain->EndUpdate();

    connect(tlbMain, &ToolbarControl::ToolClick, this, [this](const QString &key) { tlbMain_ToolClick(key); });
    connect(tlbMain, &ToolbarControl::ComboDropDown, this, &frmMain::tlbMain_ComboDropDown);
    connect(tlbMain, &ToolbarControl::ComboCloseUp, this, &frmMain::tlbMain_ComboCloseUp);
    connect(tlbMain, &ToolbarControl::MouseDown, this, &frmMain::tlbMain_MouseDown);
    connect(tlbMain, &ToolbarControl::MouseUp, this, &frmMain::tlbMain_MouseUp);
    if (tmrGridFocus) connect(tmrGridFocus, &QTimer::timeout, this, &frmMain::tmrGridFocus_Timer);
    if (tmrStatusBarFromTab) connect(tmrStatusBarFromTab, &QTimer::timeout, this, &frmMain::tmrStatusBarFromTab_Timer);
    if (tmrAutoSave) connect(tmrAutoSave, &QTimer::timeout, this, &frmMain::tmrAutoSave_Timer);
    subInstallKeyPreview();
}
