// The decimal symbol as the user's locale gives it. CTest runs this under several locales and
// names the symbol that each must give in SHUNTLINE_EXPECTED_DECIMAL.

#include "tests/support/form_fixture.h"
#include "ui/controls.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

namespace shuntline::ui {
namespace {

using testing::Form;

TEST_F(Form, TimingLinesUseTheDecimalSymbolOfTheUsersLocale)
{
    const QByteArray expected = qgetenv("SHUNTLINE_EXPECTED_DECIMAL");
    ASSERT_FALSE(expected.isEmpty()) << "run through ctest, which names the expected symbol";
    // The toolkit sets the C library's locale from the environment; where the machine has not
    // generated the locale, that falls back to "C" and the case cannot be had here.
    const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
    if (expected != "." && (numeric == nullptr || std::strcmp(numeric, "C") == 0))
        GTEST_SKIP() << "the locale " << qgetenv("LC_ALL").constData()
                     << " is not generated on this machine (scripts/setup.sh generates it)";
    EXPECT_EQ(form.formatSettings().decimalSeparator, expected.toStdString());

    form.setCounter(std::make_unique<testing::SteppingCounter>(1000, 1234));
    click(form.TimingBtn);
    // The toolkit has set the C library's locale from the environment; the digits must not care.
    EXPECT_EQ(form.Memo1->lines()[24], "100 moves top,bottom,top, etc. = 1234" + QString(expected) + "00 ms");
}

} // namespace
} // namespace shuntline::ui
