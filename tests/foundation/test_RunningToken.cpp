/*
 * Checks the token file that keeps a second program from starting on the same data directory: its
 * exact text, the refusal of a second start, its removal, and the error for a missing directory.
 * Each test works in the fixture's own data directory. Creating a token makes this process its
 * holder until it is removed.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "foundation/u_CodePage.h"
#include "foundation/u_Exceptions.h"
#include "foundation/u_RunningToken.h"
#include "support/u_TestEnvironment.h"

namespace tulma {
namespace {

using testsupport::TTestEnvironment;

class RunningToken : public TTestEnvironment {
protected:
    std::filesystem::path Token() const { return DataDir() / "tulma-running.tok"; }
};

TEST_F(RunningToken, HoldsTheTwoInformativeLinesInWindows1250ThenItsCreator) {
    CreateRunningToken(DataDir());
    // Compared byte by byte after conversion, so the code page and the CR LF line ends count too.
    // The last line names the process and computer that created the token.
    EXPECT_EQ(ReadFile(Token()),
              Utf8ToCp1250("Aplikace TULMA je spuštěna. Pokud jste si jisti, že není, smažte tento soubor\r\n"
                           "!!! POZOR !!! Souběžné spuštění více instancí TULMA nad stejnými daty může vést k "
                           "poškození dat !!!\r\n"
                           "Proces " + std::to_string(::getpid()) + " na počítači " + ThisHostName() + "\r\n"));
    RemoveRunningToken(DataDir());
}

TEST_F(RunningToken, ASecondStartIsRefusedAndLeavesTheFirstToken) {
    CreateRunningToken(DataDir());
    // Three bytes are a size no newly written token has, so the size check at the end proves that
    // the refused start neither rewrote nor truncated the file.
    std::filesystem::resize_file(Token(), 3);  // mark the first program's token
    try {
        CreateRunningToken(DataDir());
        FAIL() << "second token created";
    } catch (const EVELDException& error) {
        EXPECT_EQ(error.Message(),
                  "Aplikace TULMA je již spuštěna.\r\nPokud jste si jisti, že není, postupujte dle manuálu, kap. "
                  "Řešení problémů");
    }
    EXPECT_EQ(std::filesystem::file_size(Token()), 3u);
}

TEST_F(RunningToken, RemovalDeletesTheTokenAndToleratesItsAbsence) {
    CreateRunningToken(DataDir());
    RemoveRunningToken(DataDir());
    EXPECT_FALSE(std::filesystem::exists(Token()));
    EXPECT_NO_THROW(RemoveRunningToken(DataDir()));
    // A removed token leaves nothing behind that would block a new start from the same process.
    EXPECT_NO_THROW(CreateRunningToken(DataDir()));
}

TEST_F(RunningToken, AMissingDataDirectoryGivesTheSystemErrorInCzech) {
    const std::filesystem::path missing = TempDir() / "no-data";
    try {
        CreateRunningToken(missing);
        FAIL() << "token created in a missing folder";
    } catch (const EVELDException&) {
        // This handler stands before the one for Exception, so a refusal meant for a running
        // program cannot pass as the expected system error.
        FAIL() << "reported as a running program";
    } catch (const Exception& error) {
        // Only the path and the system's reason are searched for; the words around them may
        // change.
        EXPECT_NE(error.Message().find((missing / "tulma-running.tok").string()), std::string::npos) << error.Message();
        EXPECT_NE(error.Message().find("soubor nebo adresář neexistuje"), std::string::npos) << error.Message();
    }
}

}  // namespace
}  // namespace tulma
