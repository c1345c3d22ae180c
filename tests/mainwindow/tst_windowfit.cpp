// Every window of the program fits its texts: each window of the window
// catalog is opened on the sample model and on one with long names, at its
// opening size, with the desktop's font and with that font at 125 %, and no
// label, button, check box, radio button, group title, tab, header section,
// grid heading, combo text or window title may need more room than it has, nor may the
// window reach outside the screen. A picture of each window goes to
// "windowfit/" in the folder the test runs in, for a person to look at.
//
// Runs on a 1600 x 1000 offscreen screen (tests/support/screen-1600x1000.json);
// the frames and the windows opened together are checked again on a
// 1366 x 768 one (screen-1366x768.json).
#include "ModelFixture.h"
#include "PageCheck.h"
#include "QvTest.h"
#include "TreeFixture.h"

#include "allocation/windows/frmBX.h"
#include "allocation/windows/frmDepend.h"
#include "assessment/frmDirectEntry.h"
#include "common/Globals.h"
#include "documents/frmRTF.h"
#include "synthesis/frmSynthesis.h"
#include "hierarchy/plot/frmPlotAlternatives.h"
#include "shell/TabSupport.h"
#include "mainwindow/WindowCatalog.h"
#include "mainwindow/frmMain.h"
#include "documents/DocumentCommands.h"
#include "output/print/frmPrint.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/layout/FitTexts.h"
#include "platform/tabs/TabStrip.h"
#include "sensitivity/SensClass.h"
#include "sensitivity/SensWindow.h"
#include "model/ModelChanges.h"
#include "assessment/AssessmentCommands.h"
#include "sensitivity/SensitivityCommands.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QtCharts/QChartView>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStyleOption>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>

namespace tests_windowfit {

namespace {

using FitTexts::withoutMnemonic;
QString plainText(const QString &text) { return FitTexts::plain(text); }
bool elidedOnPurpose(const QWidget *w, const QString &text) {
    return (text.endsWith(QChar(0x2026)) || text.endsWith(QLatin1String("..."))) && !w->toolTip().isEmpty();
}

// The part of a control its window shows: its rectangle cut by every
// container up to the window, except a scrolled area, whose content the
// user scrolls to.
QRect shownPart(const QWidget *w) {
    QRect r = w->rect();
    QPoint offset(0, 0);
    const QWidget *child = w;
    for (const QWidget *p = w->parentWidget(); p && !child->isWindow(); child = p, p = p->parentWidget()) {
        offset += child->pos();
        if (qobject_cast<const QAbstractScrollArea *>(p->parentWidget()) &&
            static_cast<const QAbstractScrollArea *>(p->parentWidget())->viewport() == p)
            break;
        r &= p->rect().translated(-offset);
    }
    return r;
}

// The part of a control the user sees, in its window: cut by every
// container, a scrolled area's view too (texts lie over one another only
// where both are seen).
QRect seenPart(const QWidget *w) {
    const QWidget *top = w->window();
    QRect r(w->mapTo(top, QPoint(0, 0)), w->size());
    for (const QWidget *p = w->parentWidget(); p && p != top; p = p->parentWidget())
        r &= QRect(p->mapTo(top, QPoint(0, 0)), p->size());
    return r;
}

struct Checker {
    const QWidget *top;
    QStringList faults;
    // A grid whose columns the user sizes and the program keeps: its names
    // may be elided with room beside them.
    const FlexGrid *userSized = nullptr;

    QString nameOf(const QWidget *w) const {
        QString n = w->objectName();
        if (n.isEmpty()) n = QString::fromLatin1(w->metaObject()->className());
        return n;
    }
    void fault(const QWidget *w, const QString &text, const QString &why) {
        faults << QStringLiteral("%1 \"%2\": %3").arg(nameOf(w), text.left(80), why);
    }
    // Width and height the text needs against the room it has.
    void room(const QWidget *w, const QString &text, QSize need, QSize have) {
        if (need.width() > have.width() + 1 || need.height() > have.height() + 1)
            fault(w, text, QStringLiteral("needs %1 x %2, has %3 x %4").arg(need.width()).arg(need.height()).arg(have.width()).arg(have.height()));
    }

    void label(const QLabel *l) {
        const QString text = plainText(l->text());
        if (text.trimmed().isEmpty() || elidedOnPurpose(l, text) || !l->pixmap().isNull()) return;
        // The label's own measure: its text (mnemonics shown as underlines),
        // margins and indent; a wrapping one by the height its width needs.
        const QSize have = shownPart(l).size();
        if (l->wordWrap()) room(l, text, QSize(0, l->heightForWidth(l->width())), QSize(0, have.height()));
        else room(l, text, l->sizeHint(), have);
    }

    void button(const QAbstractButton *b) {
        const QString text = withoutMnemonic(b->text());
        if (text.trimmed().isEmpty() || elidedOnPurpose(b, text)) return;
        if (auto *t = qobject_cast<const QToolButton *>(b); t && t->toolButtonStyle() == Qt::ToolButtonIconOnly) return;
        const QSize have = shownPart(b).size();
        const QFontMetrics fm(b->font());
        QSize need = fm.size(Qt::TextShowMnemonic, text);
        if (qobject_cast<const QCheckBox *>(b) || qobject_cast<const QRadioButton *>(b)) {
            need = b->sizeHint();
            need.setHeight(fm.height());
        } else {
            // The frame's and the style's margins on both sides, and the icon.
            const int margin = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                               2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
            need += QSize(margin + (b->icon().isNull() ? 0 : b->iconSize().width() + 4), 2);
        }
        room(b, text, need, have);
    }

