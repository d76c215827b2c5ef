// The running token "tulma-running.tok" in the data directory: it keeps a second program away from data
// that one program already works on.
#pragma once

#include <filesystem>

namespace tulma {

// Name of the token file inside the data directory.
constexpr const char* RunningTokenFileName = "tulma-running.tok";

// Creates the token in dataDir with its two informative lines. The file is created exclusively, so of two
// programs starting at the same moment only one succeeds. Raises EVELDException "Aplikace TULMA je již
// spuštěna." CR LF "Pokud jste si jisti, že není, postupujte dle manuálu, kap. Řešení problémů" when a token
// exists (it is left in place), and Exception with the system's error text when the file cannot be created.
// Once the file exists, a failure to write its lines is ignored: the token counts as created.
void CreateRunningToken(const std::filesystem::path& dataDir);

// Deletes the token from dataDir when it is there. Never raises.
void RemoveRunningToken(const std::filesystem::path& dataDir);

}  // namespace tulma
