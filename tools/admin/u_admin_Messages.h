// How tulma-admin words its failures: every message is one Czech line; system errors are named in Czech by
// managers/u_SystemReason.h.
#pragma once

#include <string>
#include <string_view>

#include "managers/u_SystemReason.h"

namespace tulma::admin {

// The text with every line break (CR LF, LF or CR) replaced by a space.
std::string OneLine(std::string_view text);

}  // namespace tulma::admin
