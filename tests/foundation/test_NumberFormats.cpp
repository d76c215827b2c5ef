/*
 * Checks how numbers become text through edit masks and which separators and formats the program
 * uses. The number forms pad a number with zeros and send the digits through a mask, and the
 * article form takes its length and mask from the settings. The settings instance, the format
 * settings and the environment belong to the whole process, so a test that changes one of them
 * puts it back or drops it at its end.
 */
#include "foundation/u_NumberFormats.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "foundation/u_FormatSettings.h"
#include "foundation/u_Settings.h"

namespace tulma {
namespace {

TEST(NumberFormats, EditMaskPlacesTextAndLiterals) {
    struct Case { const char* text; const char* mask; const char* shown; };
    // A mask reads body;flag;blank. With flag 0 the text holds no literals and they are inserted:
    // "00000005" gives "00", then "-", then "000005". Characters are placed without checking their
    // kind, so in the last case "1" fills the first position, the literal ";" is inserted, the
    // text's own ";" fills the second position and "2" is dropped.
    const Case cases[] = {
        // Literals inserted, text holds digits only.
        {"00000005", "99\\-999999;0; ", "00-000005"},
        {"123", "000\\-000;0; ", "123-   "},       // unfilled positions show the blank
        {"123456", "00/00/00;0;_", "12/34/56"},    // unescaped literals are inserted too
        {"1234567", "000;0; ", "123"},             // extra characters are dropped
        // Without the suffix the text carries the literals at their places.
        {"12-34", "00\\-00", "12-34"},
        {"12", "00\\-00", "12-__"},
        {"007", "000", "007"},
        {"ab", "!>LL;0; ", "ab"},                  // modifiers show nothing
        {"Žá", "CC\\č;0;*", "Žáč"},
        {"12", ";0; ", "12"},                      // no body: text as it stands
        {"12", "", "12"},
        {"1;2", "0\\;0;0;_", "1;;"},              // an escaped ";" belongs to the body
    };
    for (const auto& c : cases) EXPECT_EQ(FormatWithEditMask(c.text, c.mask), c.shown) << c.text << " / " << c.mask;
}

TEST(NumberFormats, FixedNumberForms) {
    EXPECT_EQ(FormatVoucherNo(5), "00-000005");
    EXPECT_EQ(FormatVoucherNo(24100017), "24-100017");
    EXPECT_EQ(FormatVoucherNo(123456789), "12-345678");  // cut to eight digits
    EXPECT_EQ(FormatPieceNo(7), "007");
    // The first digits are kept, not the last: 1234 loses its 4.
    EXPECT_EQ(FormatPieceNo(1234), "123");
    EXPECT_EQ(FormatWorkerNo(42), "0042");
    EXPECT_EQ(FormatWorkerNo(0), "0000");
    EXPECT_EQ(FormatToolCribNo(310), "310");
    // A negative number is shown plainly.
    EXPECT_EQ(FormatToolCribNo(-1), "-1");
}

TEST(NumberFormats, ArticleNumberUnderLengthAndMask) {
    struct Case { int64_t number; int length; const char* mask; const char* shown; };
    // The number is filled with zeros to the length or cut to it, and then masked: 12 at length 7
    // becomes "0000012" and is shown as "000-0012".
    const Case cases[] = {
        {123, 10, "0000000000", "0000000123"},
        {1234567, 7, "000\\-0000", "123-4567"},
        {12, 7, "000\\-0000", "000-0012"},
        {12345678901LL, 10, "0000000000", "1234567890"},  // cut to the length
        {5, 3, "000000", "005   "},                       // a longer mask shows blanks
        {5, 3, "", "005"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatArticleNoWith(c.number, c.length, c.mask), c.shown) << c.number << " / " << c.mask;
}

TEST(NumberFormats, ArticleNumberFollowsTheSettings) {
    // No such file exists, so the object starts from the defaults; ResetSettings then takes
    // ownership of it.
    auto settings = std::make_unique<TTULMASettings>(std::string(TULMA_BINARY_DIR) + "/no-such-settings.xml");
    settings->SetArtNoLen(7);
    settings->SetArtNoMask("000\\-0000");
    ResetSettings(std::move(settings));
    EXPECT_EQ(FormatArticleNo(123), "000-0123");
    // Length 4 gives "0123". Three digits go before the literal, "3" after it, and the three
    // positions left over show blanks.
    GetSettings().SetArtNoLen(4);
    EXPECT_EQ(FormatArticleNo(123), "012-3   ");
    // Drops the instance, so that the length and mask set here do not reach later tests.
    ResetSettings(nullptr);
}

// Sets an environment variable for one test and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string, because the pointer from getenv may become
        // invalid once setenv changes the variable.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Kept as a bare pointer, so the name must outlive the object; a string literal does.
    const char* name_;
    // Empty when the variable was not set, which is different from set to an empty text: the
    // destructor then removes the variable.
    std::optional<std::string> old_;
};

TEST(FormatSettings, LocaleReadersFallBackToTheProgramSeparators) {
    {
        // LC_ALL outranks the other locale variables, so the result does not depend on the
        // machine's own locale.
        ScopedEnv all("LC_ALL", "C");
        EXPECT_EQ(SystemDecimalSeparator(), ".");
        EXPECT_EQ(SystemThousandSeparator(), " ");  // "C" groups with nothing
    }
    {
        ScopedEnv all("LC_ALL", "xx_NOWHERE.UTF-8");  // not installed
        EXPECT_EQ(SystemDecimalSeparator(), ".");
        EXPECT_EQ(SystemThousandSeparator(), " ");
    }
}

TEST(FormatSettings, ProgramFormatsAreFixedExceptTheThousandsSeparator) {
    ScopedEnv all("LC_ALL", "C");
    // Has to be a copy: the next call overwrites the current settings, and the end of the test
    // puts this copy back.
    TFormatSettings saved = FormatSettings();
    SetFormatSettings();
    const TFormatSettings& current = FormatSettings();
    EXPECT_EQ(current.DateSeparator, '.');
    EXPECT_EQ(current.ShortDateFormat, "dd.MM.yyyy");
    EXPECT_EQ(current.ShortTimeFormat, "hh:mm");
    EXPECT_EQ(current.LongTimeFormat, "hh:mm:ss");
    EXPECT_EQ(current.DecimalSeparator, '.');
    EXPECT_EQ(current.CurrencyString, "");
    EXPECT_EQ(current.CurrencyDecimals, 2);
    EXPECT_EQ(current.ThousandSeparator, SystemThousandSeparator());
    SetFormatSettings(saved);
}

}  // namespace
}  // namespace tulma
