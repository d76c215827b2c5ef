// FormatArticleNo apart from the other number forms, because it reads the settings unit.
#include "foundation/u_NumberFormats.h"
#include "foundation/u_Settings.h"

namespace tulma {

std::string FormatArticleNo(int64_t number) {
    const TTULMASettings& settings = GetSettings();
    return FormatArticleNoWith(number, settings.ArtNoLen(), settings.ArtNoMask());
}

}  // namespace tulma
