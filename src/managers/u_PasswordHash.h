// Password hashes: the strong salted form (argon2id) the accounts of a database hold, the check of a stored
// value of either form against a typed password, and which form a password set now takes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tulma {

// A new argon2id hash of password ("$argon2id$v=19$m=...", at most 127 characters) with a fresh random
// salt, at libsodium's interactive cost (about 64 MB and a tenth of a second). The password's UTF-8 bytes
// are hashed. Raises Exception when it cannot be made (no memory).
std::string StrongPasswordHash(std::string_view password);
// Whether stored holds an argon2id hash rather than the decimal text of a digest.
bool IsStrongPasswordHash(std::string_view stored);
// Whether an account's stored value matches the password: an argon2id hash is verified against password,
// any other text must equal the decimal text of digest (the password's digest) exactly. A damaged hash
// matches nothing.
bool StoredPasswordMatches(std::string_view stored, std::string_view password, int32_t digest);

enum class TPasswordForm {
    Digest,      // the decimal text of the 32-bit digest: what data directories and older programs read
    StrongHash,  // StrongPasswordHash
};
// The form a password set now is stored in, and that a successful login brings a digest to: the strong
// hash when the data store works on a database, the digest in a data directory.
TPasswordForm NewPasswordForm();
// Test seam: NewPasswordForm answers form from now on instead of asking the data store; nullopt asks it
// again.
void SetNewPasswordForm(std::optional<TPasswordForm> form);
// The stored text of a password in form, digest being the password's digest.
std::string StoredPasswordText(std::string_view password, int32_t digest, TPasswordForm form);

// text with every argon2id hash in it (whole or cut short, as a server quoting a refused row may cut it)
// replaced by "…": for messages that reach a log or a screen.
std::string WithoutPasswordHashes(std::string_view text);

}  // namespace tulma
