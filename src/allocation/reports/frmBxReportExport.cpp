#include "allocation/reports/frmBxReportExport.h"

#include "platform/progress/ProgressWindow.h"
#include "platform/prompt.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <cmath>

namespace {

const char *const FormatNames[frmBxReportExport::FormatCount] = {
    "Rich Text Format (RTF)", "Portable Document Format (PDF)", "HTML", "Microsoft Excel Worksheet (XLS)",
    "Tagged Image Format (TIF)", "Text"};
const char *const FileLabels[frmBxReportExport::FormatCount] = {"Filename", "Filename:", "File Prefix:", "Filename:",
                                                                 "Filename", "Filename"};
// The save dialog's filter of each format; the workbook written is an .xlsx one.
const char *const Filters[frmBxReportExport::FormatCount] = {
    "Rich Text Format (*.rtf)", "Portable Document Format (*.pdf)", "", "Microsoft Excel Document (*.xlsx)",
    "Tagged Image Format (*.tif)", "Text Document (*.txt)"};
const char *const Extensions[frmBxReportExport::FormatCount] = {"rtf", "pdf", "", "xlsx", "tif", "txt"};

QRect twipsRect(int left, int top, int width, int height) {
    return QRect(Twips::toPixelsX(left), Twips::toPixelsY(top), Twips::toPixelsX(width), Twips::toPixelsY(height));
}

QComboBox *combo(QWidget *parent, const QStringList &entries, int index) {
    auto *c = new QComboBox(parent);
    c->addItems(entries);
    c->setCurrentIndex(index);
    return c;
}

QCheckBox *check(QWidget *parent, const char *caption, bool on) {
    auto *c = new QCheckBox(QString::fromLatin1(caption), parent);
    c->setChecked(on);
    return c;
}

constexpr int PanelLeft = 1560, PanelTop = 1320, PanelWidth = 4215, PanelHeight = 3735, ParkedLeft = -10000;

} // namespace

