// The small catalog the voucher store tests work on (one crib, three articles, a piece, two workers, subtypes
// with prefixes), and a way to store a voucher through the store side as a posting does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/u_DateTime.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_Piece.h"
#include "managers/u_mgr_ToolCrib.h"
#include "managers/u_mgr_Voucher.h"
#include "managers/u_mgr_VoucherSubtype.h"
#include "managers/u_mgr_Worker.h"
#include "support/u_TestDatabase.h"

namespace tulma::testsupport {

// Subtype ids of the fixture, with their prefixes.
enum TFixtureSubtype : int {
    stEntry1 = 1,         // P "1"
    stShortLoan12 = 2,    // K "12"
    stUsage2 = 3,         // S "2"
    stDiscard3 = 4,       // L "3"
    stReturn4 = 5,        // N "4"
    stLongLoan6 = 6,      // D "123456"
    stEntryLetters = 7,   // P "A"
};

// What a stored voucher is made of; unset parts stay as a new voucher has them.
struct TVoucherPlan {
    TVoucherType Type = vtEntry;
    int Article = 1;
    int Subtype = stEntry1;
    TDateTime Date = TDateTime::EncodeDate(2005, 3, 10);
    int Worker = -1;
    int Piece = -1;
    double Amount = 1.0;          // AmountIn, AmountOut or AmountDiscarded as the type keeps its quantity
    std::string Note{};
    TDateTime Due{};              // short-term loans
    TDateTime End{};              // loans
    double Returned = 0.0;        // usage and loans
    std::string Reason{};         // discards
    int User = 1;
};

inline TDateTime Day(int year, int month, int day) { return TDateTime::EncodeDate(year, month, day); }

class TVoucherStoreTest : public TTestDatabase {
protected:
    TVoucherStoreTest() {
        WriteTable(TTableId::Toolcrib, {{{"id", "1"}, {"number", "7"}, {"desc", "Výdejna"}}});
        WriteTable(TTableId::Uom, {{{"id", "1"}, {"name", "kus"}, {"abbrev", "ks"}, {"pieces", "T"}}});
        WriteTable(TTableId::Article,
                   {{{"id", "1"}, {"number", "100"}, {"name", "Šroub M8"}, {"manufacturer", "Acme"}, {"uom-id", "1"},
                     {"price", "2.5"}, {"sort_code", "1"}, {"lifespan", "52"}, {"type-code", "0"}},
                    {{"id", "2"}, {"number", "20"}, {"name", "Vrták"}, {"type-code", "1"}},
                    {{"id", "3"}, {"number", "3"}, {"name", "Rukavice"}, {"type-code", "0"}}});
        WriteTable(TTableId::Piece, {{{"id", "1"}, {"number", "5"}, {"asset-no", "A1"}, {"serial-no", "S1"},
                                      {"state-code", "1"}, {"artc-id", "2"}, {"tocr-id", "1"}}});
        WriteTable(TTableId::Worker,
                   {{{"id", "1"}, {"firstname", "Jan"}, {"lastname", "Novák"}, {"number", "12"}, {"valid", "T"}},
                    {{"id", "2"}, {"firstname", "Petr"}, {"lastname", "Dvořák"}, {"number", "7"}, {"valid", "T"}}});
        WriteTable(TTableId::VoucherSubtype,
                   {{{"id", "1"}, {"type", "P"}, {"name", "Příjem"}, {"prefix", "1"}},
                    {{"id", "2"}, {"type", "K"}, {"name", "Krátkodobá"}, {"prefix", "12"}},
                    {{"id", "3"}, {"type", "S"}, {"name", "Výdej"}, {"prefix", "2"}},
                    {{"id", "4"}, {"type", "L"}, {"name", "Likvidace"}, {"prefix", "3"}},
                    {{"id", "5"}, {"type", "N"}, {"name", "Vrácení"}, {"prefix", "4"}},
                    {{"id", "6"}, {"type", "D"}, {"name", "Dlouhodobá"}, {"prefix", "123456"}},
                    {{"id", "7"}, {"type", "P"}, {"name", "Písmena"}, {"prefix", "A"}}});
        ReloadDatabase();
    }