    void groupBox(const QGroupBox *g) {
        const QString text = withoutMnemonic(g->title());
        const QRect shown = shownPart(g);
        if (!text.isEmpty()) {
            QFont f = g->font();
            const QFontMetrics fm(f);
            int need = fm.horizontalAdvance(text) + 16;
            if (g->isCheckable()) need += g->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 6;
            room(g, text, QSize(need, fm.height()), shown.size());
        }
        // The controls it holds fit inside it.
        for (const QWidget *c : g->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (c->isVisibleTo(g) && !g->rect().contains(c->geometry()) && !c->geometry().isEmpty())
                fault(c, QString(), QStringLiteral("outside its frame \"%1\"").arg(text));
    }

    void tabs(const QTabBar *t) {
        for (int i = 0; i < t->count(); ++i) {
            if (!t->isTabVisible(i)) continue;
            const QString text = withoutMnemonic(t->tabText(i));
            const int need = QFontMetrics(t->font()).horizontalAdvance(text) +
                             t->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t) +
                             (t->tabIcon(i).isNull() ? 0 : t->iconSize().width() + 4) + (t->tabsClosable() ? 20 : 0);
            room(t, text, QSize(need, 0), QSize(t->tabRect(i).width(), 0));
            // A tab part-hidden behind the bar's end or its scroll buttons is cut too.
            if (!t->rect().contains(t->tabRect(i))) fault(t, text, QStringLiteral("runs past the tab bar's end"));
        }
    }

    void header(const QHeaderView *h) {
        if (!h->isVisible()) return;
        const QAbstractItemModel *model = h->model();
        if (!model) return;
        for (int i = 0; i < h->count(); ++i) {
            if (h->isSectionHidden(i) || h->sectionSize(i) == 0) continue;
            const QString text = model->headerData(i, h->orientation()).toString();
            if (text.isEmpty()) continue;
            QStyleOptionHeader opt;
            opt.initFrom(h);
            opt.text = text;
            opt.section = i;
            const QSize need = h->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), h);
            if (h->orientation() == Qt::Horizontal) room(h, text, QSize(need.width(), 0), QSize(h->sectionSize(i), 0));
            else room(h, text, QSize(0, need.height()), QSize(0, h->sectionSize(i)));
        }
    }

    void combo(const QComboBox *c) {
        const QString text = c->currentText();
        if (text.isEmpty()) return;
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
        const QFontMetrics fm(c->font());
        room(c, text, QSize(fm.horizontalAdvance(text) + 4, 0), QSize(std::min(field.width(), shownPart(c).width()), 0));
    }

    // A grid's headings fit, up to the grid's bound of lines; a name in its
    // cells may be elided, since the grid shows it whole in its tooltip, but
    // a number may not.
    void grid(const FlexGrid *g) {
        // Without a horizontal scroll bar, what lies past the viewport's
        // right edge is out of the user's reach.
        const bool scrolls = g->horizontalScrollBar()->isVisible() && g->horizontalScrollBar()->maximum() > 0;
        const int right = g->viewport()->width();
        // The room the grid leaves right of its last shown column; none
        // while that column is scrolled out of view.
        int free = right;
        for (int c = g->Cols() - 1; c >= 0; --c)
            if (!g->ColHidden(c) && g->ColWidth(c) > 0) {
                const QRect last = g->CellRect(0, c);
                free = last.isEmpty() ? 0 : right - (last.right() + 1);
                break;
            }
        // What a dialog could still grow by on its screen.
        int wider = 0;
        if (qobject_cast<const QDialog *>(top) && top->screen())
            wider = top->screen()->availableGeometry().width() - top->frameGeometry().width();
        for (int r = 0; r < g->Rows(); ++r) {
            if (g->RowHidden(r)) continue;
            for (int c = 0; c < g->Cols(); ++c) {
                const QRect cell = g->CellRect(r, c);
                if (g->ColHidden(c) || cell.isEmpty()) continue;
                const QString text = g->Cell(flexcpTextDisplay, r, c).toString();
                const bool heading = r < g->FixedRows();
                bool number = false;
                text.trimmed().remove(QLatin1Char('%')).remove(QLatin1Char(',')).toDouble(&number);
                // A number stands at its cell's right, so any part of the
                // cell past the edge hides it; a name, when it needs more.
                const int shown = right - cell.left();
                if (!scrolls && !text.trimmed().isEmpty() && cell.right() >= right + 1 &&
                    (number || QFontMetrics(g->font()).horizontalAdvance(text) + 6 > shown)) {
                    fault(g, text, QStringLiteral("cell %1, %2 runs past the grid's edge").arg(r).arg(c));
                    continue;
                }
                if (!g->CellTextCut(r, c)) continue;
                // A heading past the grid's bound of lines is elided on purpose.
                if (heading && g->HeadingBeyondBound(r, c)) continue;
                if (heading || number) fault(g, text, QStringLiteral("cut in cell %1, %2").arg(r).arg(c));
                // A name is elided only when the grid has no room left for
                // it, nor a dialog the screen's room to open wider.
                else if (const int need = QFontMetrics(g->font()).horizontalAdvance(text) + 6 - cell.width();
                         g != userSized && need > 0 && (free >= need || wider >= need))
                    fault(g, text, QStringLiteral("elided in cell %1, %2 with %3 px free, the window %4 px short of the screen")
                                       .arg(r).arg(c).arg(free).arg(wider));
            }
        }
    }

    // The items of a list, tree or table: a name its view elides is whole
    // in the tooltip the view shows over it.
    void items(const QAbstractItemView *v) {
        const QAbstractItemModel *model = v->model();
        if (!model || qobject_cast<const QComboBox *>(v->parentWidget())) return;
        const QRect viewport = v->viewport()->rect();
        QList<QModelIndex> shown;
        auto rows = [&](auto &&self, const QModelIndex &parent) -> void {
            for (int r = 0; r < model->rowCount(parent); ++r) {
                for (int c = 0; c < model->columnCount(parent); ++c) shown << model->index(r, c, parent);
                const QModelIndex first = model->index(r, 0, parent);
                auto *tree = qobject_cast<const QTreeView *>(v);
                if (tree && tree->isExpanded(first)) self(self, first);
            }
        };
        rows(rows, v->rootIndex());
        for (const QModelIndex &i : shown) {
            const QString text = i.data(Qt::DisplayRole).toString();
            const QRect rect = v->visualRect(i);
            if (text.trimmed().isEmpty() || rect.isEmpty() || !viewport.contains(rect.center())) continue;
            QStyleOptionViewItem opt;
            opt.initFrom(v);
            opt.font = v->font();
            opt.rect = rect;
            opt.features |= QStyleOptionViewItem::HasDisplay;
            const int need = v->itemDelegateForIndex(i)->sizeHint(opt, i).width();
            if (need <= rect.width() + 1) continue;
            QHelpEvent help(QEvent::ToolTip, rect.center(), v->viewport()->mapToGlobal(rect.center()));
            QCoreApplication::sendEvent(v->viewport(), &help);
            const bool tip = QToolTip::isVisible() && QToolTip::text().contains(text.trimmed());
            QToolTip::hideText();
            if (!tip)
                fault(v, text, QStringLiteral("elided in its item (needs %1, has %2) without a tooltip").arg(need).arg(rect.width()));
        }
    }