frmBxReportExport::frmBxReportExport(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmBxReportExport"));
    setWindowTitle(QStringLiteral("Export"));
    // A fixed dialog: no minimise or maximise button; as a dialog it has no task-bar entry.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(Twips::toPixelsX(5880), Twips::toPixelsY(5745));

    auto *banner = new QWidget(this);
    banner->setObjectName(QStringLiteral("banner"));
    banner->setAttribute(Qt::WA_StyledBackground);
    banner->setStyleSheet(QStringLiteral("#banner { background: white; } QLabel { color: black; }"));
    banner->setGeometry(0, 0, width(), Twips::toPixelsY(840));
    auto *title = new QLabel(QStringLiteral("Export"), banner);
    QFont tf = title->font();
    tf.setBold(true);
    title->setFont(tf);
    title->setGeometry(twipsRect(240, 120, 5400, 300));
    auto *subtitle = new QLabel(QStringLiteral("Select the export file format options"), banner);
    subtitle->setGeometry(twipsRect(480, 450, 5160, 300));
    auto *rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(0, Twips::toPixelsY(840), width(), 2);

    auto *formatLabel = new QLabel(QStringLiteral("Export Format"), this);
    formatLabel->setGeometry(twipsRect(120, 960, 1400, 315));
    cboExportFormat = new QComboBox(this);
    cboExportFormat->setObjectName(QStringLiteral("cboExportFormat"));
    for (const char *name : FormatNames) cboExportFormat->addItem(QString::fromLatin1(name));
    cboExportFormat->setCurrentIndex(-1);
    cboExportFormat->setGeometry(twipsRect(PanelLeft, 930, PanelWidth, 330));
    auto *optionsLabel = new QLabel(QStringLiteral("Export Options"), this);
    optionsLabel->setGeometry(twipsRect(120, PanelTop, 1400, 315));

    for (int i = 0; i < FormatCount; ++i) {
        picOptions[size_t(i)] = buildPanel(i);
        picOptions[size_t(i)]->setGeometry(twipsRect(ParkedLeft, PanelTop, PanelWidth, PanelHeight));
        picOptions[size_t(i)]->hide();
    }

    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setDefault(true);
    btnOK->setAutoDefault(true);
    btnOK->setGeometry(twipsRect(3120, 5160, 1215, 375));
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setAutoDefault(false);
    btnCancel->setGeometry(twipsRect(4440, 5160, 1215, 375));

    connect(cboExportFormat, &QComboBox::currentIndexChanged, this, [this] { cboExportFormat_Click(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
}

QWidget *frmBxReportExport::buildPanel(int index) {
    auto *panel = new QWidget(this);
    auto *g = new QGridLayout(panel);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(1);
    int row = 0;
    lblFilename[size_t(index)] = new QLabel(QString::fromLatin1(FileLabels[index]), panel);
    txtFilename[size_t(index)] = new QLineEdit(panel);
    g->addWidget(lblFilename[size_t(index)], row, 0);
    if (index == Html) {
        g->addWidget(txtFilename[size_t(index)], row++, 1, 1, 2);
    } else {
        g->addWidget(txtFilename[size_t(index)], row, 1);
        auto *b = new QPushButton(QStringLiteral("..."), panel);
        b->setAutoDefault(false);
        b->setFixedWidth(Twips::toPixelsX(375));
        btnBrowse[size_t(index)] = b;
        g->addWidget(b, row++, 2);
        connect(b, &QPushButton::clicked, this, [this, index] { btnBrowse_Click(index); });
    }
    auto labelled = [&](const char *caption, QWidget *w, QWidget *after = nullptr) {
        g->addWidget(new QLabel(QString::fromLatin1(caption), panel), row, 0);
        g->addWidget(w, row, 1, 1, after ? 1 : 2);
        if (after) g->addWidget(after, row, 2);
        ++row;
    };
    auto pair = [&](QCheckBox *a, QCheckBox *b) {
        g->addWidget(a, row++, 0, 1, 3);
        g->addWidget(b, row++, 0, 1, 3);
    };
    auto folderButton = [&](QPushButton *&button) {
        button = new QPushButton(QStringLiteral("..."), panel);
        button->setAutoDefault(false);
        button->setFixedWidth(Twips::toPixelsX(375));
        return button;
    };
    switch (index) {
    case Pdf: {
        cboAcrobatVersion = combo(panel, {QStringLiteral("0 - Acrobat 2.1"), QStringLiteral("1 - Acrobat 3.x"),
                                          QStringLiteral("2 - Acrobat 4.x")}, 1);
        labelled("Acrobat Version:", cboAcrobatVersion);
        cboPDFJPGQuality = combo(panel, {QStringLiteral("25"), QStringLiteral("50"), QStringLiteral("75"), QStringLiteral("100")}, 2);
        labelled("JPG Quality:", cboPDFJPGQuality);
        g->addWidget(new QLabel(QStringLiteral("No Embedding Fonts:"), panel), row++, 0, 1, 3);
        lstPDFFonts = new QListWidget(panel);
        QStringList fonts = QFontDatabase::families();
        fonts.removeDuplicates();
        fonts.sort(Qt::CaseInsensitive);
        for (const QString &f : fonts) {
            auto *item = new QListWidgetItem(f, lstPDFFonts);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        g->addWidget(lstPDFFonts, row++, 0, 1, 3);
        g->setRowStretch(row - 1, 1);
        break;
    }
    case Html:
        txtHTMLFolder = new QLineEdit(panel);
        labelled("HTML Folder:", txtHTMLFolder, folderButton(btnHTMLFolder));
        txtAuxFolder = new QLineEdit(panel);
        labelled("Images Folder:", txtAuxFolder, folderButton(btnAuxFolder));
        txtHTMLTitle = new QLineEdit(panel);
        labelled("Title:", txtHTMLTitle);
        txtHTMLCharset = new QLineEdit(panel);
        labelled("Charset:", txtHTMLCharset);
        cboHTMLVersion = combo(panel, {QStringLiteral("0 - HTML 3.2"), QStringLiteral("1 - Dynamic HTML")}, 1);
        labelled("HTML Format:", cboHTMLVersion);
        cboTOCFormat = combo(panel, {QStringLiteral("0 - None"), QStringLiteral("1 - Simple HTML"),
                                     QStringLiteral("2 - Dynamic HTML"), QStringLiteral("3 - XML")}, 0);
        labelled("TOC Format:", cboTOCFormat);
        chkCreateCSS = check(panel, "Create CSS", false);
        chkCreateFrameset = check(panel, "Create Frames", false);
        pair(chkCreateCSS, chkCreateFrameset);
        chkMHTArchive = check(panel, "Create MIME Archive", false);
        chkSinglePage = check(panel, "Single Page Output", false);
        pair(chkMHTArchive, chkSinglePage);
        connect(btnHTMLFolder, &QPushButton::clicked, this, [this] { btnHTMLFolder_Click(); });
        connect(btnAuxFolder, &QPushButton::clicked, this, [this] { btnAuxFolder_Click(); });
        break;
    case Xls: {
        cboXLSVersion = combo(panel, {QStringLiteral("2.x"), QStringLiteral("3.x"), QStringLiteral("4.x"), QStringLiteral("5.x"),
                                      QStringLiteral("7.x"), QStringLiteral("8.x")}, 5);
        labelled("Version:", cboXLSVersion);
        auto number = [&](const char *caption, QLineEdit *&box, const char *value) {
            box = new QLineEdit(QString::fromLatin1(value), panel);
            labelled(caption, box, new QLabel(QStringLiteral("Twips"), panel));
        };
        number("Border Space:", txtXLSBorderSpace, "59");
        number("Min. col. width:", txtXLSMinColWidth, "1011");
        number("Min. row height:", txtXLSMinRowHeight, "128");
        chkXLSAutoRowHeight = check(panel, "Auto Row Height", true);
        chkXLSDoubleBoundaries = check(panel, "Double Boundaries", true);
        pair(chkXLSAutoRowHeight, chkXLSDoubleBoundaries);
        chkXLSGenPageBreaks = check(panel, "Generate Page Breaks", true);
        chkXLSMultisheet = check(panel, "Generate Multiple Sheets", true);
        pair(chkXLSGenPageBreaks, chkXLSMultisheet);
        chkXLSShowMarginSpace = check(panel, "Show Margin Space", true);
        chkXLSTrimEmptySpace = check(panel, "Trim Empty Space", true);
        pair(chkXLSShowMarginSpace, chkXLSTrimEmptySpace);
        break;
    }
    case Text:
        txtTXTTextDelimiter = new QLineEdit(QStringLiteral(","), panel);
        labelled("Text Delimiter:", txtTXTTextDelimiter);
        chkTXTSupressEmptyLines = check(panel, "Supress Empty Lines", false);
        g->addWidget(chkTXTSupressEmptyLines, row++, 0, 1, 3);
        chkTXTUnicode = check(panel, "Unicode", false);
        g->addWidget(chkTXTUnicode, row++, 0, 1, 3);
        break;
    default:
        break;
    }
    if (index != Pdf) g->setRowStretch(row, 1);
    return panel;
}

void frmBxReportExport::cboExportFormat_Click() {
    const int index = cboExportFormat->currentIndex();
    if (index < 0 || index >= FormatCount) return;
    for (QWidget *panel : picOptions) {
        panel->hide();
        panel->move(Twips::toPixelsX(ParkedLeft), Twips::toPixelsY(PanelTop));
    }
    picOptions[size_t(index)]->move(Twips::toPixelsX(PanelLeft), Twips::toPixelsY(PanelTop));
    picOptions[size_t(index)]->show();
}

QString frmBxReportExport::withExtension(const QString &fileName, int format) {
    if (format < 0 || format >= FormatCount || !*Extensions[format] || fileName.isEmpty()) return fileName;
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    const QString ext = QString::fromLatin1(Extensions[format]);
    if (suffix == ext || (format == Tiff && suffix == QLatin1String("tiff"))) return fileName;
    return fileName + QLatin1Char('.') + ext;
}

void frmBxReportExport::btnBrowse_Click(int index) {
    if (index < 0 || index >= FormatCount || !btnBrowse[size_t(index)]) return;
    const QString chosen = Prompt::GetSaveFileName(QStringLiteral("Save As"), txtFilename[size_t(index)]->text(),
                                                   QString::fromLatin1(Filters[index]), this);
    if (chosen.isEmpty()) return;
    const QString name = withExtension(chosen, index);
    // The save dialog asked about the name it returned; a name the extension
    // was added to is asked about here.
    if (name == chosen) mReplaceAgreed[size_t(index)] = name;
    else if (!mayReplace(name, index)) return;
    txtFilename[size_t(index)]->setText(name);
}

bool frmBxReportExport::mayReplace(const QString &name, int index) {
    // A folder of the name is no file to replace: the writer says why it cannot write there.
    const QFileInfo existing(name);
    if (!existing.exists() || existing.isDir() || mReplaceAgreed[size_t(index)] == name) return true;
    if (Prompt::MsgBox(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(name), Prompt::vbYesNo | Prompt::vbExclamation,
                       QStringLiteral("Save As"), this) != Prompt::vbYes)
        return false;
    mReplaceAgreed[size_t(index)] = name;
    return true;
}

QString frmBxReportExport::browseFolder(const QString &title, const QString &current) {
    const QString folder = Prompt::GetExistingDirectory(title, QString(), this);
    return folder.isEmpty() ? current : folder;
}

void frmBxReportExport::btnHTMLFolder_Click() {
    txtHTMLFolder->setText(browseFolder(QStringLiteral("Select the HTML pages folder"), txtHTMLFolder->text()));
}

void frmBxReportExport::btnAuxFolder_Click() {
    txtAuxFolder->setText(browseFolder(QStringLiteral("Select the HTML images folder"), txtAuxFolder->text()));
}

int frmBxReportExport::leadingNumber(const QString &text) {
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch()) return 0;
    const double v = m.captured(0).trimmed().toDouble();
    const double r = std::nearbyint(v);   // the default rounding mode: halves to even
    if (r > 2147483647.0) return 2147483647;
    if (r < -2147483647.0) return -2147483647;
    return int(r);
}

ReportEngine::PdfOptions frmBxReportExport::pdfOptions() const {
    static const int qualities[] = {25, 50, 75, 100};
    ReportEngine::PdfOptions o;
    o.fileName = txtFilename[Pdf]->text();
    o.acrobatVersion = std::max(0, cboAcrobatVersion->currentIndex());
    o.jpegQuality = qualities[std::clamp(cboPDFJPGQuality->currentIndex(), 0, 3)];
    for (int i = 0; i < lstPDFFonts->count(); ++i)
        if (lstPDFFonts->item(i)->checkState() == Qt::Checked) o.fontsNotEmbedded += lstPDFFonts->item(i)->text() + QLatin1Char(';');
    return o;
}

ReportEngine::HtmlOptions frmBxReportExport::htmlOptions() const {
    ReportEngine::HtmlOptions o;
    o.prefix = txtFilename[Html]->text();
    o.htmlFolder = txtHTMLFolder->text();
    o.imagesFolder = txtAuxFolder->text();
    o.charset = txtHTMLCharset->text().trimmed();
    o.title = txtHTMLTitle->text();
    o.htmlVersion = std::max(0, cboHTMLVersion->currentIndex());
    o.tocFormat = std::max(0, cboTOCFormat->currentIndex());
    o.createCss = chkCreateCSS->isChecked();
    o.createFrameset = chkCreateFrameset->isChecked();
    o.mimeArchive = chkMHTArchive->isChecked();
    o.multiPage = !chkSinglePage->isChecked();
    return o;
}

ReportEngine::XlsOptions frmBxReportExport::xlsOptions() const {
    static const int versions[] = {2, 3, 4, 5, 7, 8};
    ReportEngine::XlsOptions o;
    o.fileName = txtFilename[Xls]->text();
    o.version = versions[std::clamp(cboXLSVersion->currentIndex(), 0, 5)];
    o.borderSpace = leadingNumber(txtXLSBorderSpace->text());
    o.minColWidth = leadingNumber(txtXLSMinColWidth->text());
    o.minRowHeight = leadingNumber(txtXLSMinRowHeight->text());
    o.autoRowHeight = chkXLSAutoRowHeight->isChecked();
    o.doubleBoundaries = chkXLSDoubleBoundaries->isChecked();
    o.pageBreaks = chkXLSGenPageBreaks->isChecked();
    o.multiSheet = chkXLSMultisheet->isChecked();
    o.marginSpace = chkXLSShowMarginSpace->isChecked();
    o.trimEmptySpace = chkXLSTrimEmptySpace->isChecked();
    return o;
}

ReportEngine::TextOptions frmBxReportExport::textOptions() const {
    ReportEngine::TextOptions o;
    o.fileName = txtFilename[Text]->text();
    o.delimiter = txtTXTTextDelimiter->text();
    o.suppressEmptyLines = chkTXTSupressEmptyLines->isChecked();
    o.unicode = chkTXTUnicode->isChecked();
    return o;
}

void frmBxReportExport::btnOK_Click() {
    if (!Pages) return;
    const int index = cboExportFormat->currentIndex();
    if (index < 0 || index >= FormatCount) return;
    if (txtFilename[size_t(index)]->text().trimmed().isEmpty()) return;
    if (index != Html) {
        txtFilename[size_t(index)]->setText(withExtension(txtFilename[size_t(index)]->text().trimmed(), index));
        if (!mayReplace(txtFilename[size_t(index)]->text(), index)) return;
    }
    QString why;
    {
        // The writers that count pages stop at a Cancel before writing any file.
        ProgressWindow progress(QObject::tr("Exporting the report to %1...").arg(QLatin1String(FormatNames[index])), this,
                                ProgressWindow::cancellable());
        switch (index) {
        case Rtf: why = ReportEngine::exportRtf(*Pages, txtFilename[Rtf]->text()); break;
        case Pdf: why = ReportEngine::exportPdf(*Pages, pdfOptions()); break;
        case Html: why = ReportEngine::exportHtml(*Pages, htmlOptions()); break;
        case Xls: why = ReportEngine::exportXls(*Pages, xlsOptions()); break;
        case Tiff: why = ReportEngine::exportTiff(*Pages, txtFilename[Tiff]->text()); break;
        case Text: why = ReportEngine::exportText(*Pages, textOptions()); break;
        default: return;
        }
    }
    // Cancelled: the dialog stays as it was, for another choice or its own Cancel.
    if (why == QLatin1String(ReportEngine::ExportCancelled)) return;
    if (!why.isEmpty()) {
        Prompt::MsgBox(why, Prompt::vbCritical, QStringLiteral("Error Exporting Document"), this);
        return;
    }
    accept();
}

void frmBxReportExport::btnCancel_Click() { reject(); }

void showReportExport(ReportEngine::ReportPages &pages, QWidget *owner) {
    frmBxReportExport dialog(owner);
    dialog.Pages = &pages;
    Prompt::ExecDialog(dialog, QStringLiteral("frmBxReportExport"));
}
