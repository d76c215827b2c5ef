/*
 * Builds the two help messages. Paths are made absolute, so a relative one still tells the clerk
 * the full location, based on the working directory at the time of the call.
 */
#include "screens/presenters/main/u_prs_Manual.h"

namespace tulma {

std::string ManualMissingMessage(const std::filesystem::path& path) {
    return "Příručka nebyla nalezena. Hledána byla v souboru:\n" + std::filesystem::absolute(path).string();
}

std::string ManualNotOpenedMessage(const std::filesystem::path& path) {
    return "Příručku nelze otevřít, žádný program pro soubory PDF ji neotevřel. Nainstalujte prohlížeč PDF "
           "(např. balíček evince, okular nebo qpdfview).\nPříručka je v souboru:\n" +
           std::filesystem::absolute(path).string();
}

}  // namespace tulma
