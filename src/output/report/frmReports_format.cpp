// The reports dialog's format page, its placement and the footer choices it
// keeps: read by the main window at start-up, written when the dialog closes.
#include "output/report/frmReports.h"

#include "common/Registry.h"
#include "common/StartupSettings.h"
#include "output/print/frmPrint.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QScreen>
#include <cmath>

namespace {

// Settings are looked up and saved under these two names together with a key, so changing either
// one orphans the values users have already stored.
const QString kPlacement = QStringLiteral("ReportsWindow");
const QString kOption = QStringLiteral("Option");
// The dialog's place and size as designed, twips.
constexpr int kLeft = 2880, kTop = 0, kWidth = 5820, kHeight = 7050;

// A stored or typed number (the user's form or the C form); false for anything else.
bool number(const QString &text, double &value) {
    // The user's locale is tried first, so "10,5" under a German locale gives 10.5, and the C form
    // is the second chance. A failed conversion still overwrites value with 0, so callers must go
    // by the result and not expect their preset number to survive. The finiteness test turns away
    // "inf" and "nan", which the conversion itself accepts.
    bool ok = false;
    value = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok) value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value);
}

// A whole number typed into a combo, or the fallback when it is none.
QString wholeOr(const QString &typed, const QString &fallback) {
    // The limit of one million keeps the conversion to qint64 in range. A fraction is rounded, not
    // refused: "12.4" gives "12", while "abc" or "2000000" gives the fallback.
    double v = 0;
    if (!number(typed, v) || std::fabs(v) > 1e6) return fallback;
    return QString::number(qint64(std::nearbyint(v)));
}

} // namespace

// Both texts are worked out from the combo at the moment of the call, so a caller gets what stands
// there now, already reduced to a whole number.
QString frmReports::titleFontSizeText() const { return wholeOr(cmbTitleFontSize->currentText(), QStringLiteral("12")); }
QString frmReports::treeIndentText() const { return wholeOr(cmbTVIndent->currentText(), QStringLiteral("400")); }

void frmReports::placeFromSettings() {
    double left = kLeft, top = kTop, width = kWidth, height = kHeight;
    // The chain stops at the first value that is no number, leaving the later variables at their
    // designed defaults and the failed one at 0. The four are therefore used together or not at
    // all, which the test on stored below ensures.
    const bool stored = number(Registry::fcnGetSetting(kPlacement, QStringLiteral("WindowLeft"), QString::number(kLeft)), left) &&
                        number(Registry::fcnGetSetting(kPlacement, QStringLiteral("WindowTop"), QStringLiteral("0")), top) &&
                        number(Registry::fcnGetSetting(kPlacement, QStringLiteral("WindowWidth"), QString::number(kWidth)), width) &&
                        number(Registry::fcnGetSetting(kPlacement, QStringLiteral("WindowHeight"), QString::number(kHeight)), height);
    QRect place(Twips::toPixelsX(left), Twips::toPixelsY(top), Twips::toPixelsX(width), Twips::toPixelsY(height));
    // Only the primary screen is compared, and the whole rectangle must lie inside it; one that
    // sticks out at an edge counts as off the screen. Without a screen this test is skipped.
    const QScreen *screen = QGuiApplication::primaryScreen();
    // A damaged value or a place off the screen would hide the dialog: it opens where it was designed to.
    if (!stored || width <= 0 || height <= 0 || (screen && !screen->geometry().contains(place)))
        place = QRect(Twips::toPixelsX(kLeft), Twips::toPixelsY(kTop), Twips::toPixelsX(kWidth), Twips::toPixelsY(kHeight));
    setGeometry(place);
}

