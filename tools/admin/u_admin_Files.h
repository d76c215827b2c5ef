// Folders and files tulma-admin creates itself: a data directory made with its missing parents (and
// removed again from the topmost one it made), and files flushed to disk before a command reports success.
#pragma once

#include <filesystem>

namespace tulma::admin {

// Creates dir and every missing parent folder. Returns the topmost folder it created (the one to remove
// to undo everything), or an empty path when dir already existed. Raises Exception "Adresář nelze vytvořit:
// <dir> (<reason>)".
std::filesystem::path CreateDirectoryWithParents(const std::filesystem::path& dir);

// Flushes a file's content, or a folder's entries, to disk. Raises Exception "Soubor nelze zapsat na disk:
// <path> (<reason>)".
void SyncToDisk(const std::filesystem::path& path);

}  // namespace tulma::admin
