#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "managers/u_PasswordHash.h"

using namespace tulma;

namespace {

// One hash made for the whole program: each costs a tenth of a second and 64 MB.
const std::string& HashOfTajne7() {
    static const std::string hash = StrongPasswordHash("Tajne7");
    return hash;
}

}  // namespace

TEST(PasswordHash, AStrongHashIsSaltedArgon2idThatFitsTheAccountColumn) {
    const std::string& hash = HashOfTajne7();
    EXPECT_TRUE(hash.starts_with("$argon2id$v=19$")) << hash.substr(0, 15);
    EXPECT_LE(hash.size(), 128u);
    EXPECT_TRUE(IsStrongPasswordHash(hash));
    // A fresh salt each time: two accounts with one password hold different values.
    const std::string other = StrongPasswordHash("Tajne7");
    EXPECT_NE(other, hash);
    EXPECT_TRUE(StoredPasswordMatches(other, "Tajne7", 0));
}

TEST(PasswordHash, EachStoredFormMatchesItsOwnPasswordOnly) {
    const std::string& hash = HashOfTajne7();
    struct TCase {
        std::string Stored, Password;
        int32_t Digest;
        bool Matches;
    };
    const std::vector<TCase> cases = {
        {hash, "Tajne7", 0, true},
        {hash, "tajne7", 0, false},
        {hash, "Tajne7 ", 0, false},
        {hash.substr(0, 60), "Tajne7", 0, false},             // a hash cut short matches nothing
        {hash + std::string(40, 'x'), "Tajne7", 0, false},    // nor one longer than a hash can be
        {"-123456", "whatever", -123456, true},               // any other text is the digest's decimal text
        {"-123456", "whatever", -123457, false},
        {" -123456", "whatever", -123456, false},             // compared exactly
        {"", "whatever", 0, false},
        {"$argon2i$v=19$m=4096,t=3,p=1$c2FsdHNhbHQ$aGFzaA", "x", 0, false},  // only argon2id is a hash here
    };
    for (const TCase& c : cases)
        EXPECT_EQ(StoredPasswordMatches(c.Stored, c.Password, c.Digest), c.Matches) << c.Stored;
}

TEST(PasswordHash, HashesWholeOrCutAreLeftOutOfMessages) {
    const std::string& hash = HashOfTajne7();
    struct TCase {
        std::string Text, Cleaned;
    };
    const std::vector<TCase> cases = {
        {"Failing row contains (1, novak, " + hash + ", Jan).", "Failing row contains (1, novak, …, Jan)."},
        {"cut: " + hash.substr(0, 64) + "...", "cut: …..."},
        {hash + " " + hash, "… …"},
        {"disk full", "disk full"},
    };
    for (const TCase& c : cases) EXPECT_EQ(WithoutPasswordHashes(c.Text), c.Cleaned);
}
