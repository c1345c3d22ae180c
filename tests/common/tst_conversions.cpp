/*
 * Pins down how numbers turn into text and back under English, German and C locales. Most tests
 * are tables: a _data function supplies rows and the function of the same name runs once per row.
 * The reading tests range from tolerant conversion, which gives 0 for bad text, through locale
 * guessing and expression evaluation, which give an empty optional, to CInt and CLng, which throw.
 * The writing tests cover Format patterns and the plain CStr form. Some tests change the
 * process-wide default locale, which cleanup() resets after each row.
 */
#include "QvTest.h"
#include "common/Conversions.h"
#include "common/Globals.h"
#include "platform/QvError.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace tests_conversions {

namespace {
const QLocale kEn(QLocale::English, QLocale::UnitedStates);
const QLocale kDe(QLocale::German, QLocale::Germany);

// Names other than "de" and "C" fall back to English, so a misspelt locale in a row does not fail
// but runs as "en".
QLocale localeNamed(const QString &n) {
    if (n == "de") return kDe;
    if (n == "C") return QLocale::c();
    return kEn;
}
} // namespace

class tst_Conversions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after each row even when a check failed, so a German default cannot leak into tests
    // that pass no locale.
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    void tolerantNumbers_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("asDouble");
        QTest::addColumn<float>("asSingle");
        QTest::newRow("point decimal") << "en" << "1.5" << 1.5 << 1.5f;
        // Group separators are dropped without checking that three digits follow, so "1,5" reads
        // as 15 in English and "1.5" as 15 in German.
        QTest::newRow("comma is a group there") << "en" << "1,5" << 15.0 << 15.0f;
        QTest::newRow("thousands") << "en" << "1,000" << 1000.0 << 1000.0f;
        QTest::newRow("blanks and sign") << "en" << "  -3 " << -3.0 << -3.0f;
        QTest::newRow("exponent") << "en" << "2.5E-3" << 0.0025 << 0.0025f;
        QTest::newRow("comma decimal") << "de" << "1,5" << 1.5 << 1.5f;
        QTest::newRow("point is a group there") << "de" << "1.5" << 15.0 << 15.0f;
        QTest::newRow("empty") << "en" << "" << 0.0 << 0.0f;
        QTest::newRow("not a number") << "en" << "abc" << 0.0 << 0.0f;
        // The whole text must be a number; the leading 12 is not salvaged.
        QTest::newRow("trailing junk") << "en" << "12abc" << 0.0 << 0.0f;
        QTest::newRow("lone sign") << "en" << "-" << 0.0 << 0.0f;
        // 1e40 fits a double but exceeds the largest single, about 3.4e38, and gives 0 there
        // instead of infinity. In the next row 1e400 is too large for both.
        QTest::newRow("beyond single") << "en" << "1e40" << 1e40 << 0.0f;
        QTest::newRow("beyond double") << "en" << "1e400" << 0.0 << 0.0f;
        QTest::newRow("stored text") << "C" << "0.25" << 0.25 << 0.25f;
        // What a file holds from a locale with a decimal comma reads as it was meant.
        QTest::newRow("stored text from another locale") << "C" << "1,5" << 1.5 << 1.5f;
    }
    void tolerantNumbers() {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(double, asDouble);
        QFETCH(float, asSingle);
        const QLocale loc = localeNamed(locale);
        // The same expectations are checked twice, first with the locale passed in and then
        // through the default locale, so both routes must agree.
        QCOMPARE(Globals::fcnToDouble(text, loc), asDouble);
        QCOMPARE(Globals::fcnToSingle(text, loc), asSingle);
        // Without a locale the user's (default) one applies.
        QLocale::setDefault(loc);
        QCOMPARE(Globals::fcnToDouble2(text), asDouble);
        QCOMPARE(Globals::fcnToSingle(text), asSingle);
    }

    // A number in any common locale's form, stored or typed, read as it was
    // meant, and the one form it is stored in.
    void anyLocaleNumbers_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");   // NaN: no number
        QTest::addColumn<QString>("stored");
        // NaN serves as the marker because no row expects it as a value. It does not equal itself,
        // so the test has to detect it with std::isnan.
        const double none = std::numeric_limits<double>::quiet_NaN();
        // Text already in C form is stored as typed, trailing zero included. A converted text is
        // written anew, so "0,350" further down becomes "0.35".
        QTest::newRow("C form as it stands") << "en" << "0.350" << 0.35 << "0.350";
        QTest::newRow("C form under a comma locale") << "de" << "0.35" << 0.35 << "0.35";
        QTest::newRow("decimal comma") << "de" << "0,35" << 0.35 << "0.35";
        QTest::newRow("decimal comma read elsewhere") << "en" << "0,35" << 0.35 << "0.35";
        QTest::newRow("negative decimal comma") << "en" << "-12,5" << -12.5 << "-12.5";
        // When both separators occur, the last one is the decimal sign whatever the locale:
        // "1.000,5" is 1000.5 under English and "1,234.5" is 1234.5 under German.
        QTest::newRow("thousands with points") << "en" << "1.000,5" << 1000.5 << "1000.5";
        QTest::newRow("thousands with commas") << "de" << "1,234.5" << 1234.5 << "1234.5";
        // A separator that occurs twice cannot be a decimal sign, so the points are groups here.
        QTest::newRow("millions with points") << "en" << "1.000.000" << 1e6 << "1000000";
        // "1,000" makes sense both ways, and here the locale decides: 1 in German, 1000 in
        // English. "0,35" is not ambiguous, since a group needs three digits, nor is "0,350",
        // since no group follows a lone 0.
        QTest::newRow("both readings: the user's comma") << "de" << "1,000" << 1.0 << "1";
        QTest::newRow("both readings: the user's point") << "en" << "1,000" << 1000.0 << "1000";
        QTest::newRow("no thousands after a leading 0") << "en" << "0,350" << 0.35 << "0.35";
        QTest::newRow("comma exponent") << "en" << "2,5E-3" << 0.0025 << "0.0025";
        QTest::newRow("expression in C form") << "de" << "2*3" << none << "2*3";
        // An expression is not a number, yet its decimal commas are still turned into points for
        // storage. Names and keys such as "Good" and "I12" pass through unchanged.
        QTest::newRow("expression with commas") << "de" << "0,5*2" << none << "0.5*2";
        QTest::newRow("a name") << "de" << "Good" << none << "Good";
        QTest::newRow("an intensity key") << "en" << "I12" << none << "I12";
        QTest::newRow("empty") << "de" << "" << none << "";
    }
    // Besides value and stored form, this checks the round trip: the stored text must evaluate
    // under each of the three locales to what the original gave under its own. Names and
    // expressions stored unchanged are left out of that step. The fallbacks -99 and -98 differ on
    // purpose, so two failed evaluations do not pass as equal.
    void anyLocaleNumbers() {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(QString, stored);
        const QLocale loc = localeNamed(locale);
        const std::optional<double> v = Conv::fcnReadAnyNumber(text, loc);
        if (std::isnan(value)) QVERIFY2(!v, qPrintable(QString::number(v.value_or(0))));
        else QCOMPARE(v.value_or(-99), value);
        QCOMPARE(Conv::fcnStoredNumberText(text, loc), stored);
        // What is stored reads the same in every locale.
        if (!stored.isEmpty() && (v || stored != text))
            for (const QLocale &other : {kEn, kDe, QLocale::c()})
                QCOMPARE(Conv::fcnEvaluateAny(stored, other).value_or(-99), Conv::fcnEvaluateAny(text, loc).value_or(-98));
    }

    void format_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        // A # shows a digit only where there is one, while a 0 forces it. With "##.##0" the
        // integer part of 0.5 vanishes and three decimals remain, giving ".500".
        QTest::newRow("no leading zero") << 0.5 << "##.##0" << ".500";
        QTest::newRow("three decimals") << 12.3456 << "##.##0" << "12.346";
        // Rounding comes before the split into integer and decimals: 0.9996 becomes 1.000, and the
        // carry makes the integer digit appear.
        QTest::newRow("carry into integer") << 0.9996 << "##.##0" << "1.000";
        QTest::newRow("rounds to zero") << 0.0004 << "##.##0" << ".000";
        QTest::newRow("half away from zero") << 0.0005 << "##.##0" << ".001";
        QTest::newRow("four decimals") << 0.5 << "#.###0" << ".5000";
        QTest::newRow("optional decimals") << 0.12345 << "0.###" << "0.123";
        // The point belongs to the pattern and stays even if no decimal follows it, hence "1."
        // here and "50.%" below.
        QTest::newRow("point kept without decimals") << 1.0 << "0.###" << "1.";
        // In binary 2.675 lies slightly below the tie and would round to 2.67. Rounding the
        // 15-digit decimal form instead sees a true tie and gives 2.68.
        QTest::newRow("decimal tie on 15 digits") << 2.675 << "0.##" << "2.68";
        QTest::newRow("tie at two decimals") << 0.125 << "0.00" << "0.13";
        // The percent sign scales by 100 before rounding: 0.1234 becomes 12.34 and then "12.3%".
        QTest::newRow("percent") << 0.1234 << "#.#%" << "12.3%";
        QTest::newRow("percent whole") << 0.5 << "#.#%" << "50.%";
        QTest::newRow("four digits") << 5.0 << "000#" << "0005";
        // The pattern sets a minimum width; extra integer digits are kept, not cut.
        QTest::newRow("more digits than places") << 12345.0 << "000#" << "12345";
        QTest::newRow("negative") << -1.25 << "0.0" << "-1.3";
        // A negative value that rounds to zero loses its sign.
        QTest::newRow("no negative zero") << -0.0001 << "0.##" << "0.";
        QTest::newRow("scientific") << 1234.5 << "Scientific" << "1.23E+03";
        QTest::newRow("scientific small") << 0.000123 << "Scientific" << "1.23E-04";
        // The mantissa rounds to 10.00, so it is brought back to 1.00 and the exponent goes up by
        // one.
        QTest::newRow("scientific carry") << 9.999 << "Scientific" << "1.00E+01";
        QTest::newRow("scientific zero") << 0.0 << "Scientific" << "0.00E+00";
        QTest::newRow("n decimals, n=2") << 0.256 << Conv::fcnDecimalsPattern(2) << ".26";
        QTest::newRow("n decimals, n=1") << 3.04 << Conv::fcnDecimalsPattern(1) << "3.0";
        QTest::newRow("empty pattern") << 0.5 << "" << "0.5";
    }
    void format() {
        QFETCH(double, value);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(Conv::Format(value, pattern), expected);
    }
    // The point in a pattern stands for the decimal sign of the locale, so German output has a
    // comma. With zero decimals the generated pattern has no point at all, which avoids a result
    // such as "1.".
    void formatLocaleAndPatterns() {
        QCOMPARE(Conv::Format(1.5, "0.00", kDe), QString("1,50"));
        QCOMPARE(Conv::fcnDecimalsPattern(2), QString("##.#0"));
        QCOMPARE(Conv::fcnDecimalsPattern(3), QString("##.##0"));
        QCOMPARE(Conv::fcnDecimalsPattern(0), QString("##0"));
    }

    // CStr keeps at most 15 significant digits. Whole numbers of up to 15 digits stay in plain
    // form and 1e15 is the first to switch to an exponent; on the small side 0.0001 is still plain
    // and 0.000015 is not.
    void cstr_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("half") << 0.5 << "0.5";
        QTest::newRow("third") << 1.0 / 3.0 << "0.333333333333333";
        QTest::newRow("whole") << 100.0 << "100";
        QTest::newRow("15 digits") << 999999999999999.0 << "999999999999999";
        QTest::newRow("1E+15") << 1e15 << "1E+15";
        QTest::newRow("large") << 123456789012345678.0 << "1.23456789012346E+17";
        QTest::newRow("small fixed") << 0.0001 << "0.0001";
        QTest::newRow("small scientific") << 0.000015 << "1.5E-05";
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("negative") << -2.25 << "-2.25";
    }
    void cstr() {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(Conv::CStr(value), expected);
    }
    void cstrSingleAndLocale() {
        QCOMPARE(Conv::CStr(0.1f), QString("0.1"));
        // A single gets 7 significant digits, so the float overload must not widen to double first
        // and print digits that are mere noise.
        QCOMPARE(Conv::CStr(1.0f / 3.0f), QString("0.3333333"));
        QCOMPARE(Conv::CStr(2.5, kDe), QString("2,5"));
    }

    // Ties go to the even neighbour, unlike in Format, where they go away from zero. The limits
    // apply after rounding: 32767.5 becomes 32768 and overflows 16 bits, while -32768.5 becomes
    // -32768 and still fits. 2147483647.5 rounds past 32 bits and overflows in both functions.
    void wholeNumbers_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("cint");     // -99999: overflow
        QTest::addColumn<int>("clng");
        QTest::newRow("2.5 to even") << 2.5 << 2 << 2;
        QTest::newRow("3.5 to even") << 3.5 << 4 << 4;
        QTest::newRow("-2.5 to even") << -2.5 << -2 << -2;
        QTest::newRow("below half") << 1.4999 << 1 << 1;
        QTest::newRow("16-bit top") << 32767.4 << 32767 << 32767;
        QTest::newRow("past 16-bit") << 32767.5 << -99999 << 32768;
        QTest::newRow("16-bit bottom tie") << -32768.5 << -32768 << -32768;
        QTest::newRow("past 32-bit") << 2147483647.5 << -99999 << -99999;
    }
    void wholeNumbers() {
        QFETCH(double, value);
        QFETCH(int, cint);
        QFETCH(int, clng);
        // Turns an overflow into the table's marker -99999 and another QvError into -1, so an
        // error of the wrong kind does not match an overflow row.
        auto run = [](int (*f)(double), double v) {
            try {
                return f(v);
            } catch (const QvError &e) {
                return e.number() == Conv::ErrOverflow ? -99999 : -1;
            }
        };
        // CInt and CLng are overloaded for text as well; the cast picks the version that takes a
        // double.
        QCOMPARE(run(static_cast<int (*)(double)>(&Conv::CInt), value), cint);
        QCOMPARE(run(static_cast<int (*)(double)>(&Conv::CLng), value), clng);
    }
    // Text is read under the default locale and then rounded by the same rule, so "2.5" gives 2.
    // Text that is no number must raise a type mismatch, which callers can tell from an overflow.
    void wholeNumbersFromText() {
        QLocale::setDefault(kEn);
        QCOMPARE(Conv::CInt(QString("2.5")), 2);
        QCOMPARE(Conv::CLng(QString(" 1,000 ")), 1000);
        try {
            Conv::CInt(QString("abc"));
            QFAIL("no error");
        } catch (const QvError &e) {
            QCOMPARE(e.number(), Conv::ErrTypeMismatch);
        }
    }

    void expressions_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("value");
        QTest::newRow("product") << "en" << "2*3" << true << 6.0;
        QTest::newRow("precedence and blanks") << "en" << " 1 + 2 * 3 " << true << 7.0;
        QTest::newRow("parentheses, unary minus") << "en" << "-(1+2)/4" << true << -0.75;
        // The second minus is a sign, not an operator: 2 - (-3) is 5.
        QTest::newRow("double minus") << "en" << "2--3" << true << 5.0;
        // Division groups from the left: (8/2)/2 is 2, whereas grouping from the right would give
        // 8.
        QTest::newRow("left to right") << "en" << "8/2/2" << true << 2.0;
        QTest::newRow("no leading digit") << "en" << ".5*4" << true << 2.0;
        QTest::newRow("exponent") << "en" << "1e3/2" << true << 500.0;
        QTest::newRow("comma decimal") << "de" << "1,5*2" << true << 3.0;
        QTest::newRow("plain number") << "en" << "7" << true << 7.0;
        // Division by zero yields no value rather than infinity. The 0.0 in the invalid rows is a
        // filler that is not compared.
        QTest::newRow("division by zero") << "en" << "1/0" << false << 0.0;
        QTest::newRow("dangling operator") << "en" << "2*" << false << 0.0;
        QTest::newRow("open parenthesis") << "en" << "(1+2" << false << 0.0;
        QTest::newRow("letters") << "en" << "2*x" << false << 0.0;
        QTest::newRow("empty") << "en" << "" << false << 0.0;
    }
    void expressions() {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(double, value);
        const auto r = Conv::fcnEvaluate(text, localeNamed(locale));
        QCOMPARE(r.has_value(), valid);
        if (valid) QCOMPARE(*r, value);
    }
};

QV_TEST_MAIN(tst_Conversions)

} // namespace tests_conversions
#include "tst_conversions.moc"
