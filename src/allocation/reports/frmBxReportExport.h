// The "Export" dialog of the allocation reports: the user picks one of six
// formats, its file name and options, and OK writes the report's pages in
// that format. A typed name of a file that is there is replaced only when the
// user says so, as in the save dialog. A failed export shows why and keeps
// the dialog open with its inputs; nothing half-written is left behind.
#pragma once

#include "platform/reports/ReportExport.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

class frmBxReportExport : public QDialog {
    Q_OBJECT
public:
    explicit frmBxReportExport(QWidget *parent = nullptr);

    // The pages to export; nothing is exported while it is unset.
    ReportEngine::ReportPages *Pages = nullptr;

    enum Format { Rtf = 0, Pdf = 1, Html = 2, Xls = 3, Tiff = 4, Text = 5, FormatCount = 6 };

    QComboBox *cboExportFormat = nullptr;
    std::array<QWidget *, FormatCount> picOptions{};
    std::array<QLabel *, FormatCount> lblFilename{};
    std::array<QLineEdit *, FormatCount> txtFilename{};
    std::array<QPushButton *, FormatCount> btnBrowse{};   // none for the HTML prefix

    QComboBox *cboAcrobatVersion = nullptr;
    QComboBox *cboPDFJPGQuality = nullptr;
    QListWidget *lstPDFFonts = nullptr;

    QLineEdit *txtHTMLFolder = nullptr;
    QPushButton *btnHTMLFolder = nullptr;
    QLineEdit *txtAuxFolder = nullptr;
    QPushButton *btnAuxFolder = nullptr;
    QLineEdit *txtHTMLTitle = nullptr;
    QLineEdit *txtHTMLCharset = nullptr;
    QComboBox *cboHTMLVersion = nullptr;
    QComboBox *cboTOCFormat = nullptr;
    QCheckBox *chkCreateCSS = nullptr;
    QCheckBox *chkCreateFrameset = nullptr;
    QCheckBox *chkMHTArchive = nullptr;
    QCheckBox *chkSinglePage = nullptr;

    QComboBox *cboXLSVersion = nullptr;
    QLineEdit *txtXLSBorderSpace = nullptr;
    QLineEdit *txtXLSMinColWidth = nullptr;
    QLineEdit *txtXLSMinRowHeight = nullptr;
    QCheckBox *chkXLSAutoRowHeight = nullptr;
    QCheckBox *chkXLSDoubleBoundaries = nullptr;
    QCheckBox *chkXLSGenPageBreaks = nullptr;
    QCheckBox *chkXLSMultisheet = nullptr;
    QCheckBox *chkXLSShowMarginSpace = nullptr;
    QCheckBox *chkXLSTrimEmptySpace = nullptr;

    QLineEdit *txtTXTTextDelimiter = nullptr;
    QCheckBox *chkTXTSupressEmptyLines = nullptr;
    QCheckBox *chkTXTUnicode = nullptr;

    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

    // The settings each format's writer gets from the controls.
    ReportEngine::PdfOptions pdfOptions() const;
    ReportEngine::HtmlOptions htmlOptions() const;
    ReportEngine::XlsOptions xlsOptions() const;
    ReportEngine::TextOptions textOptions() const;

    // A number box read as the decimal number its text starts with (0 when
    // none), rounded to a whole number with halves to the even neighbour.
    static int leadingNumber(const QString &text);
    // The file name with the format's extension, added when it has another one or none.
    static QString withExtension(const QString &fileName, int format);

public slots:
    void cboExportFormat_Click();
    void btnBrowse_Click(int index);
    void btnHTMLFolder_Click();
    void btnAuxFolder_Click();
    void btnOK_Click();
    void btnCancel_Click();

private:
    QWidget *buildPanel(int index);
    QString browseFolder(const QString &title, const QString &current);
    // True when the file may be written: it is not there, or the user said
    // it may be replaced (in the save dialog, or asked here).
    bool mayReplace(const QString &name, int index);
    // Per format, the name whose replacement the user agreed to last.
    std::array<QString, FormatCount> mReplaceAgreed{};
};

// Opens the export dialog modally over owner for the pages.
void showReportExport(ReportEngine::ReportPages &pages, QWidget *owner);
