#include "foundation/u_RunningToken.h"

#include "foundation/u_FileIo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "foundation/u_CodePage.h"
#include "foundation/u_Exceptions.h"

namespace tulma {
namespace {

const char* const kAlreadyRunning =
    "Aplikace TULMA je již spuštěna.\r\nPokud jste si jisti, že není, postupujte dle manuálu, kap. Řešení problémů";

std::string TokenLines() {
    return Utf8ToCp1250("Aplikace TULMA je spuštěna. Pokud jste si jisti, že není, smažte tento soubor\r\n"
                        "!!! POZOR !!! Souběžné spuštění více instancí TULMA nad stejnými daty může vést k "
                        "poškození dat !!!\r\n");
}

}  // namespace

void CreateRunningToken(const std::filesystem::path& dataDir) {
    std::filesystem::path token = dataDir / RunningTokenFileName;
    int fd = ::open(token.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        int error = errno;
        if (error == EEXIST) throw EVELDException(kAlreadyRunning);
        throw Exception("Nelze vytvořit soubor " + token.string() + ": " + std::generic_category().message(error));
    }
    // The content is informative only: the token counts once the file exists, even if writing failed.
    WriteAllToDescriptor(fd, TokenLines());
    ::close(fd);
}

void RemoveRunningToken(const std::filesystem::path& dataDir) {
    std::error_code error;
    std::filesystem::remove(dataDir / RunningTokenFileName, error);
}

}  // namespace tulma
