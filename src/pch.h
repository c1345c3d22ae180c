// Precompiled header of the library's widget files, the tests and the
// benchmarks: the model's and engine's header (src/pch_core.h: Qt Core, Gui,
// Sql and the standard library) and the Qt Widgets headers that most
// translation units reach, by how often they are included, rather than whole
// Qt modules. A header used by a handful of files belongs in those files, not
// here: every name added here is parsed once for the library and loaded by
// every file compiled with it.
// Files include what they use as if this header did not exist; it only
// makes compiling them faster.
#pragma once
#include "pch_core.h"
#ifdef __cplusplus
// Widgets
#include <QApplication>
#include <QWidget>
#include <QMainWindow>
#include <QDialog>
#include <QFrame>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QTreeWidget>
#include <QTabBar>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QCheckBox>
#include <QComboBox>
#include <QSplitter>
#include <QVBoxLayout>
#include <QHBoxLayout>
#endif
