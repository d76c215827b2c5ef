/*
 * Checks which text an error is shown with, and that showing it also leaves a line in the log.
 * ErrorTextFor combines a context with an exception's message; ShowError passes such a text to the
 * user interaction, which the test environment replaces with a recorder. Errors and warnings then
 * go to the logger as well, subject to its level, so the last test raises the level before it
 * looks for a log file.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "foundation/u_CodePage.h"
#include "foundation/u_ErrorDisplay.h"
#include "foundation/u_Exceptions.h"
#include "foundation/u_Logger.h"
#include "foundation/u_UserInteraction.h"
#include "support/u_TestEnvironment.h"

namespace tulma {
namespace {

using testsupport::TMessageKind;
using testsupport::TTestEnvironment;

TEST(ErrorDisplay, TextFollowsTheFourRules) {
    const Exception plain("Soubor nelze otevřít");
    const std::runtime_error library("disk full");
    const EVELDException veld("Materiál neexistuje");
    // The composite counts as a user error, so its own message stands without the context. That
    // message puts the key before the text, giving "A1: chyba".
    ECompositeException composite;
    composite.AddError(std::make_shared<Exception>("chyba"), "A1");
    // The table keeps plain pointers to the exceptions above, which therefore have to outlive it.
    struct Case {
        const char* name;
        std::string context;
        const std::exception* error;
        std::string expected;
    };
    const Case cases[] = {
        {"no error", "Nelze provést změny!", nullptr, "Nelze provést změny!"},
        {"a user error ignores the context", "Nelze provést změny!", &veld, "Materiál neexistuje"},
        {"a descendant of the user error too", "Nelze provést změny!", &composite, "A1: chyba"},
        {"empty context", "", &plain, "Soubor nelze otevřít"},
        {"context and message", "Nelze spustit systém TULMA !", &plain, "Nelze spustit systém TULMA !\r\nSoubor nelze otevřít"},
        {"any standard exception", "Kontext", &library, "Kontext\r\ndisk full"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorTextFor(c.context, c.error), c.expected) << c.name;
}

class ErrorDisplayShown : public TTestEnvironment {};

TEST_F(ErrorDisplayShown, ShowErrorShowsTheChosenTextWithTheCentringAsked) {
    // With an exception the text is context, CR LF, message; with a null one the context stands
    // alone.
    const Exception error("Chybí soubor");
    ShowError("Nelze provést změny!", &error, true);
    ShowError("Nelze spustit systém TULMA !", nullptr, false);
    const auto& messages = Interaction().Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].Kind, TMessageKind::Error);
    EXPECT_EQ(messages[0].Text, "Nelze provést změny!\r\nChybí soubor");
    EXPECT_TRUE(messages[0].Flag);
    EXPECT_EQ(messages[1].Text, "Nelze spustit systém TULMA !");
    EXPECT_FALSE(messages[1].Flag);
}

// The log keeps what the clerk was shown: errors at ERROR, warnings at WARNING, each on one line; at the
// default level nothing is written.
TEST_F(ErrorDisplayShown, ShownErrorsAndWarningsAreLoggedOnOneLineEach) {
    const Exception error("Chybí soubor");
    ShowError("Nelze provést změny!", &error, true);
    EXPECT_FALSE(std::filesystem::exists(LogFile())) << "the level is NONE unless the settings name one";

    // Warning lets errors and warnings through but holds information back, so two of the three
    // calls below reach the log.
    GetLogger().SetLogLevel(TLogLevel::Warning);
    ShowError("Nelze provést změny!", &error, true);
    ShowWarning("Tuto operaci nelze přerušit!");
    ShowInfo("Výdej do spotřeby byl zpracován.");
    // The log is written in Windows-1250, while the expected texts are UTF-8, so it is converted
    // before the search.
    const std::string log = Cp1250ToUtf8(ReadFile(LogFile()));
    EXPECT_NE(log.find(": ERROR - Nelze provést změny! / Chybí soubor\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find(": WARNING - Tuto operaci nelze přerušit!\r\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("Výdej"), std::string::npos) << "information is no problem";
    size_t lines = 0;
    // The error text holds a line break of its own, which the log replaces with " / "; left in
    // place, it would make the count 3.
    for (const char c : log) lines += c == '\n';
    EXPECT_EQ(lines, 2u);
    EXPECT_EQ(Interaction().Messages().size(), 4u) << "logging does not replace showing";
}

}  // namespace
}  // namespace tulma
