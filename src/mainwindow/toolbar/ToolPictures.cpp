/*
 * Gives toolbar buttons their icons in two lookups: a table picked by the toolbar's object name
 * maps tool keys to picture keys, and one shared table maps picture keys to theme icon names, some
 * with a coloured dot. A row gets its picture only if the image list it names also holds the key.
 * Icons are kept for the whole run, missing ones included, so the theme has to be set before the
 * first lookup; both functions that hand out icons do that first. Buttons that a smaller toolbar's
 * table leaves out fall back on the main toolbar's choice.
 */
#include "mainwindow/toolbar/ToolPictures.h"

#include "common/Globals.h"
#include "common/ShareFolder.h"
#include "platform/toolbars/ToolbarControl.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <initializer_list>

namespace ToolPictures {

namespace {

// Breeze's own colours for the corner marks.
constexpr QRgb kGreen = 0xff27ae60;
constexpr QRgb kRed = 0xffda4453;
constexpr QRgb kYellow = 0xfffdbc4b;
constexpr QRgb kOrange = 0xfff67400;
constexpr QRgb kBlue = 0xff3daee9;
// Zero has no alpha, while the colours above are all opaque (alpha ff), so it cannot be mistaken
// for one of them.
constexpr QRgb kNoMark = 0;

// A picture: an icon of the theme, with or without a coloured corner mark.
struct Picture {
    const char *key;
    const char *icon;
    QRgb mark = kNoMark;
};

// Every picture of the image lists by its key: a key names one icon in
// whichever list holds it.
const Picture kPictures[] = {
    {"New", "document-new"},
    {"Open", "document-open"},
    {"Save", "document-save"},
    {"Print", "document-print"},
    {"Preview", "document-print-preview"},
    {"Revert", "document-revert"},
    {"NextRow", "go-down"},
    {"NextCol", "go-next"},
    {"InfoNo", "documentinfo"},
    {"InfoYes", "documentinfo", kBlue},
    {"InfoDocs", "documentation"},
    {"Erase", "edit-clear"},
    {"Bridge", "network-connect"},
    {"Redraw", "view-refresh"},
    {"Participants", "system-users"},
    {"BX", "quorvane-allotrix"},
    {"CalcGreen", "accessories-calculator", kGreen},
    {"PI_2", "quorvane-pairwise-individuals"},
    {"RI_2", "quorvane-ratings-individuals"},
    {"PlotAlts", "office-chart-scatter"},
    {"Pairwise", "quorvane-pairwise"},
    {"CalcRed", "accessories-calculator", kRed},
    {"CalcYellow", "accessories-calculator", kYellow},
    {"NoteNo", "view-pim-notes"},
    {"NoteYes", "view-pim-notes", kYellow},
    {"Invert", "exchange-positions"},
    {"AutoRedraw", "media-playlist-repeat"},
    {"ModelDirect", "view-list-tree"},
    {"ArrowRight", "go-next"},
    {"ArrowDown", "go-down"},
    {"ArrowLeft", "go-previous"},
    {"ArrowUp", "go-up"},
    {"FontUp", "format-font-size-more"},
    {"FontDown", "format-font-size-less"},
    {"Weighting", "quorvane-weighting"},
};

// The two image lists of each window: the keys of the pictures each holds.
struct ImageList {
    // An initializer_list does not own its elements. The array behind it lives as long as the list
    // object here because ImageList is a plain aggregate initialised at namespace scope; with a
    // constructor that took the list by value, the pointers would dangle.
    std::initializer_list<const char *> keys;
};

const ImageList kMainFirst{{"New", "Open", "Save", "Print", "Preview", "Revert", "NextRow", "NextCol", "InfoNo",
                            "InfoYes", "InfoDocs", "Erase", "Bridge", "Redraw", "Participants", "BX", "CalcGreen"}};
// Revert, CalcGreen and InfoYes stand in both of the main window's lists, but a row still has to
// name a list that holds its picture. "Invert" is in this list alone, so a row asking for it with
// F would find nothing and be logged.
const ImageList kMainSecond{{"Revert", "PI_2", "RI_2", "PlotAlts", "Pairwise", "CalcGreen", "CalcRed", "CalcYellow",
                             "NoteNo", "NoteYes", "Invert", "AutoRedraw", "ModelDirect", "InfoYes"}};
const ImageList kPairIndivFirst{{"Save", "Print", "Preview", "ArrowRight", "ArrowDown", "ArrowLeft", "ArrowUp",
                                 "NoteYes", "NoteNo", "InfoDocs", "FontUp", "FontDown", "Weighting"}};
const ImageList kPairIndivSecond{{"CalcGreen", "CalcRed", "CalcYellow"}};
const ImageList kRatIndivFirst{{"Save", "NoteYes", "NoteNo", "InfoDocs", "FontUp", "FontDown", "Weighting"}};
const ImageList kQuestSecond{{"InfoNo", "NoteNo"}};

// The pictures that the main window's layout keeps for the picture buttons
// that no table names.
const Picture kMainLayout[] = {
    {"ID_PicFontUp", "format-font-size-more"},
    {"ID_PicFontDown", "format-font-size-less"},
    {"ID_PicNoteYellow", "view-pim-notes", kOrange},
    {"ID_Reorder", "view-sort"},
};

enum class List { First, Second };

// One assignment of a picture to a tool. Several rows may use the same picture, as ID_PicSave and
// ID_FileSave do.
struct Row {
    const char *tool;
    const char *picture;
    List list;
    bool alsoChecked = false;   // also the picture the checked state shows
};

// Either list may be null, and the rows must then name the other one: tlbRI has no second list, so
// its rows all say F, and tlbQ has no first, so its rows say S.
struct Table {
    const char *toolbar;
    const ImageList *first;
    const ImageList *second;
    std::initializer_list<Row> rows;
};

constexpr List F = List::First;
constexpr List S = List::Second;

// One row a tool and picture; the windows' rows look alike because the windows
// have tools of the same names, each set on its own window's toolbar.
const Table kTables[] = {
    {"tlbMain", &kMainFirst, &kMainSecond, {
        {"ID_PicNew", "New", F},
        {"ID_PicOpen", "Open", F},
        {"ID_PicSave", "Save", F},
        {"ID_PicRevert", "Revert", S},
        {"ID_PicPrint", "Print", F},
        {"ID_PicPreview", "Preview", F},
        {"ID_picPairwiseIndividuals", "PI_2", S},
        {"ID_picRatingsIndividuals", "RI_2", S},
        {"ID_PicPlotAlts", "PlotAlts", S},
        {"ID_PicNextRow", "NextRow", F},
        {"ID_PicNextCol", "NextCol", F},
        {"ID_PicPairwise", "Pairwise", S},
        {"ID_AssessmentPairwise", "Pairwise", S},
        {"ID_PicCalculateGreen", "CalcGreen", S},
        {"ID_PicCalculateRed", "CalcRed", S},
        {"ID_PicCalculateYellow", "CalcYellow", S},
        {"ID_PicNoteNo", "NoteNo", S},
        {"ID_PicNoteYes", "NoteYes", S},
        {"ID_PicInfoNo", "InfoNo", F},
        {"ID_PicInfoYes", "InfoYes", F},
        {"ID_PicShowInfoDocs", "InfoDocs", F},
        {"ID_PicInvert", "Invert", S},
        {"ID_PicErase", "Erase", F},
        {"ID_picLinktoExternalDB", "Bridge", F},
        {"ID_PicRedraw", "Redraw", F},
        {"ID_chkAutoRedraw", "AutoRedraw", S, true},
        {"ID_PicParticipants", "Participants", F},
        {"ID_picAllotrix", "BX", F},
        {"ID_FileNew", "New", F},
        {"ID_FileOpen", "Open", F},
        {"ID_FileSave", "Save", F},
        {"ID_FilePrint", "Print", F},
        {"ID_FilePrintPreview", "Preview", F},
        {"ID_EditInformation", "InfoNo", F},
        {"ID_EditNote", "NoteNo", S},
        {"ID_EditRevert", "Revert", S},
        {"ID_AssessmentPairwiseIndividual", "PI_2", S},
        {"ID_AssessmentEditInfoDocs", "InfoNo", F},
        {"ID_AssessmentEditX_2", "NoteNo", S},
        {"ID_AssessmentEditX_4", "Revert", F},
        {"ID_DataEditInfoDocs", "InfoNo", F},
        {"ID_DataEditNote", "NoteNo", S},
        {"ID_DataEditRevert", "Revert", S},
        {"ID_FormulaEditRevert", "Revert", S},
        {"ID_AssessmentCalculate", "CalcGreen", F},
        {"ID_DataAssessIndividual", "RI_2", S},
        {"ID_ViewDataHierarchy", "ModelDirect", S},
        {"ID_ResourceAllocation", "BX", F},
    }},
    {"tlbPI", &kPairIndivFirst, &kPairIndivSecond, {
        {"ID_PicSave", "Save", F},
        {"ID_PicPrint", "Print", F},
        {"ID_PicPreview", "Preview", F},
        {"ID_PicCalcGreen", "CalcGreen", S},
        {"ID_PicCalcRed", "CalcRed", S},
        {"ID_PicCalcYellow", "CalcYellow", S},
        {"ID_PicNoteNo", "NoteNo", F},
        {"ID_PicNoteYes", "NoteYes", F},
        {"ID_ViewShowInfo", "InfoDocs", F},
        {"ID_picMovePrevJudgment", "ArrowLeft", F},
        {"ID_picMoveNextJudgment", "ArrowRight", F},
        {"ID_picWavePrev", "ArrowDown", F},
        {"ID_picWaveNext", "ArrowUp", F},
        {"ID_picWeightingon/off", "Weighting", F},
        {"ID_FileSave", "Save", F},
        {"ID_FilePrint", "Print", F},
        {"ID_FilePrintPreview", "Preview", F},
        {"ID_EditInfoDocs", "InfoDocs", F},
        {"ID_EditNote", "NoteNo", F},
        {"ID_AssessmentCalculate", "CalcGreen", S},
        {"ID_ViewShowInfo", "InfoDocs", F},
    }},
    {"tlbRI", &kRatIndivFirst, nullptr, {
        {"ID_PicSave", "Save", F},
        {"ID_PicNoteNo", "NoteNo", F},
        {"ID_PicNoteYes", "NoteYes", F},
        {"ID_picInfoDoc", "InfoDocs", F},
        {"ID_picWeightingon/off", "Weighting", F},
        {"ID_FileSave", "Save", F},
        {"ID_EditInfoDocs", "InfoDocs", F},
        {"ID_EditNote", "NoteNo", F},
        {"ID_AssessmentWeightingon/off", "Weighting", F},
    }},
    {"tlbQ", nullptr, &kQuestSecond, {
        {"ID_EditInformation", "InfoNo", S},
        {"ID_EditNote", "NoteNo", S},
    }},
};

// Logs a faulty row the first time it is met.
void logOnce(const QString &what) {
    // The texts already written are remembered for the whole run, across all toolbars, so opening
    // the same window again does not repeat its messages.
    static QMutex lock;
    static QSet<QString> logged;
    {
        QMutexLocker hold(&lock);
        if (logged.contains(what)) return;
        logged.insert(what);
    }
    // Written after the lock is released, so the logger never runs while it is held. The text was
    // entered in the set under the lock, so two threads with the same text still write it once.
    Globals::subWriteLog(QStringLiteral("Toolbar pictures: ") + what);
}

QString shareDir() { return shareFolder(); }

// The theme's icon with a filled dot in its lower right corner.
QIcon marked(const QIcon &base, QRgb mark) {
    QIcon icon;
    // The dot is painted separately for each size, so that it keeps its proportion to the icon. A
    // size that yields no pixmap is left out, and if none yields one the result is a null icon,
    // which callers treat as missing.
    for (int side : {16, 22, 24, 32, 48}) {
        QPixmap pm = base.pixmap(QSize(side, side));
        if (pm.isNull()) continue;
        // With a ratio of 1 the painter's units are the pixmap's own pixels, which the dot's
        // position below is reckoned in.
        pm.setDevicePixelRatio(1.0);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // For side 16 the dot is 7.2 wide and starts at 16 - 7.2 - 0.5 = 8.3, so it ends at 15.5.
        // The white outline is 1 wide and centred on the edge, which takes it just to 16, the
        // border of the pixmap.
        const qreal d = side * 0.45;
        const QRectF dot(side - d - 0.5, side - d - 0.5, d, d);
        p.setPen(QPen(Qt::white, side / 16.0));
        p.setBrush(QColor::fromRgba(mark));
        p.drawEllipse(dot);
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

// The icon of a picture; null when the theme lacks it.
QIcon iconOf(const Picture &pic) {
    // Kept for the whole run: icons must not outlive the application object's end.
    static auto *made = new QHash<QString, QIcon>;
    // The key joins icon name and mark in hex, for example "accessories-calculator#ff27ae60" for
    // the green calculator and "document-new#0" for an unmarked icon. Picture keys that share
    // both, such as "Save" in several lists, share one icon.
    const QString id = QString::fromLatin1(pic.icon) + QLatin1Char('#') + QString::number(pic.mark, 16);
    if (auto it = made->constFind(id); it != made->constEnd()) return *it;
    const QString name = QString::fromLatin1(pic.icon);
    QIcon icon;
    if (QIcon::hasThemeIcon(name)) {
        icon = QIcon::fromTheme(name);
        if (pic.mark != kNoMark) icon = marked(icon, pic.mark);
    }
    // A null icon is stored too, so a name that the theme lacks is looked up once and stays
    // missing for the rest of the run, even if the theme changes later.
    made->insert(id, icon);
    return icon;
}

// Compares by text and returns the first match, or null for a key that the table does not hold.
// The pointer refers to a static table and stays valid.
const Picture *picture(const char *key) {
    for (const Picture &p : kPictures)
        if (qstrcmp(p.key, key) == 0) return &p;
    return nullptr;
}

// The picture of a key, when the list holds it.
const Picture *pictureIn(const ImageList *list, const char *key) {
    // A window without this list gets the same answer as a list without the key, so callers have a
    // single null to test.
    if (!list) return nullptr;
    for (const char *k : list->keys)
        if (qstrcmp(k, key) == 0) return picture(key);
    return nullptr;
}

// The picture buttons of a control: the tools standing on a button bar.
QStringList pictureButtons(ToolbarControl &bar) {
    QStringList keys;
    for (const QString &key : bar.ToolKeys()) {
        const Tool t = bar.Tools(key);
        // Menus and combo boxes are passed over even when they stand on a button bar, so the
        // fallback pictures go to plain tools.
        if (t.Kind() == ToolKind::Menu || t.Kind() == ToolKind::Combo) continue;
        for (const ToolEntry &e : t.Entries())
            if (e.Band().IsButtonBar()) {
                keys << key;
                // One place on a button bar is enough; stopping here keeps a tool that stands on
                // several bars from being listed twice.
                break;
            }
    }
    return keys;
}

} // namespace

void useIconTheme() {
    // A static initialiser runs once and makes other threads wait for it, so every caller returns
    // with the theme already set.
    static const bool done = [] {
        QStringList paths = QIcon::themeSearchPaths();
        const QString own = QDir(shareDir()).filePath(QStringLiteral("icons"));
        // Removed before it is put in front, so the program's folder stands first and only once,
        // even if the list already held it further down. Qt takes the first folder that has the
        // theme.
        paths.removeAll(own);
        paths.prepend(own);
        if (!paths.contains(QStringLiteral("/usr/share/icons"))) paths << QStringLiteral("/usr/share/icons");
        QIcon::setThemeSearchPaths(paths);
        QIcon::setThemeName(QStringLiteral("quorvane"));
        return true;
    }();
    (void)done;
}

void subSetToolbarIcons(ToolbarControl &bar) {
    useIconTheme();
    const QString name = bar.objectName();
    const Table *table = nullptr;
    // Object names are compared with regard to case, and a control that no table names leaves here
    // untouched and without a log entry.
    for (const Table &t : kTables)
        if (name == QLatin1String(t.toolbar)) table = &t;
    if (!table) return;
    for (const Row &r : table->rows) {
        const ImageList *list = r.list == List::First ? table->first : table->second;
        const Picture *pic = pictureIn(list, r.picture);
        // The row is skipped when either half is missing, and the rows after it still run. The
        // message names both the tool and the picture, since one text serves both cases.
        if (!bar.ToolExists(QString::fromLatin1(r.tool)) || !pic) {
            logOnce(QStringLiteral("%1 has no tool %2 or no picture %3").arg(name, QString::fromLatin1(r.tool),
                                                                             QString::fromLatin1(r.picture)));
            continue;
        }
        const QIcon icon = iconOf(*pic);
        if (icon.isNull()) {
            logOnce(QStringLiteral("the icon %1 is missing").arg(QString::fromLatin1(pic->icon)));
            continue;
        }
        // The Tool is a handle to the tool on the bar: it is dropped at the end of the loop, and
        // the picture stays.
        Tool tool = bar.Tools(QString::fromLatin1(r.tool));
        tool.setPicture(icon);
        if (r.alsoChecked) tool.setCheckedPicture(icon);
    }
    if (name == QLatin1String("tlbMain")) {
        for (const Picture &p : kMainLayout) {
            const QString key = QString::fromLatin1(p.key);
            const QIcon icon = iconOf(p);
            // Unlike a table row, a layout tool that is absent or has no icon is passed over
            // without a log entry.
            if (bar.ToolExists(key) && !icon.isNull()) bar.Tools(key).setPicture(icon);
        }
        return;
    }
    // The group windows' picture buttons that their table leaves out.
    for (const QString &key : pictureButtons(bar)) {
        Tool tool = bar.Tools(key);
        // Pictures set by the rows above, or there beforehand, are kept; only empty buttons take
        // the main window's picture.
        if (!tool.Picture().isNull()) continue;
        const QIcon icon = mainPicture(key);
        if (!icon.isNull()) tool.setPicture(icon);
    }
}

QIcon mainPicture(const QString &toolKey) {
    useIconTheme();
    // Relies on tlbMain being the first entry of kTables; a table put before it would change where
    // every fallback picture comes from.
    const Table &main = kTables[0];
    const QString k = toolKey.toCaseFolded();
    const Picture *found = nullptr;
    // The loop does not stop at a match, so with two rows for one key the later counts, as it does
    // when the rows are applied. "id_picsave" finds the row of "ID_PicSave".
    for (const Row &r : main.rows)
        if (QString::fromLatin1(r.tool).toCaseFolded() == k)
            found = pictureIn(r.list == List::First ? main.first : main.second, r.picture);
    // Also reached when a row matched but its list does not hold the picture, since that leaves
    // found null.
    if (!found)
        for (const Picture &p : kMainLayout)
            if (QString::fromLatin1(p.key).toCaseFolded() == k) found = &p;
    return found ? iconOf(*found) : QIcon();
}

QStringList iconNames() {
    QStringList names;
    const auto add = [&names](const Picture &p) {
        if (!names.contains(QString::fromLatin1(p.icon))) names << QString::fromLatin1(p.icon);
    };
    // Each list key is dereferenced without a test, so every key in these lists must have an entry
    // in kPictures. A new image list has to be added here by hand, or its icons are not reported.
    // Names keep the order in which they are first met and appear once.
    for (const ImageList *l : {&kMainFirst, &kMainSecond, &kPairIndivFirst, &kPairIndivSecond, &kRatIndivFirst, &kQuestSecond})
        for (const char *key : l->keys) add(*picture(key));
    for (const Picture &p : kMainLayout)
        add(p);
    return names;
}

} // namespace ToolPictures
