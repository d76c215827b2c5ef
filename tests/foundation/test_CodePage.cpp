#include <gtest/gtest.h>

#include <string>

#include "foundation/u_CodePage.h"

namespace tulma {
namespace {

TEST(CodePage, CzechTextMapsToItsWindows1250Bytes) {
    const std::string czech = "Příliš žluťoučký kůň úpěl ďábelské ódy ĚŠČŘŽÝÁÍÉÚŮŤĎŇ €„“";
    const std::string bytes = Utf8ToCp1250(czech);
    EXPECT_EQ(bytes.size(), 57u);
    EXPECT_EQ(bytes.substr(0, 6), "P\xF8\xED" "li\x9A");
    EXPECT_EQ(bytes.substr(bytes.size() - 3), "\x80\x84\x93");
    EXPECT_EQ(Cp1250ToUtf8(bytes), czech);
}

TEST(CodePage, EveryDefinedByteSurvivesTheRoundTrip) {
    for (int b = 0; b < 256; ++b) {
        if (b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98) continue;
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(Utf8ToCp1250(Cp1250ToUtf8(byte)), byte) << b;
    }
}

TEST(CodePage, WhatTheCodePageCannotHoldBecomesAQuestionMark) {
    struct Case {
        const char* utf8;
        const char* bytes;
    };
    const Case cases[] = {
        {"ñ", "?"},                      // Latin-1 letter outside the code page
        {"a日本b", "a??b"},              // one mark per character, not per byte
        {"x\xF0\x9F\x98\x80y", "x?y"},   // outside the basic plane
        {"\xC3", "?"},                   // truncated sequence
        {"\xE2\x82", "??"},              // truncated: one mark per offending byte
        {"\xC0\xAF", "??"},              // overlong form
        {"\xED\xA0\x80", "???"},         // surrogate
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ToCp1250(c.utf8), c.bytes) << c.utf8;
    EXPECT_EQ(Cp1250ToUtf8("a\x81" "b\x98"), "a?b?");
}

}  // namespace
}  // namespace tulma
