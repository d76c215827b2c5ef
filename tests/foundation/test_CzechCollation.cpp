/*
 * Checks how Czech texts are ordered, by sort keys and by direct comparison, and when plain byte
 * order may stand in for the keys. CzechSortKey turns a text into a string whose byte order is the
 * alphabetical order; it drops letter case, so texts that differ only in case share a key.
 * CompareCzech follows the same order but settles equal keys by the bytes. TCzechByteOrderCheck is
 * fed texts one after another and answers whether sorting them by bytes gives the order the keys
 * would.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "foundation/u_CzechCollation.h"

namespace tulma {
namespace {

TEST(CzechCollation, PairsComeInCzechAlphabeticalOrder) {
    struct Pair {
        const char* earlier;
        const char* later;
        const char* why;
    };
    const Pair pairs[] = {
        {"Svoboda", "Šťastný", "Š follows S, whatever comes after it"},
        {"Szabó", "Šafránek", "Š follows the whole S"},
        {"Cyril", "Čermák", "Č follows C"},
        {"Cibulka", "Čech", "Č follows C"},
        {"Hrubý", "Chalupa", "ch is one letter after h"},
        {"Hýbl", "Chalupa", "ch follows every h"},
        {"Chvátal", "Ivan", "ch comes before i"},
        {"Cukr", "Chalupa", "ch is no c"},
        {"Rybář", "Řezáč", "Ř follows R"},
        {"Zykán", "Žák", "Ž follows Z"},
        {"Dvorský", "Dvořák", "ř follows r, whatever comes after it"},
        {"Abel", "Ábel", "an accent counts only when nothing else differs ... "},
        {"Ábel", "Abeles", "... and never before a letter"},
        {"Dráha", "Drahoš", "á is a plain a for the order"},
        {"Kočka", "kotel", "letter case never decides before letters"},
        {"novák", "Novotný", "lower case is no earlier than the next letter"},
        {"Novak", "novák", "accents break a tie before case"},
        {"9. patro", "Adam", "a digit comes before letters"},
        {"10", "9", "digits compare as text"},
        {"", "A", "an empty name comes first"},
        {"", "1", "an empty name comes before a digit"},
    };
    // The keys and the comparison must agree on each pair. The comparison is also asked with its
    // arguments swapped, so a result of the wrong sign in one direction is caught.
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(std::string(pair.earlier) + " < " + pair.later + ": " + pair.why);
        EXPECT_LT(CzechSortKey(pair.earlier), CzechSortKey(pair.later));
        EXPECT_LT(CompareCzech(pair.earlier, pair.later), 0);
        EXPECT_GT(CompareCzech(pair.later, pair.earlier), 0);
    }
}

TEST(CzechCollation, CaseIsIgnoredAndOnlyEqualTextsCompareEqual) {
    EXPECT_EQ(CzechSortKey("Novák"), CzechSortKey("NOVÁK"));
    EXPECT_EQ(CzechSortKey("chalupa"), CzechSortKey("CHALUPA"));
    // The keys are equal here, so the first differing byte decides: O (0x4F) is less than o
    // (0x6F), and the upper-case text comes first.
    EXPECT_LT(CompareCzech("NOVÁK", "Novák"), 0) << "the bytes break the tie";
    EXPECT_EQ(CompareCzech("Šťastný", "Šťastný"), 0);
    EXPECT_EQ(CompareCzech("", ""), 0);
    // The second text spells its accents as combining marks after the letter: CC 8C is the caron,
    // CC 81 the acute. The literal is split before "astny" because a is a hexadecimal digit and
    // would be taken into the escape before it.
    EXPECT_EQ(CzechSortKey("Šťastný"), CzechSortKey("S\xCC\x8C\x74\xCC\x8C" "astny\xCC\x81"))
        << "a decomposed accent is the same letter";
    EXPECT_NE(CompareCzech("Šťastný", "S\xCC\x8C\x74\xCC\x8C" "astny\xCC\x81"), 0) << "the bytes break the tie";
    // Malformed UTF-8 gets a key and an order, never an error.
    EXPECT_LT(CompareCzech("a\xC3", "b"), 0);
    EXPECT_NE(CompareCzech("a\xFF", "a"), 0);
}

TEST(CzechCollation, SortingByKeysGivesTheCzechList) {
    std::vector<std::string> names = {"Šťastný", "svoboda", "Chalupa", "Hrubý", "Čech", "Cibulka", "Řehoř",
                                      "Růžička", "Žák", "Zeman", "Ábel", "Adam", "", "2. směna"};
    // No two names in the list share a key, so std::sort, which is not stable, has one possible
    // result.
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return CzechSortKey(a) < CzechSortKey(b); });
    const std::vector<std::string> expected = {"", "2. směna", "Ábel", "Adam", "Cibulka", "Čech", "Hrubý",
                                               "Chalupa", "Růžička", "Řehoř", "svoboda", "Šťastný", "Zeman", "Žák"};
    EXPECT_EQ(names, expected);
}

TEST(CzechCollation, NumberTextsWithOneSeparatorNeedNoKeys) {
    // The byte order the check allows must be the Czech order: random number texts over each separator.
    for (char separator : {' ', '-', '.', '/', ','}) {
        SCOPED_TRACE(std::string("separator '") + separator + "'");
        const std::string alphabet = std::string("0123456789") + separator;
        // The fixed seed and the wrap-around of unsigned 32-bit arithmetic give the same texts in
        // each run, so a failure can be repeated.
        uint32_t seed = 12345;
        std::vector<std::string> texts;
        TCzechByteOrderCheck check;
        for (int i = 0; i < 300; ++i) {
            std::string text;
            // The top four bits of the seed give a length of 0 to 15, so empty texts can occur
            // too.
            for (int length = static_cast<int>((seed = seed * 1103515245 + 12345) >> 28); length > 0; --length)
                text += alphabet[((seed = seed * 1103515245 + 12345) >> 16) % alphabet.size()];
            texts.push_back(text);
            EXPECT_TRUE(check.Add(text));
        }
        // Neighbours are compared as generated, not sorted. Two equal texts make both sides false,
        // so duplicates do not disturb the check.
        for (size_t i = 1; i < texts.size(); ++i)
            EXPECT_EQ(CzechSortKey(texts[i - 1]) < CzechSortKey(texts[i]), texts[i - 1] < texts[i])
                << texts[i - 1] << " / " << texts[i];
    }
    struct Case {
        std::vector<const char*> texts;
        bool holds;
    };
    // The verdict covers the whole set: 000-345 passes beside plain digits and an empty text, but
    // fails once 000 345 brings in a second separator. A letter or a colon fails even alone.
    const Case cases[] = {
        {{"0000000012", "", "000-345"}, true},
        {{"000-345", "000 345"}, false},  // two separators: '-' and ' ' may order apart from their bytes
        {{"12a"}, false},
        {{"12:30"}, false},
        {{"Šroub"}, false},
    };
    for (const Case& c : cases) {
        TCzechByteOrderCheck check;
        for (const char* text : c.texts) check.Add(text);
        EXPECT_EQ(check.Holds(), c.holds) << c.texts.front();
    }
}

TEST(CzechCollation, ThreadsKeyTextsAlike) {
    const std::string main = CzechSortKey("Šťastný Chalupa");
    std::vector<std::string> keys(4);
    std::vector<std::thread> threads;
    // The vector has its full size before the first thread starts, so the captured references stay
    // valid, and each thread writes its own element without a lock.
    for (std::string& key : keys)
        threads.emplace_back([&key] {
            for (int i = 0; i < 200; ++i) key = CzechSortKey("Šťastný Chalupa");
        });
    for (std::thread& thread : threads) thread.join();
    for (const std::string& key : keys) EXPECT_EQ(key, main);
}

}  // namespace
}  // namespace tulma
