// The program's named colours. Values are colour references as the model and
// the settings keep them: red in the low byte, then green, then blue
// (0x00BBGGRR). toColor() gives the QColor to paint with.
#pragma once
#include <QColor>
#include <QtGlobal>

class clsColors {
public:
    quint32 qvDarkBlue = 0x660000;
    quint32 qvLightBlue = 0xCC9966;
    quint32 qvPurple = 0xFF9999;
    quint32 qvDarkYellow = 0x00CCFF;
    quint32 qvDarkRed = 0x000099;
    quint32 qvGreenBlue = 0x99CC66;
    quint32 qvLightYellow = 0x99FFFF;
    quint32 qvLightGreen = 0x00FF33;
    quint32 qvMagenta = 0x800080;
    quint32 qvBrown = 0x000080;
    quint32 qvSkyBlue = 0xFFFF80;
    quint32 qvYellow = 0x00FFFF;
    quint32 qvPink = 0xC0C0FF;
    quint32 qvLightBrownGray = 0xA0C0C0;
    quint32 qvLightGray = 0xC0C0C0;
    quint32 qvVeryLightGreen = 0xF0FFF0;
    quint32 qvSkyBlue2 = 0xFFDCDC;

    static QColor toColor(quint32 colorRef) {
        return QColor(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
    }
    static quint32 fromColor(const QColor &c) {
        return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
    }

    // The one process-wide instance, made on first use.
    static const clsColors &instance() {
        static const clsColors colors;
        return colors;
    }
};
