// The sensitivity windows of the active main window are the ones the
// keyboard and the automation reach: the window that becomes active makes
// its own current. A header of its own so that the main window's file need
// not include the sensitivity classes.
#pragma once
#include <QPointer>

class SensClass;

void setCurrentSensitivity(const QPointer<SensClass> &sens);