// Fills the combos before choosing their defaults, since a combo that is not editable can only
// select text it already holds. The check boxes and the two text fields start from the shared
// start-up values, which Form_Unload writes back.
void frmReports::prepareFormatPage() {
    const auto &pv = StartupSettings::values();
    placeFromSettings();
    // Offers the even sizes 8, 10 and so on up to 26, ten in all.
    for (int size = 8; size <= 26; size += 2) cmbTitleFontSize->addItem(QString::number(size));
    cmbTitleFontSize->setCurrentText(QStringLiteral("12"));
    cmbTitleFontStyle->addItems({QStringLiteral("Regular"), QStringLiteral("Bold"), QStringLiteral("Italic"),
                                 QStringLiteral("Bold Italic")});
    cmbTitleFontStyle->setCurrentText(QStringLiteral("Regular"));
    cmbTitleFontStyle->setCurrentIndex(1);
    cmbTitleAlignment->addItems({QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")});
    cmbTitleAlignment->setCurrentText(QStringLiteral("Center"));
    for (int indent = 300; indent <= 800; indent += 100) cmbTVIndent->addItem(QString::number(indent));
    cmbTVIndent->setCurrentText(QStringLiteral("400"));
    chkDateTime->setChecked(pv.gPrintDateTime);
    chkPageNumbers->setChecked(pv.gPrintPageNumbers);
    // The buttons are numbered from 1, so the loop must not start at 0.
    for (int i = 1; i <= 4; ++i) optUserNameCompany[i]->hide();
    txtUserName->setText(pv.gUserName);
    txtUserCompany->setText(pv.gUserCompany);
}

// Copies the page's choices into the shared start-up values and saves them, then takes the dialog
// down. mLoaded lets this happen once: a further call returns before it touches the settings.
void frmReports::Form_Unload() {
    if (!mLoaded) return;
    auto &pv = StartupSettings::values();
    pv.gPrintDateTime = chkDateTime->isChecked();
    pv.gPrintPageNumbers = chkPageNumbers->isChecked();
    // A choice of 0 is raised to 1 before it is saved, so 0 is never written from here.
    if (pv.gPrintUserNameCompany == 0) pv.gPrintUserNameCompany = 1;
    pv.gUserName = txtUserName->text();
    pv.gUserCompany = txtUserCompany->text();
    // Flags are stored as "-1" for on and "0" for off; whatever reads them back must accept that
    // form.
    Registry::subSaveSetting(kOption, QStringLiteral("PrintDateTime"), pv.gPrintDateTime ? QStringLiteral("-1") : QStringLiteral("0"));
    Registry::subSaveSetting(kOption, QStringLiteral("PrintPageNumbers"), pv.gPrintPageNumbers ? QStringLiteral("-1") : QStringLiteral("0"));
    Registry::subSaveSetting(kOption, QStringLiteral("PrintUserNameCompany"), QString::number(pv.gPrintUserNameCompany));
    Registry::subSaveSetting(kOption, QStringLiteral("UserName"), pv.gUserName);
    Registry::subSaveSetting(kOption, QStringLiteral("UserCompany"), pv.gUserCompany);
    // Cleared before the dialog is finished, so that a close reaching this method again from
    // within done() finds nothing left to do. The qualified call runs QDialog's own done() and
    // bypasses any override.
    mLoaded = false;
    QDialog::done(QDialog::Rejected);
    hide();
    // Deletion waits for the event loop, so callers still on the stack can finish with the object.
    deleteLater();
}

// Registers with the print window a function that reads the format page on request. The flag makes
// repeated calls harmless, as the source serves every model and is needed once per process.
void frmReports::installFormatSource() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    frmPrint::setReportFormatSource([](const ModelContext *m) -> std::optional<frmPrint::ReportFormat> {
        // The dialog is looked up at each request and not captured, because it deletes itself on
        // closing. With no model or no loaded dialog the answer is empty, and the caller has to
        // manage without a format.
        const frmReports *d = m ? Reports::loadedFor(*m) : nullptr;
        if (!d) return std::nullopt;
        frmPrint::ReportFormat f;
        f.titleFontSize = d->titleFontSizeText();
        f.titleFontStyle = d->cmbTitleFontStyle->currentText();
        f.titleAlignment = d->cmbTitleAlignment->currentText();
        f.pageNumbers = d->chkPageNumbers->isChecked();
        f.dateTime = d->chkDateTime->isChecked();
        f.treeIndent = d->treeIndentText();
        f.treeTextBoxes = d->ticked(frmReports::TextBoxes);
        // Stays at -1 when none of the three buttons is checked; otherwise it becomes the index of
        // the checked one, 0 to 2.
        f.printTable = -1;
        for (int i = 0; i < 3; ++i)
            if (d->optPrintTable[i]->isChecked()) f.printTable = i;
        return f;
    });
}
