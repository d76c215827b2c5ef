// The files the program looks up beside itself (the manual, the change history, the reports' logo): beside
// the program file in a build tree, in the share folder ("<prefix>/share/tulma") of an installed program.
#pragma once

#include <filesystem>

namespace tulma {

// The folder of the running program file (the working directory when it cannot be found).
std::filesystem::path ProgramFolder();

// The first existing of programFolder/relative, programFolder/../share/tulma/relative (an installed
// program, wherever its tree was unpacked) and the share folder the program was built for; when none
// exists, programFolder/relative, so a message names the place the file was looked for first.
std::filesystem::path FindProgramFileFrom(const std::filesystem::path& programFolder,
                                          const std::filesystem::path& relative);

// FindProgramFileFrom(ProgramFolder(), relative), e.g. FindProgramFile("manual.pdf").
std::filesystem::path FindProgramFile(const std::filesystem::path& relative);

}  // namespace tulma