    static QString textOf(const QWidget *w) {
        if (auto *l = qobject_cast<const QLabel *>(w)) return l->text();
        if (auto *b = qobject_cast<const QAbstractButton *>(w)) return b->text();
        return QString();
    }
    // Two texts over one another: controls with a text whose shown parts
    // overlap in the window.
    void overlaps(const QList<const QWidget *> &texts) {
        for (int i = 0; i < texts.size(); ++i)
            for (int j = i + 1; j < texts.size(); ++j) {
                const QWidget *a = texts[i], *b = texts[j];
                if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
                const QRect ra = seenPart(a), rb = seenPart(b);
                const QRect both = ra & rb;
                if (both.width() > 2 && both.height() > 2)
                    fault(a, textOf(a), QStringLiteral("lies over %1 \"%2\"").arg(nameOf(b), textOf(b)));
            }
    }

    // A caption's text under a field drawn over it: the box beside a label
    // placed where the label's words still run.
    void covered(const QList<const QWidget *> &texts, const QList<const QWidget *> &fields) {
        for (const QWidget *t : texts) {
            QRect drawn = shownPart(t);
            if (auto *l = qobject_cast<const QLabel *>(t); l && !l->wordWrap()) {
                const QSize size = QFontMetrics(l->font()).size(Qt::TextShowMnemonic, plainText(l->text()));
                drawn = QStyle::alignedRect(l->layoutDirection(), QStyle::visualAlignment(l->layoutDirection(), l->alignment()), size,
                                            l->contentsRect()) & drawn;
            }
            drawn.translate(t->mapTo(top, QPoint(0, 0)));
            for (const QWidget *f : fields) {
                if (f->isAncestorOf(t) || t->isAncestorOf(f)) continue;
                const QRect both = drawn & shownPart(f).translated(f->mapTo(top, QPoint(0, 0)));
                if (both.width() > 2 && both.height() > 2)
                    fault(t, textOf(t), QStringLiteral("lies under %1").arg(nameOf(f)));
            }
        }
    }

    // The title bar shows the whole title beside the frame's icon and buttons.
    void title() {
        const QString text = top->windowTitle();
        if (text.isEmpty()) return;
        const QFontMetrics fm(QApplication::font());
        room(top, text, QSize(fm.horizontalAdvance(text) + fm.height() * 6, 0), QSize(top->frameGeometry().width(), 0));
    }

    void run() {
        title();
        QList<QWidget *> all = top->findChildren<QWidget *>();
        all.prepend(const_cast<QWidget *>(top));
        QList<const QWidget *> texts, fields;
        for (const QWidget *w : all) {
            if (w->window() != top || !w->isVisibleTo(top) || shownPart(w).isEmpty()) continue;
            if (auto *b = qobject_cast<const QAbstractButton *>(w); b && !b->text().isEmpty()) texts << w;
            if (auto *l = qobject_cast<const QLabel *>(w); l && !l->text().trimmed().isEmpty()) texts << w;
            if (auto *l = qobject_cast<const QLabel *>(w)) label(l);
            else if (auto *b = qobject_cast<const QAbstractButton *>(w)) button(b);
            else if (auto *gb = qobject_cast<const QGroupBox *>(w)) groupBox(gb);
            else if (auto *t = qobject_cast<const QTabBar *>(w)) tabs(t);
            else if (auto *h = qobject_cast<const QHeaderView *>(w)) header(h);
            else if (auto *c = qobject_cast<const QComboBox *>(w)) combo(c);
            else if (auto *g = qobject_cast<const FlexGrid *>(w)) grid(g);
            else if (auto *v = qobject_cast<const QAbstractItemView *>(w)) items(v);
            if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
                qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QAbstractScrollArea *>(w))
                fields << w;
        }
        overlaps(texts);
        covered(texts, fields);
    }
};

// Sixty characters, a name as long as users give them.
QString longName(const QString &start) {
    QString n = start + QStringLiteral(" with a long descriptive name for everyone to read");
    while (n.size() < 60) n += QLatin1Char('x');
    return n.left(60);
}

// The objective "Commute time for staff" renamed to a name of 173
// characters, as long as a user's pasted description.
const QString &veryLongObjective() {
    static const QString name = [] {
        QString n = QStringLiteral("Commute time for staff from the northern and eastern suburbs at the morning peak, "
                                   "by public transport or by car, as the staff survey of last spring measured it");
        while (n.size() < 173) n += QLatin1Char('x');
        return n.left(173);
    }();
    return name;
}

QString sampleModel(bool longNames, bool veryLongName = false) {
    static QString plain, lengthy, plainVeryLong, lengthyVeryLong;
    QString &path = veryLongName ? (longNames ? lengthyVeryLong : plainVeryLong) : (longNames ? lengthy : plain);
    if (!path.isEmpty()) return path;
    const QString dir = QvTest::tempPath((longNames ? QStringLiteral("long") : QStringLiteral("sample")) +
                                         (veryLongName ? QStringLiteral("-173") : QString()));
    QDir().mkpath(dir);
    path = QvTest::buildSampleModel(dir + QStringLiteral("/Sample.ahp"));
    if (longNames || veryLongName) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("windowfit-long"));
        db.setDatabaseName(path);
        if (!db.open()) qFatal("cannot open the long-names model");
        {
            QSqlQuery q(db);
            QStringList nodes, alts;
            q.exec(QStringLiteral("SELECT NID, NodeName FROM NodeDefs"));
            while (q.next()) nodes << q.value(0).toString() + QLatin1Char('\t') + q.value(1).toString();
            q.exec(QStringLiteral("SELECT AID, AltName FROM AltsGlobal"));
            while (q.next()) alts << q.value(0).toString() + QLatin1Char('\t') + q.value(1).toString();
            for (const QString &n : nodes) {
                const QStringList p = n.split(QLatin1Char('\t'));
                if (p[0] == QLatin1String("N1")) continue;   // the goal keeps its name
                if (!longNames && !(veryLongName && p[0] == QLatin1String("N5"))) continue;
                q.prepare(QStringLiteral("UPDATE NodeDefs SET NodeName = ? WHERE NID = ?"));
                q.addBindValue(veryLongName && p[0] == QLatin1String("N5") ? veryLongObjective() : longName(p[1]));
                q.addBindValue(p[0]);
                q.exec();
            }
            for (const QString &a : alts) {
                if (!longNames) break;
                const QStringList p = a.split(QLatin1Char('\t'));
                q.prepare(QStringLiteral("UPDATE AltsGlobal SET AltName = ? WHERE AID = ?"));
                q.addBindValue(longName(p[1]));
                q.addBindValue(p[0]);
                q.exec();
            }
        }
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("windowfit-long"));
    }
    return path;
}

