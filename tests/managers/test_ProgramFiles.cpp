// The program's own files are found beside the program in a build tree and in the share folder of an
// installed tree, wherever that tree was unpacked.
#include <gtest/gtest.h>

#include <filesystem>

#include "managers/u_ProgramFiles.h"
#include "support/u_TestEnvironment.h"

namespace tulma::testsupport {
namespace {

namespace fs = std::filesystem;

class ProgramFiles : public TTestEnvironment {};

TEST_F(ProgramFiles, BesideTheProgramWinsOverTheShareFolderOfItsTree) {
    const fs::path bin = TempDir() / "usr" / "bin";
    fs::create_directories(bin);
    WriteFile("usr/share/tulma/manual.pdf", "installed");
    WriteFile("usr/share/tulma/bmp/logo.bmp", "installed logo");
    EXPECT_EQ(FindProgramFileFrom(bin, "manual.pdf"), TempDir() / "usr" / "share" / "tulma" / "manual.pdf");
    EXPECT_EQ(FindProgramFileFrom(bin, "bmp/logo.bmp"), TempDir() / "usr" / "share" / "tulma" / "bmp" / "logo.bmp");
    WriteFile("usr/bin/manual.pdf", "build tree");
    EXPECT_EQ(FindProgramFileFrom(bin, "manual.pdf"), bin / "manual.pdf");
    // Nothing anywhere: the place beside the program, for the message that names it.
    EXPECT_EQ(FindProgramFileFrom(bin, "changes/nic.chl"), bin / "changes" / "nic.chl");
}

}  // namespace
}  // namespace tulma::testsupport
