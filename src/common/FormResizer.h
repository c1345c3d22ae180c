// Lets a window whose controls were placed at design time grow and shrink as
// a whole: GetMySizes records, once the window has all its controls, where
// each control stands, how large it is and its font size, relative to the
// window's inner size; ResizeAll, called from every resize, scales them all
// from those recorded values, so repeated resizing never accumulates rounding.
//
// The window's controls are its named child widgets (all levels, in creation
// order); positions are relative to each control's own container. Controls
// parked off their page at a negative offset of 75000 twips keep that offset.
#pragma once
#include <QObject>
#include <QString>
#include <QVariant>
#include <vector>

class QWidget;

class clsResizer : public QObject {
    Q_OBJECT
public:
    explicit clsResizer(QObject *parent = nullptr);

    void GetMySizes(QWidget *form);
    // Raises QvError 0x80040259 ("clsResizer.ResizeAll") when the window no
    // longer has the controls that were recorded.
    void ResizeAll(QWidget *form);

    // The font size the control named "flxQuestionnaire" received in the last ResizeAll.
    float mgridFontSize = 0;

    // The window's controls in the order the resizer walks them.
    static std::vector<QWidget *> fcnControls(QWidget *form);

signals:
    void ResizeAllComplete();

private:
    struct Entry {
        QVariant top, left, width, height, fontSize;   // twips and points; empty when not read
    };
    int mWidth = 0;          // recorded inner width, twips, rounded
    double mHeight = 0;      // recorded inner height, twips
    qint16 mCount = 0;
    std::vector<Entry> mSizes;
};
