#include "foundation/u_RunningToken.h"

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
    std::string lines = TokenLines();
    const char* data = lines.data();
    size_t left = lines.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            break;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    ::close(fd);
}

void RemoveRunningToken(const std::filesystem::path& dataDir) {
    std::error_code error;
    std::filesystem::remove(dataDir / RunningTokenFileName, error);
}

}  // namespace tulma