// A participant's name as long as a full name with its office.
const QString &longParticipant() {
    static const QString name = QStringLiteral("Margaret Featherstonehaugh-Worthington of the Regional Planning Office");
    return name;
}

// The texts a chart draws in its scene: its title, axis titles and labels
// (cut by the chart with "...") and names of our own beside its points.
QStringList chartFaults(const QChartView *view) {
    QStringList faults;
    const QRectF shown = view->mapToScene(view->viewport()->rect()).boundingRect();
    for (const QGraphicsItem *item : view->scene()->items()) {
        if (!item->isVisible()) continue;
        QString text;
        if (auto *t = dynamic_cast<const QGraphicsTextItem *>(item)) text = t->toPlainText();
        else if (auto *t = dynamic_cast<const QGraphicsSimpleTextItem *>(item)) text = t->text();
        if (text.trimmed().isEmpty()) continue;
        if (text.endsWith(QLatin1String("...")) || text.endsWith(QChar(0x2026)))
            faults << QStringLiteral("\"%1\" elided in the chart").arg(text);
        const QRectF r = item->sceneBoundingRect();
        if (!shown.contains(r.adjusted(1, 1, -1, -1)))
            faults << QStringLiteral("\"%1\" runs out of the chart's view").arg(text);
    }
    return faults;
}

// One main window per model and font, kept while the rows of that pair run.
struct Host {
    QString key;
    std::unique_ptr<frmMain> m;
    QFont font;
};
// The desktop's font, as the application had it before any row scaled it.
const QFont &desktopFont() {
    static const QFont desktop = QApplication::font();
    return desktop;
}
QFont scaledFont(int percent) {
    QFont f = desktopFont();
    f.setPointSizeF(desktopFont().pointSizeF() * percent / 100.0);
    return f;
}

Host &host(bool longNames, int percent, bool end = false) {
    static Host h;
    const QFont &desktop = desktopFont();
    const QString key = QStringLiteral("%1/%2").arg(longNames).arg(percent);
    if (h.key == key && h.m) return h;
    if (h.m) {
        h.m->model().changes().setUnsavedByHand(false);
        if (h.m->model().mAdoCn) h.m->model().mAdoCn->Close();
        h.m.reset();
    }
    if (end) {
        QApplication::setFont(desktop);
        return h;
    }
    const QFont f = scaledFont(percent);
    QApplication::setFont(f);
    h.font = f;
    h.key = key;
    h.m = std::make_unique<frmMain>();
    QvTest::Prompts p;
    p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
    h.m->resize(QSize(1200, 800).boundedTo(QGuiApplication::primaryScreen()->availableSize() - QSize(40, 40)));
    h.m->show();
    QvTest::loadInWindow(*h.m, sampleModel(longNames));
    return h;
}

// Windows that still cut a text, by name and font size, each with why: the
// check reports them as expected failures, and an unexpected pass says the
// entry can go.
struct Known {
    const char *window;
    int percent;
    const char *why;
    bool longNamesOnly = false;
};
const std::vector<Known> kStillCut{
};

// Answers every question as a user who goes ahead: OK, or No to a yes-or-no question.
struct AnswerEvery : Prompt::Responder {
    Prompt::Reply answer(const Prompt::Request &rq, QWidget *) override {
        Prompt::Reply r;
        r.button = (rq.style & 7) == Prompt::vbYesNo ? Prompt::vbNo : Prompt::vbOK;
        return r;
    }
};

QString pictureFolder() {
    const QString dir = QDir::current().filePath(QStringLiteral("windowfit"));
    QDir().mkpath(dir);
    return dir;
}

// Where a window lies with its frame against the screen, as a fault or none.
QString outsideScreen(const QWidget *w, const QRect &screen) {
    const QRect f = w->frameGeometry();
    if (screen.contains(f)) return QString();
    return QStringLiteral("%1 at %2,%3 %4 x %5 reaches outside the screen %6 x %7")
        .arg(w->windowTitle()).arg(f.x()).arg(f.y()).arg(f.width()).arg(f.height()).arg(screen.width()).arg(screen.height());
}

} // namespace

