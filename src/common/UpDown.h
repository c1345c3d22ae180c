// An up-down control: two arrow buttons that count a whole number up and down
// within a range, for the text box they stand beside. It has no text of its
// own; the box shows the number.
#pragma once
#include <QWidget>

class QToolButton;

class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget *parent = nullptr);

    int value() const { return mValue; }
    void setValue(int value);             // kept within the range; valueChanged when it changes
    int minimum() const { return mMin; }
    int maximum() const { return mMax; }
    void setRange(int min, int max);
    int singleStep() const { return mStep; }
    void setSingleStep(int step) { mStep = step > 0 ? step : 1; }

signals:
    void valueChanged(int value);

private:
    QToolButton *mUp = nullptr;
    QToolButton *mDown = nullptr;
    int mValue = 0;
    int mMin = 0;
    int mMax = 99;
    int mStep = 1;
};
