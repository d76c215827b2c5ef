/*
 * Folds a message into a single line, copying it character by character.
 */
#include "u_admin_Messages.h"

namespace tulma::admin {

std::string OneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Skips the CR of a CR LF, so the pair gives one space.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        line.push_back(text[i] == '\r' || text[i] == '\n' ? ' ' : text[i]);
    }
    return line;
}

}  // namespace tulma::admin
