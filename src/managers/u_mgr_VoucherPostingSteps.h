// Small steps the voucher postings share: who posts, whether the storage place a posting puts stock on is
// still a place of the voucher's tool crib, and the log line of each posted voucher.
#pragma once

#include <cstdint>

namespace tulma {

// The id of the logged-in user, or -1 when nobody is logged in.
int32_t PostingUserId();

// Raises EVELDException "Záznam byl změněn jiným uživatelem!" unless a storage place with placeId exists
// and belongs to the tool crib toolCribId (stock on another crib's place would not count on its card).
void RequirePlaceOfCrib(int32_t placeId, int32_t toolCribId);

// Logs "Zaúčtován doklad <number>" at INFO, one line per voucher a committed posting created.
void LogPostedVoucher(int32_t voucherNumber);

}  // namespace tulma