    static TmgrVoucher& Vouchers() { return TmgrVoucher::Instance(); }

    // A new, unstored voucher of the plan (id -1, number 0) with its catalog objects attached.
    static std::unique_ptr<TModel_Voucher> Prepare(const TVoucherPlan& plan) {
        std::unique_ptr<TModel_Voucher> voucher;
        switch (plan.Type) {
            case vtEntry: voucher = std::make_unique<TModel_EntryVoucher>(); break;
            case vtShortTermLoan: voucher = std::make_unique<TModel_ShortTermLoanVoucher>(); break;
            case vtLongTermLoan: voucher = std::make_unique<TModel_LongTermLoanVoucher>(); break;
            case vtUsage: voucher = std::make_unique<TModel_UsageVoucher>(); break;
            case vtReturn: voucher = std::make_unique<TModel_ReturnVoucher>(); break;
            default: voucher = std::make_unique<TModel_DiscardVoucher>(); break;
        }
        voucher->EffectiveDate = plan.Date;
        voucher->Note = plan.Note;
        voucher->UserId = plan.User;
        voucher->SetToolCrib(TmgrToolCrib::Instance().GetById(1));
        voucher->SetArticle(TmgrArticle::Instance().GetById(plan.Article));
        voucher->SetSubtype(TmgrVoucherSubtype::Instance().GetById(plan.Subtype));
        if (plan.Piece != -1) voucher->SetPiece(TmgrPiece::Instance().GetById(plan.Piece));
        if (plan.Type == vtEntry || plan.Type == vtReturn) voucher->AmountIn = plan.Amount;
        if (auto* dispense = dynamic_cast<TModel_DispenseVoucher*>(voucher.get())) {
            voucher->AmountOut = plan.Amount;
            dispense->AmountReturned = plan.Returned;
            if (plan.Worker != -1) dispense->SetWorker(TmgrWorker::Instance().GetById(plan.Worker));
        }
        if (auto* ret = dynamic_cast<TModel_ReturnVoucher*>(voucher.get()); ret && plan.Worker != -1)
            ret->SetWorker(TmgrWorker::Instance().GetById(plan.Worker));
        if (auto* loan = dynamic_cast<TModel_LoanVoucher*>(voucher.get())) loan->LoanEnd = plan.End;
        if (auto* shortTerm = dynamic_cast<TModel_ShortTermLoanVoucher*>(voucher.get()))
            shortTerm->ShortTermLoanExpires = plan.Due;
        if (auto* discard = dynamic_cast<TModel_DiscardVoucher*>(voucher.get())) {
            discard->AmountDiscarded = plan.Amount;
            discard->DiscardReason = plan.Reason;
        }
        return voucher;
    }

    // Dates, id and number assigned and the row inserted, as a posting does it (no commit); the stored
    // voucher's number.
    static int32_t Store(const TVoucherPlan& plan) {
        std::unique_ptr<TModel_Voucher> voucher = Prepare(plan);
        Vouchers().PrepareEffectiveDate(*voucher);
        Vouchers().EnsureVoucherId(*voucher);
        Vouchers().EnsureVoucherNumber(*voucher);
        Vouchers().InsertVoucherRow(*voucher);
        return voucher->Number;
    }

    // The vouc_id column of a listing, in its row order.
    static std::vector<int> IdsOf(TMemTable& listing) {
        std::vector<int> ids;
        for (listing.First(); !listing.Eof(); listing.Next()) ids.push_back(listing.FieldByName("vouc_id").AsInteger());
        listing.First();
        return ids;
    }
};

}  // namespace tulma::testsupport
