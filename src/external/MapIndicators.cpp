/*
 * Makes the labels that sit on the grid's viewport and keeps their number equal to the grid's
 * column count. rebuild adds and removes at the tail, so a mark's place in mMarks stays its column
 * index, the number its press hands to the owner's callback. New marks start hidden, and rebuild
 * neither places nor shows them.
 */
#include "external/MapIndicators.h"

#include "platform/grid/FlexGrid.h"
#include "platform/twips.h"

#include <QIcon>
#include <QMouseEvent>

namespace {

// A mark that reports a press of any mouse button.
class Mark : public QLabel {
public:
    Mark(QWidget *parent, std::function<void()> pressed) : QLabel(parent), mPressed(std::move(pressed)) {}

protected:
    void mousePressEvent(QMouseEvent *e) override {
        // Accepting the press keeps Qt from passing it on to the parent viewport.
        e->accept();
        if (mPressed) mPressed();
    }

private:
    std::function<void()> mPressed;
};

} // namespace

MapIndicators::MapIndicators(QObject *owner, std::function<void(int)> pressed) : QObject(owner), mPressed(std::move(pressed)) {}

void MapIndicators::rebuild(FlexGrid &grid) {
    QWidget *host = grid.viewport();
    if (host != mHost) {
        for (QLabel *m : mMarks) delete m;
        mMarks.clear();
        mHost = host;
    }
    const int n = grid.Cols();
    while (int(mMarks.size()) > n) {
        delete mMarks.back();
        mMarks.pop_back();
    }
    const int px = Twips::toPixelsX(kSize);
    static const QIcon icon = QIcon::fromTheme(QStringLiteral("network-server-database"),
                                               QIcon::fromTheme(QStringLiteral("insert-link")));
    while (int(mMarks.size()) < n) {
        const int i = int(mMarks.size());
        // The index is fixed here for the mark's whole life.
        auto *m = new Mark(host, [this, i] {
            if (mPressed) mPressed(i);
        });
        m->setAutoFillBackground(true);
        QPalette p = m->palette();
        p.setColor(QPalette::Window, QColor(0xE0, 0xFF, 0xFF));   // light cyan
        m->setPalette(p);
        m->setPixmap(icon.pixmap(px, px));
        m->setAlignment(Qt::AlignCenter);
        m->setToolTip(QStringLiteral("Linked to an external database"));
        m->hide();
        mMarks.push_back(m);
    }
}
