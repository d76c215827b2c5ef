// TprsFirstStart: the first start without data. When the data directory the program is about to use does
// not exist or holds no table file, the clerk may create a new tool crib there (the first account and the
// crib's description) or a demonstration tool crib, by the same set-up as "tulma-admin init" / "demo".
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tulma {

// What the clerk typed for a new tool crib.
struct TFirstStartInput {
    std::string Login;
    std::string Name;
    std::string Password;
    std::string PasswordAgain;
    std::string ToolCribDescription;
};

class TprsFirstStart {
public:
    static constexpr const char* EmptyPassword = "Heslo nemůže být prázdné";
    static constexpr const char* PasswordsDiffer = "Heslo se liší od hesla pro kontrolu, zadejte je znovu";

    // The data directory the settings of the working directory name (also one that does not exist yet),
    // when it does not exist or is a directory that holds no table file; empty when the program can start
    // as usual (or must report a problem as usual: a directory it may not read, a settings file it cannot use).
    static std::optional<std::filesystem::path> DirectoryToCreate();

    explicit TprsFirstStart(std::filesystem::path dir) : dir_(std::move(dir)) {}
    const std::filesystem::path& Dir() const { return dir_; }

    // Creates the new tool crib with the input's account (login and password trimmed of nothing: they are
    // taken as typed, as the login compares them). "" on success; otherwise the Czech reason, and nothing
    // was created. Also makes the working directory's "backup" folder the backup at every start needs.
    std::string CreateToolCrib(const TFirstStartInput& input) const;
    // What to do with Storno for data kept elsewhere: edit data-dir in the settings file settingsFile (its
    // full path), or, while the file does not exist yet, create it with the one line it needs (the program
    // adds the other settings with their defaults when it ends).
    static std::string SettingsAdvice(const std::filesystem::path& settingsFile);
    // Creates the demonstration tool crib (login "demo", password "demo"); "" or the reason as above.
    std::string CreateDemo() const;

private:
    std::filesystem::path dir_;
};

}  // namespace tulma
