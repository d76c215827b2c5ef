// Fills a freshly initialised, loaded data store with a demonstration tool crib through the managers only:
// catalog, workers, places, then years of receipts, issues, loans, returns, discards and storage moves,
// walked day by day on the program clock, ending with loans still out and some of them overdue.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "foundation/u_DateTime.h"
#include "model/u_model_Piece.h"

namespace tulma {

enum class TDemoSize { Small, Medium };

// How much a demonstration holds.
struct TDemoPlan {
    int Materials;
    int Workers;
    int Places;
    int Years;
    int MaxOperationsPerDay;
};
TDemoPlan DemoPlanOf(TDemoSize size);

class TDemoBuilder {
public:
    // today is the last day of the history; the random choices follow seed, so a plan and a day give the
    // same demonstration every time.
    TDemoBuilder(TDemoPlan plan, TDateTime today, uint32_t seed = 20240315);

    // Logs in as login/password (the vouchers' issuer), builds everything and leaves the program clock
    // with the time source and mode it had. Raises the managers' errors; every operation commits on its own.
    void Build(const std::string& login, const std::string& password);

    // What the history made, for the report printed after it.
    int VoucherCount() const { return vouchers_; }
    int OpenLoanCount() const { return static_cast<int>(openLoans_.size()); }

private:
    struct TStockedMaterial {
        int32_t ArticleId;
        size_t Material;  // index into DemoMaterials()
        int32_t HomePlace;
        double Available = 0;  // bulk: what lies on the home place, unreserved
    };
    struct TDemoPiece {
        int32_t Id;
        size_t Stocked;  // index into stocked_
        TPieceState State = TPieceState::Available;
        TDateTime Expiry;
    };
    struct TOpenLoan {
        int32_t VoucherId;
        size_t Piece;  // index into pieces_
        TDateTime ReturnAt;
        bool Discard;
    };

    void CreateWorkers();
    void CreatePlaces();
    void CreateArticles();
    void WalkHistory(TDateTime from);
    void RunOneOperation();

    void ReceiveBulk(TStockedMaterial& material, double amount);
    void ReceivePiece(size_t stocked);
    void IssueBulk();
    void LendPiece(bool shortTerm);
    void ReturnDueLoans();
    void ReturnLoan(const TOpenLoan& loan);
    void DiscardExpiredPiece();
    void RestockLowMaterial();
    void MoveBulkToAnotherPlace();

    int32_t RandomWorker();
    int Random(int low, int high);
    bool Chance(double probability);
    int32_t LastVoucherId() const;

    TDemoPlan plan_;
    TDateTime today_;
    TDateTime now_;
    std::mt19937 random_;
    std::vector<int32_t> workers_;
    std::vector<int32_t> places_;
    std::vector<TStockedMaterial> stocked_;
    std::vector<TDemoPiece> pieces_;
    std::vector<TOpenLoan> openLoans_;
    int vouchers_ = 0;
};

}  // namespace tulma
