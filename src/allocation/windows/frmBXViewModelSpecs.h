// The constraint summary of an allocation: a read-only text panel that
// scrolls, in a window of its own.
#pragma once
#include <QDialog>

class QPlainTextEdit;

class frmBXViewModelSpecs : public QDialog {
    Q_OBJECT
public:
    explicit frmBXViewModelSpecs(QWidget *parent = nullptr);
    // The panel's text as given (line breaks CR LF or CR alone).
    QString caption() const { return mCaption; }
    void setCaption(const QString &text);
    QPlainTextEdit *vsEl = nullptr;

private:
    QString mCaption;
};
