/*
 * Exercises an ordered list of key and record number pairs through its public calls. Most tests
 * fill an index with Built, which wraps the additions in BeginBuild and EndBuild, then act on it
 * and compare what Entries, Search or the Find calls give back. Two modes matter: while building,
 * entries are collected, and once the index is sorted an addition goes straight to its place.
 * FindFirst and FindNext share a cursor kept in the index, so their order of calls counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "foundation/u_Exceptions.h"
#include "store/u_DatabaseIndex.h"

using tulma::EVELDException;
using tulma::TDatabaseIndex;

namespace {

// Compared with EXPECT_STREQ, so the raised message has to match byte for byte, accents included.
const char* kIndexError = "Vnitřní chyba práce s databázovým indexem!";

TDatabaseIndex Built(const std::vector<std::pair<std::string, int>>& entries) {
    TDatabaseIndex index;
    index.BeginBuild();
    for (const auto& [key, recNo] : entries) index.Add(key, recNo);
    index.EndBuild();
    return index;
}

// Reads by position from 0 and touches neither a search nor the cursor, so the result is the
// stored order itself, including the order among equal keys.
std::vector<std::pair<std::string, int>> Entries(const TDatabaseIndex& index) {
    std::vector<std::pair<std::string, int>> entries;
    for (int i = 0; i < index.Count(); ++i) entries.emplace_back(index.KeyAt(i), index.RecNoAt(i));
    return entries;
}

}  // namespace

TEST(DatabaseIndex, SearchGivesTheLeftmostMatchOrTheInsertionPoint) {
    TDatabaseIndex index = Built({{"20", 1}, {"10", 2}, {"20", 3}, {"30", 4}, {"20", 5}});
    struct Case { const char* key; int position; bool found; };
    // The sorted keys are 10, 20, 20, 20, 30 at positions 0 to 4. "3" is a prefix of "30" and so
    // sorts just before it, giving 4, while "40" gives 5, which equals Count and is no readable
    // entry.
    const Case cases[] = {{"10", 0, true}, {"20", 1, true}, {"30", 4, true}, {"05", 0, false},
                          {"15", 1, false}, {"25", 4, false}, {"40", 5, false}, {"3", 4, false}};
    for (const auto& c : cases) {
        auto result = index.Search(c.key);
        EXPECT_EQ(result.Position, c.position) << c.key;
        EXPECT_EQ(result.Found, c.found) << c.key;
    }
}

TEST(DatabaseIndex, KeysCompareAsBytesNotNumbers) {
    TDatabaseIndex index = Built({{"9", 1}, {"10", 2}, {"100", 3}});
    EXPECT_EQ(Entries(index), (std::vector<std::pair<std::string, int>>{{"10", 2}, {"100", 3}, {"9", 1}}));
}

TEST(DatabaseIndex, AddInSortedModeInsertsBeforeEqualKeys) {
    TDatabaseIndex index = Built({{"1", 1}, {"3", 2}, {"4", 3}});
    index.Add("35", 4);
    // The new "3" lands ahead of the one from the build, so record 5 precedes record 2. Building
    // does the opposite and keeps equal keys in the order they were added.
    index.Add("3", 5);
    EXPECT_EQ(Entries(index),
              (std::vector<std::pair<std::string, int>>{{"1", 1}, {"3", 5}, {"3", 2}, {"35", 4}, {"4", 3}}));
    EXPECT_EQ(index.FindFirst("35"), 4);
}

TEST(DatabaseIndex, FindAllWalksTheEntriesOfOneKey) {
    TDatabaseIndex index = Built({{"7", 4}, {"5", 1}, {"7", 2}, {"8", 3}, {"7", 9}});
    // The three "7" entries come back in the order of their addition, not by record number. "6"
    // falls between existing keys and "9" past the last one, so both kinds of miss are covered.
    EXPECT_EQ(index.FindAll("7"), (std::vector<int>{4, 2, 9}));
    EXPECT_TRUE(index.FindAll("6").empty());
    EXPECT_TRUE(index.FindAll("9").empty());

    EXPECT_EQ(index.FindFirst("8"), 3);
    EXPECT_EQ(index.FindNext("8"), -1);
    EXPECT_EQ(index.FindNext("8"), -1) << "the cursor at the end gives -1";
}

TEST(DatabaseIndex, FindNextInBuildModeIsAnInternalError) {
    TDatabaseIndex index;
    index.BeginBuild();
    // EndBuild is left out on purpose for this case: FindNext has to raise here, while the
    // FindFirst further down must sort the entries by itself.
    index.Add("1", 1);
    try {
        index.FindNext("1");
        FAIL() << "FindNext in build mode must raise";
    } catch (const EVELDException& error) {
        EXPECT_STREQ(error.what(), kIndexError);
    }
    EXPECT_EQ(index.FindFirst("1"), 1) << "a search ends the build";
    EXPECT_TRUE(index.Sorted());
}

TEST(DatabaseIndex, ChangeKeyMovesOnlyTheEntryOfTheRecord) {
    TDatabaseIndex index = Built({{"5", 1}, {"5", 2}, {"6", 3}});
    index.ChangeKey("5", "7", 2);
    EXPECT_EQ(index.FindAll("5"), (std::vector<int>{1}));
    EXPECT_EQ(index.FindAll("7"), (std::vector<int>{2}));
}

TEST(DatabaseIndex, ChangeKeyOfAMissingKeyOrRecordRaisesAndChangesNothing) {
    TDatabaseIndex index = Built({{"5", 1}, {"5", 2}, {"6", 3}});
    auto before = Entries(index);
    // Three ways to miss: key "4" does not exist, "5" exists but record 3 is under "6", and "6"
    // exists but record 1 is under "5". A matching key alone is therefore not enough.
    for (auto [oldKey, recNo] : std::vector<std::pair<const char*, int>>{{"4", 1}, {"5", 3}, {"6", 1}}) {
        try {
            index.ChangeKey(oldKey, "9", recNo);
            ADD_FAILURE() << oldKey << "/" << recNo << " must raise";
        } catch (const EVELDException& error) {
            EXPECT_STREQ(error.what(), kIndexError);
        }
        EXPECT_EQ(Entries(index), before);
    }
}

TEST(DatabaseIndex, RemoveRecNoDropsTheRecordAndRenumbersTheRest) {
    std::vector<std::pair<std::string, int>> entries;
    // Keys are the remainders by 3, so "0" holds 3, 6 and 9, "1" holds 1, 4, 7 and 10, and "2"
    // holds 2, 5 and 8. Removing record 5 must lower numbers under several keys, not just its own.
    for (int recNo = 1; recNo <= 10; ++recNo) entries.emplace_back(std::to_string(recNo % 3), recNo);
    TDatabaseIndex index = Built(entries);
    index.RemoveRecNo(5);
    std::vector<int> recNos;
    for (int i = 0; i < index.Count(); ++i) recNos.push_back(index.RecNoAt(i));
    std::sort(recNos.begin(), recNos.end());
    EXPECT_EQ(recNos, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Record 6 had key "0"; it is now record 5 under the same key.
    EXPECT_EQ(index.FindAll("0"), (std::vector<int>{3, 5, 8}));
}

TEST(DatabaseIndex, ClearEmptiesAndKeepsTheMode) {
    TDatabaseIndex index = Built({{"1", 1}});
    index.Clear();
    EXPECT_EQ(index.Count(), 0);
    EXPECT_EQ(index.Cursor(), -1);
    EXPECT_TRUE(index.Sorted());
    EXPECT_EQ(index.FindFirst("1"), -1);
}

TEST(DatabaseIndex, BuildingOrdersLikeAStableByteSortOfTheKeys) {
    // Keys that agree in their first eight bytes, keys that are prefixes of others (also with zero bytes),
    // bytes above 0x7F, and record numbers in no particular order.
    const std::vector<std::string> pool = {
        "", "a", "ab", std::string("ab\0", 3), std::string("ab\0\0\0\0\0\0x", 9), "abcdefgh", "abcdefghi",
        "abcdefghij", "abcdefgg", "abcdefgh\xC5\xBE", "\xC5\xBElu\xC5\xA5", "Z", "1234567890", "12345678", "9"};
    std::vector<std::pair<std::string, int>> entries;
    unsigned state = 12345;
    for (int i = 0; i < 400; ++i) {
        // Unsigned arithmetic wraps by definition, so the sequence is the same on each run and a
        // failure can be repeated.
        state = state * 1103515245u + 12345u;
        entries.emplace_back(pool[(state >> 16) % pool.size()], static_cast<int>((state >> 8) % 50) + 1);
    }
    std::vector<std::pair<std::string, int>> expected = entries;
    // Compares keys alone, so equal keys keep their order of addition. std::string orders its
    // characters as unsigned bytes, which places those above 0x7F after ASCII.
    std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    EXPECT_EQ(Entries(Built(entries)), expected);
}

TEST(DatabaseIndexBlocks, ManyEntriesAddedOneByOneStayInOrderAndFindTheirRecords) {
    // Enough entries that the index holds many blocks, added in a scrambled order after a build.
    tulma::TDatabaseIndex index;
    index.BeginBuild();
    for (int recNo = 1; recNo <= 3000; ++recNo) index.Add(std::to_string(recNo % 97), recNo);
    index.EndBuild();
    for (int i = 0; i < 9000; ++i) {
        // 7919 and 9000 have no common factor, so the product's remainder takes each value from 0
        // to 8999 once. The records 3001 to 12000 are thus each added once, starting with 3001 and
        // 10920.
        const int recNo = 3001 + (i * 7919) % 9000;
        index.Add(std::to_string(recNo % 97), recNo);
    }
    ASSERT_EQ(index.Count(), 12000);
    for (int position = 1; position < index.Count(); ++position)
        ASSERT_LE(index.KeyAt(position - 1), index.KeyAt(position)) << position;
    // Sorted additions go before equal keys, so the order of the found records depends on the
    // scrambled insertion. Both lists are sorted before they are compared.
    std::vector<int> found = index.FindAll("5");
    std::vector<int> expected;
    for (int recNo = 1; recNo <= 12000; ++recNo)
        if (recNo % 97 == 5) expected.push_back(recNo);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);
    index.ChangeKey("5", "x", 5);
    EXPECT_EQ(index.FindAll("x"), (std::vector<int>{5}));
    // Record 5 was just moved to "x", so that key becomes empty, while the records left under "5"
    // drop by one: 102 becomes 101 but keeps its key.
    index.RemoveRecNo(5);
    EXPECT_EQ(index.Count(), 11999);
    EXPECT_TRUE(index.FindAll("x").empty());
    std::vector<int> moved = index.FindAll("5");
    std::sort(moved.begin(), moved.end());
    std::vector<int> lowered;
    for (int recNo : expected)
        if (recNo != 5) lowered.push_back(recNo - 1);
    EXPECT_EQ(moved, lowered) << "the records after 5 moved up";
}
