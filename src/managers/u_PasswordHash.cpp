#include "managers/u_PasswordHash.h"

#include <sodium.h>

#include "foundation/u_Exceptions.h"
#include "store/u_dmDatabase.h"

namespace tulma {
namespace {

constexpr std::string_view kStrongPrefix = "$argon2id$";

std::optional<TPasswordForm>& FormOverride() {
    static std::optional<TPasswordForm> form;
    return form;
}

void RequireSodium() {
    // sodium_init is safe to call from several threads; it picks the random source and the fastest code.
    static const int ready = sodium_init();
    if (ready < 0) throw Exception("Knihovnu libsodium nelze spustit; heslo nelze zpracovat.");
}

// Whether text[at] still belongs to a hash's text: the base64 of its salt and value, its separators, and its
// parameters ("m=65536,t=2,p=1"; a comma only where another parameter follows, so a list around the hash
// keeps its own).
bool IsHashCharacterAt(std::string_view text, size_t at) {
    const char c = text[at];
    if (c == ',') return at + 2 < text.size() && text[at + 1] >= 'a' && text[at + 1] <= 'z' && text[at + 2] == '=';
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
           c == '$' || c == '=';
}

}  // namespace

std::string StrongPasswordHash(std::string_view password) {
    RequireSodium();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw Exception("Na otisk hesla nezbývá paměť.");
    return hash;
}

bool IsStrongPasswordHash(std::string_view stored) { return stored.starts_with(kStrongPrefix); }

bool StoredPasswordMatches(std::string_view stored, std::string_view password, int32_t digest) {
    if (!IsStrongPasswordHash(stored)) return stored == std::to_string(digest);
    // libsodium reads the hash up to its terminating zero, within crypto_pwhash_STRBYTES.
    if (stored.size() >= crypto_pwhash_STRBYTES) return false;
    RequireSodium();
    const std::string terminated(stored);
    return crypto_pwhash_str_verify(terminated.c_str(), password.data(), password.size()) == 0;
}

TPasswordForm NewPasswordForm() {
    if (FormOverride()) return *FormOverride();
    // A data directory keeps the digest: its files are read by older programs and other tools as they are.
    return GetDatabase().UsesDatabase() ? TPasswordForm::StrongHash : TPasswordForm::Digest;
}

void SetNewPasswordForm(std::optional<TPasswordForm> form) { FormOverride() = form; }

std::string StoredPasswordText(std::string_view password, int32_t digest, TPasswordForm form) {
    return form == TPasswordForm::StrongHash ? StrongPasswordHash(password) : std::to_string(digest);
}

std::string WithoutPasswordHashes(std::string_view text) {
    std::string result;
    size_t from = 0;
    for (size_t at = text.find(kStrongPrefix); at != std::string_view::npos; at = text.find(kStrongPrefix, from)) {
        result += text.substr(from, at - from);
        result += "…";
        from = at + kStrongPrefix.size();
        while (from < text.size() && IsHashCharacterAt(text, from)) ++from;
    }
    result += text.substr(from);
    return result;
}

}  // namespace tulma
