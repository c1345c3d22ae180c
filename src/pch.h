// Precompiled header: the Qt headers nearly every translation unit uses.
#pragma once
#ifdef __cplusplus
#include <QtCore/QtCore>
#include <QtGui/QtGui>
#include <QtWidgets/QtWidgets>
#include <QtSql/QtSql>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>
#endif
