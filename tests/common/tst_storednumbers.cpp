// The numbers the program writes are read back the same in every locale of
// the user: the direct-entry grid's shares. The same numbers of a model
// opened in the window: tst_storednumberswindow.
#include "QvTest.h"

#include "assessment/frmDirectEntry.h"
#include "common/Globals.h"
#include "platform/grid/FlexGrid.h"

#include <QScopeGuard>

namespace tests_storednumbers {

class tst_storednumbers : public QObject {
    Q_OBJECT
private slots:
    // The direct-entry grid holds the program's own texts (the priorities it
    // was opened with, the values a bar drag sets): their shares are theirs
    // in every locale, and so are a user's typed in his own form.
    void directEntryShares_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("de_DE, the program's texts") << "de_DE" << QStringList{"0.25", "0.5", "0.25"};
        QTest::newRow("fr_FR, the program's texts") << "fr_FR" << QStringList{"0.25", "0.5", "0.25"};
        QTest::newRow("de_DE, typed with commas") << "de_DE" << QStringList{"0,25", "0,5", "0,25"};
    }
    void directEntryShares() {
        QFETCH(QString, locale);
        QFETCH(QStringList, values);
        const QLocale was;
        QLocale::setDefault(QLocale(locale));
        const auto restore = qScopeGuard([&] { QLocale::setDefault(was); });
        frmAssessmentDirect dlg({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        for (int i = 1; i <= 3; ++i) dlg.flxDirect->setTextMatrix(i, 2, values[i - 1]);
        dlg.flxDirect_AfterEdit(1, 2);
        const double shares[] = {.25, .5, .25};
        for (int i = 1; i <= 3; ++i)
            QVERIFY2(std::fabs(Globals::fcnToDouble(dlg.flxDirect->TextMatrix(i, 1), QLocale::c()) - shares[i - 1]) < 1e-12,
                     qPrintable(dlg.flxDirect->TextMatrix(i, 1)));
    }
};

QV_TEST_MAIN(tst_storednumbers)

} // namespace tests_storednumbers

#include "tst_storednumbers.moc"
