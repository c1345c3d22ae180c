// Precompiled header of the model and the engine, which build without Qt
// Widgets: the Qt Core, Gui and Sql and standard headers that most of their
// translation units reach (directly or through our own headers), by how often
// they are included, rather than whole Qt modules. The widget files' header,
// src/pch.h, starts with this one. A header used by a handful of files
// belongs in those files, not here: every name added here is parsed once for
// each target that uses it and loaded by every file compiled with it.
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
