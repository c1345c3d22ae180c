// The group ratings window's poll box: one box per participant of the wave
// being polled, dark when he has entered a datum for the cell, light when not,
// with his keypad number; the wave above the boxes when there are waves.
#pragma once
#include "group/IndivBas.h"

#include <QWidget>

class PollBoxPicture : public QWidget {
    Q_OBJECT
public:
    explicit PollBoxPicture(QWidget *parent = nullptr);
    // What the picture shows until the next drawing (layout in twips).
    void setPoll(const IndivBas::PollBoxLayout &layout, int wave);
    void clearPoll();
    const IndivBas::PollBoxLayout &poll() const { return mLayout; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    IndivBas::PollBoxLayout mLayout;
    int mWave = 0;
};
