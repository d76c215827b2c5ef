// New passwords for tulma-admin: asked twice on the terminal without echo, or read as one line of standard
// input; never taken from the command line and never printed.
#pragma once

#include <istream>
#include <string>
#include <string_view>

namespace tulma::admin {

enum class TPasswordSource {
    Terminal,       // standard input must be a terminal; typed twice with echo off, prompts on standard error
    StandardInput,  // the first line of standard input ("--password-stdin"); unseen when it is a terminal
};

// Reads a new password from source and checks it with CheckPasswordText (managers/u_AccountRows.h). Raises Exception with a Czech
// message when standard input is not a terminal (Terminal), holds no line (StandardInput), or the two
// typed passwords differ. The terminal's echo is restored on every way out, an interrupt included.
std::string ReadNewPassword(TPasswordSource source);

// The first line of in without its line end (LF or CR LF); raises Exception when in holds no line.
std::string ReadPasswordLine(std::istream& in);

}  // namespace tulma::admin
