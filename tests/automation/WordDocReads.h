// Reading a Word document back, by the program's own reader and by
// python-docx (an independent reader and writer), for the Word exchange's
// tests on a model and on a window.
#pragma once
#include "platform/office/WordDoc.h"

#include <QDebug>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace WordDocReads {

inline QStringList body(const Office::WordDoc &d) {
    QStringList out;
    for (const Office::Paragraph &p : d.paragraphs) out << p.style + QStringLiteral(": ") + p.text().chopped(1);
    return out;
}

inline Office::WordDoc readBack(const QString &path) {
    Office::WordDoc d;
    QString why;
    if (!Office::WordDoc::read(path, d, &why)) qWarning() << "not read:" << why;
    return d;
}

// Runs python-docx (an independent reader and writer) on a file.
inline QString python(const QString &script, const QStringList &args) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + args);
    p.waitForFinished(60000);
    if (p.exitCode() != 0) qWarning() << p.readAllStandardError();
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QStringList pythonStyles(const QString &path) {
    return python(QStringLiteral("import sys, docx\n"
                                 "for p in docx.Document(sys.argv[1]).paragraphs: print(p.style.name)\n"),
                  {path})
        .split('\n', Qt::SkipEmptyParts);
}

} // namespace WordDocReads
