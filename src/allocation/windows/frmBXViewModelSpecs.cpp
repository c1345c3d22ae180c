/*
 * Builds a resizable dialog filled by one read-only text view without line wrapping, and shows
 * there whatever text setCaption is given, keeping the original string for caption().
 */
#include "allocation/windows/frmBXViewModelSpecs.h"

#include "platform/twips.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

frmBXViewModelSpecs::frmBXViewModelSpecs(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmBXViewModelSpecs"));
    setWindowFlags((windowFlags() | Qt::WindowMaximizeButtonHint) & ~Qt::WindowMinimizeButtonHint & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(QStringLiteral("Constraint Summary"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    vsEl = new QPlainTextEdit(this);
    vsEl->setReadOnly(true);
    vsEl->setLineWrapMode(QPlainTextEdit::NoWrap);
    l->addWidget(vsEl);
    resize(Twips::toPixelsX(12210), Twips::toPixelsY(9540));
}

void frmBXViewModelSpecs::setCaption(const QString &text) {
    mCaption = text;
    QString shown = text;
    // Pairs are replaced first: taking each CR first would turn one CR LF into two line breaks.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    vsEl->setPlainText(shown);
}