class tst_WindowFit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The last main window goes while the application is still there.
    void cleanupTestCase() { host(false, 0, true); }

    void everyWindowFitsItsTexts_data() {
        QTest::addColumn<bool>("longNames");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("window");
        const auto &list = WindowCatalog::entries();
        for (bool longNames : {false, true})
            for (int percent : {100, 125})
                for (int i = 0; i < int(list.size()); ++i)
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2 %, %3")
                                                 .arg(longNames ? QStringLiteral("long names") : QStringLiteral("sample"))
                                                 .arg(percent)
                                                 .arg(list[size_t(i)].name)))
                        << longNames << percent << i;
    }
    void everyWindowFitsItsTexts() {
        QFETCH(bool, longNames);
        QFETCH(int, percent);
        QFETCH(int, window);
        const WindowCatalog::Entry &entry = WindowCatalog::entries()[size_t(window)];
        Host &h = host(longNames, percent);
        QvTest::Prompts p;
        QWidget *w = entry.open(*h.m);
        QVERIFY2(w, qPrintable(entry.name));
        QPointer<QWidget> guard(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCoreApplication::processEvents();

        const QString file = QStringLiteral("%1/%2 %3 %4.png")
                                 .arg(pictureFolder(), entry.name, longNames ? QStringLiteral("long") : QStringLiteral("sample"))
                                 .arg(percent);
        w->grab().save(file);

        Checker check{w, {}};
        check.run();
        // Inside the screen that holds the main window.
        if (const QString out = outsideScreen(w, h.m->screen()->availableGeometry()); !out.isEmpty()) check.faults << out;

        if (guard && entry.close) entry.close(guard.data(), *h.m);
        else if (guard && !entry.ownedElsewhere) delete guard.data();
        else if (guard && guard != h.m.get()) guard->hide();
        for (const Known &k : kStillCut)
            if (entry.name == QLatin1String(k.window) && percent == k.percent && (longNames || !k.longNamesOnly))
                QEXPECT_FAIL("", k.why, Continue);
        QVERIFY2(check.faults.isEmpty(), qPrintable(entry.name + QStringLiteral(": ") + check.faults.join(QStringLiteral("; "))));
    }

    // The dependencies' matrix after View > Alternative IDs or Index puts a
    // line above every name: its headings and names still fit, the heading
    // row and the rows as tall as their lines.
    void dependencyLabelModesFit_data() {
        QTest::addColumn<bool>("longNames");
        QTest::addColumn<int>("mode");
        for (bool longNames : {false, true})
            for (int mode : {1, 2, 0})
                QTest::newRow(qPrintable(QStringLiteral("%1, mode %2").arg(longNames ? QStringLiteral("long names") : QStringLiteral("sample")).arg(mode)))
                    << longNames << mode;
    }
    void dependencyLabelModesFit() {
        QFETCH(bool, longNames);
        QFETCH(int, mode);
        Host &h = host(longNames, 125);
        QvTest::Prompts p;
        const WindowCatalog::Entry *entry = nullptr;
        for (const WindowCatalog::Entry &e : WindowCatalog::entries())
            if (e.name == QLatin1String("Dependencies")) entry = &e;
        QVERIFY(entry);
        auto *d = qobject_cast<frmDepend *>(entry->open(*h.m));
        QVERIFY(d);
        QPointer<QWidget> guard(d);
        const auto closing = qScopeGuard([&] {
            if (guard) guard->close();
            QCoreApplication::processEvents();
            if (guard) delete guard.data();
        });
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        // From the other modes into this one, as a user switches.
        for (int m : {1, 2, 0, mode}) d->mnuViewLabelMode(qint16(m));
        QCoreApplication::processEvents();
        d->grab().save(QStringLiteral("%1/Dependencies mode %2 %3.png").arg(pictureFolder()).arg(mode).arg(longNames ? QStringLiteral("long") : QStringLiteral("sample")));
        Checker check{d, {}};
        check.grid(d->flxDepend);
        QVERIFY2(check.faults.isEmpty(), qPrintable(check.faults.join(QStringLiteral("; "))));
        QV_VERIFY_PROMPTS(p);
    }

    // With long names and a long participant name, the synthesis heading,
    // the head-to-head chart and the alternatives plot give a name the room
    // their window has: a name elided only where the window has none, and
    // then whole in its tooltip.
    void namesGetTheWindowsRoom_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("percent");
        for (int percent : {100, 125}) {
            QTest::newRow(qPrintable(QStringLiteral("Synthesis, %1 %").arg(percent))) << QStringLiteral("Synthesis") << 0 << percent;
            for (int kind : {1, 2, 3})
                QTest::newRow(qPrintable(QStringLiteral("Plot alternatives %1, %2 %").arg(kind).arg(percent)))
                    << QStringLiteral("Plot alternatives") << kind << percent;
        }
    }
    void namesGetTheWindowsRoom() {
        QFETCH(QString, window);
        QFETCH(int, kind);
        QFETCH(int, percent);
        host(false, 0, true);   // the catalog's main window goes; this row has its own
        QApplication::setFont(scaledFont(percent));
        const auto fontBack = qScopeGuard([] { QApplication::setFont(desktopFont()); });
        QvTest::Prompts p;
        p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
        auto m = std::make_unique<frmMain>();
        m->resize(QSize(1200, 800).boundedTo(QGuiApplication::primaryScreen()->availableSize() - QSize(40, 40)));
        m->show();
        QvTest::loadInWindow(*m, sampleModel(true));
        QVERIFY(m->model().mAdoCn);
        // The participant shown, named at length in the participant box.
        m->tlbMain->Tools(QStringLiteral("ID_cmbPerson")).ComboBox().setText(longParticipant());
        const auto closing = qScopeGuard([&] {
            m->mSensitivity->subCloseAllSens();
            m->model().changes().setUnsavedByHand(false);
            if (m->model().mAdoCn) m->model().mAdoCn->Close();
        });
        const WindowCatalog::Entry *entry = nullptr;
        for (const WindowCatalog::Entry &e : WindowCatalog::entries())
            if (e.name == window) entry = &e;
        QVERIFY(entry);
        if (kind) m->mPlotWhat = qint16(kind);
        QWidget *w = entry->open(*m);
        QVERIFY(w);
        QPointer<QWidget> guard(w);
        const auto closeIt = qScopeGuard([&] {
            if (guard && entry->close) entry->close(guard.data(), *m);
            else if (guard && !entry->ownedElsewhere) delete guard.data();
            else if (guard) guard->hide();
        });
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCoreApplication::processEvents();
        w->grab().save(QStringLiteral("%1/Room %2 %3 %4.png").arg(pictureFolder(), window).arg(kind).arg(percent));

        Checker check{w, {}};
        check.run();
        if (auto *syn = qobject_cast<frmSynthesis *>(w)) {
            // The heading names the participant whole, inside the window.
            FlexGrid *caps = syn->flxSynSummaryCaptions;
            QVERIFY(caps->Rows() > 0);
            QVERIFY2(caps->TextMatrix(0, 1).contains(longParticipant()), qPrintable(caps->TextMatrix(0, 1)));
            for (int r = 0; r < caps->Rows(); ++r) {
                const QRect cell = caps->CellRect(r, 1);
                if (caps->TextMatrix(r, 1).trimmed().isEmpty()) continue;
                if (cell.right() >= caps->viewport()->width() + 1)
                    check.faults << QStringLiteral("heading row %1 runs past the window's edge").arg(r);
                if (caps->CellTextCut(r, 1)) check.faults << QStringLiteral("heading row %1 is cut").arg(r);
            }
            // Printed from a window as wide as the screen, where the heading
            // takes one line, onto a narrower page: paper has no tooltip, so
            // the heading prints whole there, over as many lines as it needs.
            syn->resize(syn->screen()->availableGeometry().width() - 40, syn->height());
            QCoreApplication::processEvents();
            syn->mnuFilePrintPreview_Click();
            QVERIFY(m->mfrmPrint);
            const QList<PageCheck::Page> pages = PageCheck::readAll(m->mfrmPrint->vp());
            QVERIFY(!pages.isEmpty());
            const auto dropPrint = qScopeGuard([&] { delete m->mfrmPrint.data(); });
            QCOMPARE(PageCheck::offPaper(pages[0]), QStringList());
            QCOMPARE(PageCheck::cutInCells(pages[0]), QStringList());
            const QStringList printed = pages[0].all().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const QString &word : longParticipant().split(QLatin1Char(' ')))
                QVERIFY2(printed.contains(word), qPrintable(word + QStringLiteral(" in ") + pages[0].all()));
        } else if (auto *plot = qobject_cast<frmPlotAlternatives *>(w)) {
            check.faults << chartFaults(plot->chartView());
            // The points' own labels keep their first 15 characters.
            for (const QString &l : plot->shownPointLabels()) QVERIFY2(l.size() <= 15, qPrintable(l));
        }
        QVERIFY2(check.faults.isEmpty(), qPrintable(window + QStringLiteral(": ") + check.faults.join(QStringLiteral("; "))));
    }

    // Every window, frame included, lies inside the screen as it opens, on
    // either screen, at the larger font and with long names.
    void everyWindowInsideWithItsFrame_data() {
        QTest::addColumn<int>("window");
        const auto &list = WindowCatalog::entries();
        for (int i = 0; i < int(list.size()); ++i) QTest::newRow(qPrintable(list[size_t(i)].name)) << i;
    }
    void everyWindowInsideWithItsFrame() {
        QFETCH(int, window);
        const WindowCatalog::Entry &entry = WindowCatalog::entries()[size_t(window)];
        Host &h = host(true, 125);
        QvTest::Prompts p;
        QWidget *w = entry.open(*h.m);
        QVERIFY2(w, qPrintable(entry.name));
        QPointer<QWidget> guard(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCoreApplication::processEvents();
        const QString out = outsideScreen(w, h.m->screen()->availableGeometry());
        if (guard && entry.close) entry.close(guard.data(), *h.m);
        else if (guard && !entry.ownedElsewhere) delete guard.data();
        else if (guard && guard != h.m.get()) guard->hide();
        QVERIFY2(out.isEmpty(), qPrintable(entry.name + QStringLiteral(": ") + out));
    }

    // The allocation window's top strip scrolls sideways only on a screen
    // too narrow for it: where the screen has the room, the window opens as
    // wide as the strip's controls need.
    void allocationStripWholeWhereTheScreenHasRoom_data() {
        QTest::addColumn<int>("percent");
        QTest::newRow("100 %") << 100;
        QTest::newRow("125 %") << 125;
    }
    void allocationStripWholeWhereTheScreenHasRoom() {
        QFETCH(int, percent);
        Host &h = host(true, percent);
        QvTest::Prompts p;
        const WindowCatalog::Entry *entry = nullptr;
        for (const WindowCatalog::Entry &e : WindowCatalog::entries())
            if (e.name == QLatin1String("Allocation")) entry = &e;
        QVERIFY(entry);
        auto *bx = qobject_cast<frmBX *>(entry->open(*h.m));
        QVERIFY(bx);
        QPointer<QWidget> guard(bx);
        bx->show();
        QVERIFY(QTest::qWaitForWindowExposed(bx));
        QCoreApplication::processEvents();
        QAbstractScrollArea *strip = nullptr;
        for (auto *a : bx->findChildren<QScrollArea *>())
            if (a->widget() == bx->vsElTop) strip = a;
        QVERIFY(strip);
        const int needs = bx->vsElTop->minimumSizeHint().width();
        const QMargins frame = Globals::fcnFrameMargins(bx);
        const int room = h.m->screen()->availableGeometry().width() - frame.left() - frame.right();
        const bool scrolls = strip->horizontalScrollBar()->isVisible();
        const QString seen = QStringLiteral("strip needs %1, room %2, window %3, scroll bar %4")
                                 .arg(needs).arg(room).arg(bx->width()).arg(scrolls ? QStringLiteral("shown") : QStringLiteral("hidden"));
        if (guard && entry->close) entry->close(guard.data(), *h.m);
        else if (guard && !entry->ownedElsewhere) delete guard.data();
        if (needs <= room) QVERIFY2(!scrolls, qPrintable(seen));
        else QVERIFY2(scrolls, qPrintable(seen));
    }

    // Numbers the windows fill in are shown whole, each column as wide as
    // its figures need.
    void filledNumbersWhole_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("percent");
        for (int percent : {100, 125}) QTest::newRow(qPrintable(QStringLiteral("Direct entry, %1 %").arg(percent))) << QStringLiteral("Direct entry") << percent;
    }
    void filledNumbersWhole() {
        QFETCH(QString, window);
        QFETCH(int, percent);
        Host &h = host(true, percent);
        QvTest::Prompts p;
        std::unique_ptr<QWidget> w;
        FlexGrid *g = nullptr;
        QStringList expected;
        if (window == QLatin1String("Direct entry")) {
            QStringList labels;
            for (const AltGlobal &a : h.m->model().mcAltsGlobal) labels << a.AltName;
            auto *d = new frmAssessmentDirect(labels.mid(0, 3));
            w.reset(d);
            d->show();
            QVERIFY(QTest::qWaitForWindowExposed(d));
            const QStringList values{QStringLiteral("0.297"), QStringLiteral("0.163"), QStringLiteral("0.540")};
            for (int i = 0; i < 3; ++i) QVERIFY(d->enterValue(i + 1, 2, values[i]));
            g = d->flxDirect;
            expected = {QStringLiteral(".297"), QStringLiteral(".163"), QStringLiteral(".540")};
        }
        QCoreApplication::processEvents();
        QStringList shown;
        for (int r = 0; r < g->Rows(); ++r)
            for (int c = 0; c < g->Cols(); ++c) shown << g->Cell(flexcpTextDisplay, r, c).toString();
        for (const QString &e : expected) QVERIFY2(shown.contains(e), qPrintable(e + QStringLiteral(" in ") + shown.join(QStringLiteral(" | "))));
        w->grab().save(QStringLiteral("%1/%2 filled %3.png").arg(pictureFolder(), window).arg(percent));
        Checker check{w.get(), {}};
        check.grid(g);
        QVERIFY2(check.faults.isEmpty(), qPrintable(check.faults.join(QStringLiteral("; "))));
        QV_VERIFY_PROMPTS(p);
    }

    // A window the window manager has not framed yet (it frames one only
    // after showing it) is kept on the screen with the frame it will get,
    // the main window's.
    void unframedWindowKeptInsideWithTheFrameToCome() {
        Host &h = host(false, 100);
        const QMargins main = Globals::fcnFrameMargins(h.m.get());
        QVERIFY(!main.isNull());
        QWidget w;
        w.setWindowFlag(Qt::Window);
        const QRect screen = h.m->screen()->availableGeometry();
        w.resize(400, screen.height());
        w.move(screen.right() - 100, screen.bottom() - 100);
        QCOMPARE(Globals::fcnFrameMargins(&w), main);
        Globals::subKeepOnScreen(&w);
        // Its position is where the window manager puts the frame's corner.
        const QRect framed(w.pos(), w.size().grownBy(main));
        QVERIFY2(screen.contains(framed), qPrintable(QStringLiteral("%1,%2 %3 x %4").arg(framed.x()).arg(framed.y()).arg(framed.width()).arg(framed.height())));
    }

    // Windows opened together: each inside the screen with its frame, tiled
    // ones side by side, cascaded ones each a step from the one before.
    void windowsOpenedTogetherStayApart_data() {
        QTest::addColumn<QString>("how");
        for (const char *how : {"Open Four Graphs", "every sensitivity window", "documents beside the data grid"})
            QTest::newRow(how) << QString::fromLatin1(how);
    }
    void windowsOpenedTogetherStayApart() {
        QFETCH(QString, how);
        Host &h = host(true, 125);
        frmMain &m = *h.m;
        QvTest::Prompts p;
        const QRect screen = m.screen()->availableGeometry();
        QList<QWidget *> windows;
        bool tiled = false;
        const auto closing = qScopeGuard([&] {
            m.mSensitivity->subCloseAllSens();
            QList<QPointer<frmRTF>> docs;
            for (frmRTF *d : m.mDocuments->mcOpenInfoDocs) docs << d;
            for (const QPointer<frmRTF> &d : docs)
                if (d) d->close();
            m.model().mShowInfoDocsDuringDataGrid = false;
            QCoreApplication::processEvents();
        });
        if (how == QLatin1String("documents beside the data grid")) {
            m.tlbMain_ToolClick(QStringLiteral("ID_Go_DataGrid"));
            m.flxData->Select(2, m.flxData->ColIndex(QStringLiteral("N5")));
            m.model().mShowInfoDocsDuringDataGrid = true;
            m.mDocuments->subShowInfoDocsDuringDataGrid();
            QCoreApplication::processEvents();
            for (frmRTF *d : m.mDocuments->mcOpenInfoDocs)
                if (d->isVisible()) windows << d;
            QCOMPARE(windows.size(), 3);
            tiled = true;
        } else {
            m.mSensitivity->subCloseAllSens();
            QVERIFY(Tabs::selectKey(m, QStringLiteral("N1")));
            if (how == QLatin1String("Open Four Graphs")) {
                m.tlbMain_ToolClick(QStringLiteral("ID_SensDo_6"));
                tiled = true;
            } else {
                for (int kind = 1; kind <= 5; ++kind) m.tlbMain_ToolClick(QStringLiteral("ID_SensDo_%1").arg(kind));
            }
            QCoreApplication::processEvents();
            QVERIFY(m.mSensClass);
            for (SensWindow *w : m.mSensClass->loadedWindows())
                if (w->isVisible()) windows << w;
            QCOMPARE(windows.size(), tiled ? 4 : 5);
        }
        for (QWidget *w : windows) QVERIFY(QTest::qWaitForWindowExposed(w));
        QCoreApplication::processEvents();
        // The width a window cannot go below: its least size, and its title
        // whole where it is not a tile (a tile's title bar elides it).
        auto leastWidth = [tiled](const QWidget *w) {
            const QFontMetrics fm(QApplication::font());
            const int title = tiled ? 0 : fm.horizontalAdvance(w->windowTitle()) + fm.height() * 6;
            return std::max(w->minimumWidth(), title) + w->frameGeometry().width() - w->width();
        };
        auto leastHeight = [](const QWidget *w) { return w->minimumHeight() + w->frameGeometry().height() - w->height(); };
        QStringList faults;
        for (int i = 0; i < windows.size(); ++i) {
            if (const QString out = outsideScreen(windows[i], screen); !out.isEmpty()) faults << out;
            for (int j = i + 1; j < windows.size(); ++j) {
                const QRect a = windows[i]->frameGeometry(), b = windows[j]->frameGeometry();
                // Tiles overlap only by what two windows' least sizes take past the screen.
                const QRect both = a & b;
                const int wider = std::max(0, leastWidth(windows[i]) + leastWidth(windows[j]) - screen.width());
                const int taller = std::max(0, leastHeight(windows[i]) + leastHeight(windows[j]) - screen.height());
                if (tiled ? !both.isEmpty() && both.width() > wider && both.height() > taller : a.topLeft() == b.topLeft())
                    faults << QStringLiteral("%1 at %2,%3 %4 x %5 lies over %6 at %7,%8")
                                  .arg(windows[j]->windowTitle().left(40)).arg(b.x()).arg(b.y()).arg(b.width()).arg(b.height())
                                  .arg(windows[i]->windowTitle().left(40)).arg(a.x()).arg(a.y());
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // The data grid as opened, after the Direct command on a column and
    // with an objective of 173 characters: its heading row is as tall as its
    // headings need, within a bound of lines past which a heading is elided
    // and shown whole in its tooltip; no heading or number is cut and a name
    // too long for its one-line row is elided on the screen and printed
    // whole.
    void dataGridFitsItsTexts_data() {
        QTest::addColumn<bool>("longNames");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("state");
        for (bool longNames : {false, true})
            for (int percent : {100, 125})
                for (const char *state : {"opened", "after Direct", "173-character objective", "numerical comparisons"})
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2 %, %3")
                                                 .arg(longNames ? QStringLiteral("long names") : QStringLiteral("sample"))
                                                 .arg(percent)
                                                 .arg(QLatin1String(state))))
                        << longNames << percent << QString::fromLatin1(state);
    }
    void dataGridFitsItsTexts() {
        QFETCH(bool, longNames);
        QFETCH(int, percent);
        QFETCH(QString, state);
        const bool veryLong = state == QLatin1String("173-character objective");
        host(false, 0, true);   // the catalog's main window goes; this row has its own
        QApplication::setFont(scaledFont(percent));
        const auto fontBack = qScopeGuard([] { QApplication::setFont(desktopFont()); });
        QvTest::Prompts p;
        p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
        auto m = std::make_unique<frmMain>();
        m->resize(1200, 800);
        m->show();
        QvTest::loadInWindow(*m, sampleModel(longNames, veryLong));
        QVERIFY(m->model().mAdoCn);
        const auto closing = qScopeGuard([&] {
            if (m->mfrmPrint) delete m->mfrmPrint.data();
            m->model().changes().setUnsavedByHand(false);
            if (m->model().mAdoCn) m->model().mAdoCn->Close();
        });
        if (state == QLatin1String("numerical comparisons")) {
            // The goal's objectives compared in the numerical grid: their
            // names head its columns whole, wrapped within its bound of lines.
            QVERIFY(Tabs::selectKey(*m, QStringLiteral("N1")));
            m->assessment()->mnuCompareNumerical_Click();
            QCoreApplication::processEvents();
            FlexGrid *numerical = m->judgmentFlex();
            QVERIFY(numerical && numerical->isVisible() && numerical->Cols() == 4);
            m->grab().save(QStringLiteral("%1/Numerical grid %2 %3.png")
                               .arg(pictureFolder(), longNames ? QStringLiteral("long") : QStringLiteral("sample"))
                               .arg(percent));
            Checker check{m.get(), {}};
            check.grid(numerical);
            QVERIFY2(check.faults.isEmpty(), qPrintable(check.faults.join(QStringLiteral("; "))));
            QV_VERIFY_PROMPTS(p);
            return;
        }
        m->tlbMain_ToolClick(QStringLiteral("ID_Go_DataGrid"));
        FlexGrid &g = *m->flxData;
        QVERIFY(g.isVisible());
        const int objective = g.ColIndex(QStringLiteral("N5"));
        QVERIFY(objective > m->model().mposUDCol);
        if (state == QLatin1String("after Direct")) {
            g.Select(2, objective);
            // Its questions, to replace the data and how to combine, answered OK and No.
            const auto scripted = Prompt::responder();
            Prompt::setResponder(std::make_shared<AnswerEvery>());
            m->tlbMain_ToolClick(QStringLiteral("ID_FormType_3"));
            Prompt::setResponder(scripted);
            QCOMPARE(g.TextMatrix(0, objective), QStringLiteral("DIRECT"));
        }
        QCoreApplication::processEvents();
        m->grab().save(QStringLiteral("%1/Data grid %2 %3 %4.png")
                           .arg(pictureFolder(), state, longNames ? QStringLiteral("long") : QStringLiteral("sample"))
                           .arg(percent));

        Checker check{m.get(), {}};
        check.grid(&g);
        QVERIFY2(check.faults.isEmpty(), qPrintable(check.faults.join(QStringLiteral("; "))));
        // The heading row: within its bound of lines, the long heading
        // elided there and whole in its tooltip.
        QFont bold = g.font();
        bold.setPointSizeF(g.Cell(flexcpFontSize, 1, objective).toDouble());
        bold.setBold(true);
        const int lines = g.HeadingLinesMax();
        QVERIFY(lines > 0);
        QVERIFY2(g.CellRect(1, objective).height() <= (lines + 1) * QFontMetrics(bold).lineSpacing(),
                 qPrintable(QString::number(g.CellRect(1, objective).height())));
        if (veryLong) {
            QVERIFY(g.CellTextCut(1, objective));
            g.ShowCell(1, objective);
            const QRect cell = g.CellRect(1, objective);
            QHelpEvent help(QEvent::ToolTip, cell.center(), g.viewport()->mapToGlobal(cell.center()));
            QCoreApplication::sendEvent(g.viewport(), &help);
            QVERIFY2(QToolTip::text().contains(veryLongObjective()), qPrintable(QToolTip::text()));
            QToolTip::hideText();
        }

        // The printed grid: nothing cut in its cells, every name whole.
        m->tlbMain_ToolClick(QStringLiteral("ID_FilePrintPreview"));
        QVERIFY(m->mfrmPrint);
        const QList<PageCheck::Page> pages = PageCheck::readAll(m->mfrmPrint->vp());
        QVERIFY(!pages.isEmpty());
        QStringList texts;
        QString read;
        for (int i = 0; i < pages.size(); ++i) {
            QVERIFY2(PageCheck::cutInCells(pages[i]).isEmpty(),
                     qPrintable(QStringLiteral("page %1: ").arg(i + 1) + PageCheck::cutInCells(pages[i]).join(QStringLiteral(" | "))));
            QCOMPARE(PageCheck::offPaper(pages[i]), QStringList());
            texts << pages[i].strings();
            read += QLatin1Char(' ') + pages[i].all().simplified();
        }
        for (const AltGlobal &a : m->model().mcAltsGlobal) {
            // Paper has no tooltip: every name prints whole, on one line or
            // wrapped over the lines of its cell.
            const bool shown = texts.contains(a.AltName.trimmed()) || read.contains(a.AltName.simplified());
            QVERIFY2(shown, qPrintable(a.AltName + QStringLiteral(" in ") + texts.join(QStringLiteral(" | "))));
        }
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_WindowFit)

} // namespace tests_windowfit

#include "tst_windowfit.moc"
