// Folders and files the data directory set-up creates itself: missing parent folders made and, on failure,
// removed again only while still empty, and files flushed to disk before a set-up reports success.
#pragma once

#include <filesystem>
#include <vector>

namespace tulma {

// Creates every missing folder of dir's path, dir included. Returns the folders it created, the outermost
// first. Raises Exception "Adresář nelze vytvořit: <dir> (<reason>)" after removing what it created.
std::vector<std::filesystem::path> CreateMissingFolders(const std::filesystem::path& dir);

// Removes the created folders, innermost first, each only while it is empty: a folder someone else has
// meanwhile put something into stays. Never raises.
void RemoveCreatedFolders(const std::vector<std::filesystem::path>& created) noexcept;

// Flushes a file's content, or a folder's entries, to disk. Raises Exception "Soubor nelze zapsat na disk:
// <path> (<reason>)".
void SyncToDisk(const std::filesystem::path& path);

}  // namespace tulma
