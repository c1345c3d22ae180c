// Precompiled for the tests on top of src/pch.h: Qt Test, which every test
// reaches through QvTest.h, and the further widgets the window tests look into.
#pragma once
#ifdef __cplusplus
#include <QSignalSpy>
#include <QTest>
#include <QStackedWidget>
#include <QTextEdit>
#endif
