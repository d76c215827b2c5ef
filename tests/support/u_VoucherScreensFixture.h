// The tool crib the voucher list and worker's card tests work in (two cribs, a bulk and a piece-tracked
// article, two workers, a subtype per voucher type, a logged-in clerk) and the postings that fill it.
#pragma once

#include <cstdint>
#include <memory>

#include "managers/u_mgr_Voucher.h"
#include "support/u_CribDatabase.h"

namespace tulma::testsupport {

// Crib 1 (number 1) with places 1 "Neumístěno" and 2 "Regál A"; crib 2 (number 2) with place 3.
enum TScreensPlace : int32_t { kPlaceUnplaced = 1, kPlaceShelf = 2, kPlaceCrib2 = 3 };
// Articles: 1 gloves (bulk), 2 drill (piece-tracked).
enum TScreensArticle : int32_t { kArticleGloves = 1, kArticleDrill = 2 };
// Workers: id 1 Novák number 12 (department "DIL"), id 2 Dvořák number 7.
enum TScreensWorker : int32_t { kWorkerNovak = 1, kWorkerDvorak = 2 };
constexpr int32_t kNovakNumber = 12;

class TVoucherScreensFixture : public TCribDatabase {
protected:
    TVoucherScreensFixture();

    // Receipt of amount gloves onto a place; answers the voucher.
    std::unique_ptr<TModel_EntryVoucher> Receive(double amount, int32_t place = kPlaceUnplaced, int32_t crib = 1);
    // Receipt of a new drill piece; answers the piece id.
    int32_t ReceivePiece(int32_t place = kPlaceUnplaced, int32_t crib = 1);
    // Puts gloves (piece -1) or a drill piece into the clerk's cart of the crib.
    void AddToCart(int32_t article, double amount, int32_t place = kPlaceUnplaced, int32_t piece = -1, int32_t crib = 1);
    // The cart postings of the clerk's cart of the crib to a worker; a short-term loan is due on due (0 = 14
    // days from now). Each answers the highest vouc_id afterwards.
    int32_t IssueCart(int32_t worker = kWorkerNovak, int32_t crib = 1);
    int32_t LendShortCart(int32_t worker = kWorkerNovak, TDateTime due = {}, int32_t crib = 1);
    int32_t LendLongCart(int32_t worker = kWorkerNovak, int32_t crib = 1);
    int32_t DiscardCart(int32_t crib = 1);
    // Returns amount against the stored voucher onto the crib's first place (or discarding it).
    void Return(int32_t issueVoucherId, double amount, bool discard = false);
    // The stored voucher with that id, or none.
    std::unique_ptr<TModel_Voucher> StoredVoucher(int32_t voucherId);
    int32_t LastVoucherId();
    int VoucherCount();
};

}  // namespace tulma::testsupport
