// Precompiled header: the Qt and standard headers that most translation units
// reach (directly or through our own headers), by how often they are
// included, rather than whole Qt modules. A header used by a handful of files
// belongs in those files, not here: every name added here is parsed once for
// the library and loaded by every file compiled with it.
// Files include what they use as if this header did not exist; it only
// makes compiling them faster.
#pragma once
#ifdef __cplusplus
// Core
#include <QtGlobal>
#include <QObject>
#include <QMetaObject>
#include <QMetaMethod>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QList>
#include <QHash>
#include <QPair>
#include <QLocale>
#include <QDateTime>
#include <QRegularExpression>
#include <QUrl>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QTimer>
#include <QCoreApplication>
// Gui
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QKeySequence>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QGuiApplication>
#include <QScreen>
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
// Sql
#include <QSqlQuery>
// Standard library
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#endif
