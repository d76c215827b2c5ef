/*
 * Plays the part of a clerk to fill an empty tool crib through the managers: Build logs in,
 * creates workers, places and articles with their first receipts, then walks the working days up
 * to the eve of the last day. The program clock reads now_ throughout, so moving now_ forward is
 * what dates the operations. The vectors stocked_, pieces_ and openLoans_ mirror the stored data,
 * and the random choices are made from them, so a posting has to be followed by the matching
 * change there. They refer to each other by index, which holds because stocked_ and pieces_ only
 * grow.
 */
#include "managers/u_DemoBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "foundation/u_Clock.h"
#include "foundation/u_Exceptions.h"
#include "foundation/u_TextUtils.h"
#include "foundation/u_UserInteraction.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_Cart.h"
#include "managers/u_mgr_Department.h"
#include "managers/u_mgr_Login.h"
#include "managers/u_mgr_Parent.h"
#include "managers/u_mgr_Piece.h"
#include "managers/u_mgr_StorageMove.h"
#include "managers/u_mgr_StoragePlace.h"
#include "managers/u_mgr_ToolCrib.h"
#include "managers/u_mgr_UnitOfMeasure.h"
#include "managers/u_mgr_Voucher.h"
#include "managers/u_mgr_VoucherSubtype.h"
#include "managers/u_mgr_Worker.h"
#include "store/u_dmDatabase.h"
#include "managers/u_DemoCatalog.h"

namespace tulma {
namespace {

// The starting content creates its tool crib under this id; places, vouchers and carts here are
// all tied to it.
constexpr int32_t kToolCrib = 1;
// About one storage move every three months.
constexpr int kWorkingDaysBetweenMoves = 60;

// Answers yes to every question (the clerk goes on issuing) and keeps the information messages to itself.
class TDemoInteraction : public TUserInteraction {
public:
    void ShowInfo(const std::string&) override {}
    void ShowWarning(const std::string&) override {}
    bool Confirm(const std::string&, bool) override { return true; }
    void ShowErrorMessage(const std::string&, bool) override {}
};

// The program clock reads the builder's "now" at every call (also in the desktop program, whose clock
// ticks) and the demo interaction answers, for the builder's run.
class TDemoEnvironment {
public:
    // The lambda keeps a reference to the caller's variable, not its value, so that variable must
    // outlive this object; Build passes its member now_.
    explicit TDemoEnvironment(const TDateTime& now)
        : clock_(dmCommon(), [&now] { return now; }),
          previous_(InstallUserInteraction(std::make_unique<TDemoInteraction>())) {}
    // The earlier interaction goes back first, then clock_ is destroyed and ends the clock
    // override. Both also happen when a manager raises in the middle of the build.
    ~TDemoEnvironment() { InstallUserInteraction(std::move(previous_)); }
    TDemoEnvironment(const TDemoEnvironment&) = delete;
    TDemoEnvironment& operator=(const TDemoEnvironment&) = delete;

private:
    TClockSourceScope clock_;
    std::unique_ptr<TUserInteraction> previous_;
};

// Reads just the row the new list stands on, so further subtypes of the same type are not
// considered. Without a row it raises here, before a voucher is put together with no subtype.
std::unique_ptr<TModel_VoucherSubtype> SubtypeOf(int voucherType) {
    std::unique_ptr<TMemTable> subtypes = TmgrVoucherSubtype::Instance().ListForKind(voucherType);
    std::unique_ptr<TModel_VoucherSubtype> subtype = TmgrVoucherSubtype::Instance().ReadRow(*subtypes);
    if (!subtype) throw Exception("Data neobsahují podtyp dokladu typu " + TDefineTables_Voucher::VoucherTypeName(voucherType));
    return subtype;
}

// Loads an object of its own at each call, which the caller passes straight on to the place or
// voucher it is building.
std::unique_ptr<TModel_ToolCrib> ToolCrib() { return TmgrToolCrib::Instance().GetById(kToolCrib); }

// Searches the units one by one for an exact match of the abbreviation. A catalog material with a
// unit the data lacks stops the build instead of getting an article without a unit.
int32_t UnitIdOf(const std::string& abbreviation) {
    std::unique_ptr<TMemTable> units = TmgrUnitOfMeasure::Instance().List();
    for (units->First(); !units->Eof(); units->Next()) {
        const std::unique_ptr<TModel_UnitOfMeasure> unit = TmgrUnitOfMeasure::Instance().ReadRow(*units);
        if (unit->Abbreviation == abbreviation) return unit->Id;
    }
    throw Exception("Data neobsahují měrnou jednotku " + abbreviation);
}

// A copy of the cart the current user collects in, owned by the caller: the posting removes the cart the
// cart manager keeps.
std::unique_ptr<TModel_Cart> CurrentCart() {
    // Needs a logged-in user: the result of CurrentUser is used without a check, which is why
    // Build logs in before anything else.
    const int32_t user = TmgrLogin::Instance().CurrentUser()->Id;
    return TmgrCart::Instance().GetById(TmgrCart::Instance().GetCurrentCart(kToolCrib, user).Id);
}

// Bulk material is passed with piece -1 and its quantity, a single piece with its own id and the
// amount 1.
void PutInCart(const TModel_Cart& cart, int32_t article, int32_t piece, int32_t place, double amount) {
    TModel_CartItem item;
    item.ArticleId = article;
    item.PieceId = piece;
    item.PlaceId = place;
    item.Amount = amount;
    TmgrCart::Instance().AddItem(cart, item);
}

// For example, 7 with 3 digits becomes "007".
std::string ZeroFilled(int value, int digits) { return PadLeft(std::to_string(value), digits, U'0'); }

}  // namespace

TDemoPlan DemoPlanOf(TDemoSize size) {
    // Medium takes as many materials and places as the catalog has, with 60 workers, 3 years and
    // up to 4 operations a day. The small plan has 20 materials, 16 workers, 6 places, 2 years and
    // up to 2 operations. The creation loops also stop at the end of the catalog lists, so a plan
    // may ask for more than they hold.
    if (size == TDemoSize::Medium)
        return {static_cast<int>(DemoMaterials().size()), 60, static_cast<int>(DemoPlaceNames().size()), 3, 4};
    return {20, 16, 6, 2, 2};
}

TDemoBuilder::TDemoBuilder(TDemoPlan plan, TDateTime today, uint32_t seed)
    : plan_(plan), today_(today), random_(seed) {}

void TDemoBuilder::Build(const std::string& login, const std::string& password) {
    // Years count as 365 days, so a two-year plan starts 730 days before today, at 8:00. The
    // set-up is dated to that day and the walk begins on the next one.
    const TDateTime start = TDateTime(today_.DatePart().Value() - 365.0 * plan_.Years).AddDays(8.0 / 24);
    now_ = start;
    // Must come after now_ is set and before the login, so that everything the managers date falls
    // into the history and no question waits for an answer.
    TDemoEnvironment environment(now_);
    TmgrLogin::Instance().Login(login, password);
    CreateWorkers();
    CreatePlaces();
    CreateArticles();
    WalkHistory(start);
    now_ = today_;
}

// The flags follow from the index: with 16 workers, numbers 1001 and 1011 are foremen, 1009 is
// external and 1016 is no longer valid.
void TDemoBuilder::CreateWorkers() {
    std::vector<std::unique_ptr<TModel_Department>> departments;
    for (const auto& each : DemoDepartments()) {
        auto department = std::make_unique<TModel_Department>();
        department->Abbreviation = each.Abbreviation;
        department->Name = each.Name;
        TmgrDepartment::Instance().Insert(*department);
        departments.push_back(std::move(department));
    }
    const auto& names = DemoWorkerNames();
    for (int i = 0; i < plan_.Workers && i < static_cast<int>(names.size()); ++i) {
        TModel_Worker worker;
        worker.FirstName = names[static_cast<size_t>(i)].first;
        worker.LastName = names[static_cast<size_t>(i)].second;
        worker.Number = 1001 + i;
        worker.Foreman = i % 10 == 0;
        worker.External = i % 9 == 8;
        // One former worker stays in the list, marked as no longer valid.
        worker.Valid = i != plan_.Workers - 1;
        // Departments are dealt out in turn. Each worker gets a copy because the same department
        // serves several workers.
        worker.SetDepartment(CreateCopyOf(*departments[static_cast<size_t>(i) % departments.size()]));
        TmgrWorker::Instance().Insert(worker);
        // RandomWorker draws from workers_ alone, so a former worker is in the list but never gets
        // a voucher. The id is read after Insert, which has to have filled it in.
        if (worker.Valid) workers_.push_back(worker.Id);
    }
}

// Must run before CreateArticles, which divides by the number of places and so needs at least one.
void TDemoBuilder::CreatePlaces() {
    const auto& names = DemoPlaceNames();
    for (int i = 0; i < plan_.Places && i < static_cast<int>(names.size()); ++i) {
        TModel_StoragePlace place;
        place.Name = names[static_cast<size_t>(i)];
        place.Description = "Místo " + place.Name + " v hlavní výdejně";
        place.SetToolCrib(ToolCrib());
        TmgrStoragePlace::Instance().Insert(place);
        places_.push_back(place.Id);
    }
}

void TDemoBuilder::CreateArticles() {
    const auto& materials = DemoMaterials();
    for (int m = 0; m < plan_.Materials && m < static_cast<int>(materials.size()); ++m) {
        const TDemoMaterial& material = materials[static_cast<size_t>(m)];
        TModel_Article article;
        article.Number = 100001 + m;
        article.Name = material.Name;
        article.Manufacturer = material.Manufacturer;
        article.TypeSpec = material.TypeSpec;
        article.Price = material.Price;
        article.Registration = material.Pieces ? arPieces : arBulk;
        article.Sort = static_cast<TArticleSort>(material.Sort);
        article.Lifespan = material.LifespanWeeks;
        article.SetUnitOfMeasure(TmgrUnitOfMeasure::Instance().GetById(UnitIdOf(material.Unit)));
        TmgrArticle::Instance().Insert(article);
        // Home places are given in turn: with 6 places, material 7 gets places_[1]. Available
        // starts at 0 and grows only through ReceiveBulk.
        stocked_.push_back({article.Id, static_cast<size_t>(m), places_[static_cast<size_t>(m) % places_.size()]});
    }
    // Receipts start once stocked_ is complete, so the references and indexes into it stay valid
    // from here on.
    for (size_t s = 0; s < stocked_.size(); ++s) {
        const TDemoMaterial& material = materials[stocked_[s].Material];
        if (!material.Pieces) {
            ReceiveBulk(stocked_[s], material.ReceiptAmount);
            continue;
        }
        // For piece materials ReceiptAmount is a number of pieces, each received on a voucher of
        // its own; for bulk it is the quantity of one receipt.
        for (int p = 0; p < material.ReceiptAmount; ++p) ReceivePiece(s);
    }
}

void TDemoBuilder::WalkHistory(TDateTime from) {
    int workingDays = 0;
    // Both ends are left out: the set-up day has its first receipts already, and today itself gets
    // no operations.
    for (TDateTime day = from.DatePart().AddDays(1); day < today_.DatePart(); day = day.AddDays(1)) {
        // A skipped day does not count towards the storage moves, and loans falling due on it are
        // returned on the next day walked.
        if (day.DayOfWeek() >= 6) continue;
        // The day opens at 6:30 with returns and restocking, so the day's operations find the
        // returned pieces and refilled shelves.
        now_ = day.AddDays(6.5 / 24);
        ReturnDueLoans();
        RestockLowMaterial();
        // Counted up before the test, so the moves fall on working days 60, 120 and so on, not on
        // the first.
        if (++workingDays % kWorkingDaysBetweenMoves == 0) MoveBulkToAnotherPlace();
        const int operations = Random(0, plan_.MaxOperationsPerDay);
        for (int i = 0; i < operations; ++i) {
            // Each operation comes 10 to 90 minutes after the one before. Four operations take 360
            // minutes at most, so the day ends by 12:30 and never runs into the next.
            now_ = now_.AddDays(Random(10, 90) / 1440.0);
            RunOneOperation();
        }
    }
}

// Out of 100 draws about 55 issue bulk, 22 lend short-term, 10 lend long-term, 8 look for an
// expired piece and 5 receive goods. An operation that finds nothing suitable returns without a
// voucher, so a day can hold fewer than were drawn.
void TDemoBuilder::RunOneOperation() {
    const int pick = Random(1, 100);
    if (pick <= 55) IssueBulk();
    else if (pick <= 77) LendPiece(true);
    else if (pick <= 87) LendPiece(false);
    else if (pick <= 95) DiscardExpiredPiece();
    else ReceivePiece(static_cast<size_t>(Random(0, static_cast<int>(stocked_.size()) - 1)));
}

void TDemoBuilder::ReceiveBulk(TStockedMaterial& material, double amount) {
    const TDemoMaterial& description = DemoMaterials()[material.Material];
    TModel_EntryVoucher voucher;
    voucher.SetToolCrib(ToolCrib());
    voucher.SetArticle(TmgrArticle::Instance().GetById(material.ArticleId));
    voucher.SetSubtype(SubtypeOf(vtEntry));
    voucher.AmountIn = amount;
    voucher.StoragePlaceId = material.HomePlace;
    voucher.Note = "Dodací list " + std::to_string(now_.Year()) + "/" + ZeroFilled(Random(1, 999), 3);
    // Prices move a little from delivery to delivery.
    const double price = std::round(description.Price * Random(95, 108)) / 100.0;
    // Rounding comes before the division by 100, which leaves two decimals: 12.50 at 103 percent
    // is 1287.5, rounded to 1288, so 12.88.
    TmgrVoucher::Instance().PostMaterialEntry(voucher, price);
    // Raised only after the posting, so a receipt that raises is not counted as stock.
    material.Available += amount;
    ++vouchers_;
}

// Takes an index rather than a reference because the new piece stores it. A bulk material, which
// RunOneOperation may draw, is handed to ReceiveBulk with its usual quantity.
void TDemoBuilder::ReceivePiece(size_t stocked) {
    const TDemoMaterial& description = DemoMaterials()[stocked_[stocked].Material];
    if (!description.Pieces) {
        ReceiveBulk(stocked_[stocked], description.ReceiptAmount);
        return;
    }
    auto piece = std::make_unique<TModel_Piece>();
    piece->SerialNumber = "SN" + ZeroFilled(Random(1, 999999), 6);
    // Discarded pieces stay in pieces_, so its size plus one is a number not used before: the
    // first piece is INV-00001.
    piece->AssetNumber = "INV-" + ZeroFilled(static_cast<int>(pieces_.size()) + 1, 5);
    if (description.Sort == asPpeExpiry) {
        piece->ExpiryDate = now_.DatePart().AddDays(7.0 * description.LifespanWeeks);
        piece->ExpiryWarningDays = 30;
    } else if (description.Sort == asRevision) {
        piece->ExpiryDate = now_.DatePart().AddDays(Random(180, 365));
        piece->ExpiryWarningDays = 14;
    }
    // Copied now because the piece is moved into the voucher below, and pieces_ needs the date
    // afterwards.
    const TDateTime expiry = piece->ExpiryDate;
    TModel_EntryVoucher voucher;
    voucher.SetToolCrib(ToolCrib());
    voucher.SetArticle(TmgrArticle::Instance().GetById(stocked_[stocked].ArticleId));
    voucher.SetSubtype(SubtypeOf(vtEntry));
    voucher.SetPiece(std::move(piece));
    voucher.AmountIn = 1;
    voucher.StoragePlaceId = stocked_[stocked].HomePlace;
    TmgrVoucher::Instance().PostMaterialEntry(voucher, description.Price);
    // The id is read back from the voucher's piece after the posting.
    pieces_.push_back({voucher.Piece()->Id, stocked, TPieceState::Available, expiry});
    ++vouchers_;
}

void TDemoBuilder::IssueBulk() {
    std::vector<size_t> candidates;
    for (size_t s = 0; s < stocked_.size(); ++s)
        if (!DemoMaterials()[stocked_[s].Material].Pieces && stocked_[s].Available >= 1) candidates.push_back(s);
    if (candidates.empty()) return;
    // Shuffling and taking the first one to three gives distinct materials, so no article is put
    // into the cart twice.
    std::shuffle(candidates.begin(), candidates.end(), random_);
    const size_t items = std::min(candidates.size(), static_cast<size_t>(Random(1, 3)));
    std::unique_ptr<TModel_Cart> cart = CurrentCart();
    for (size_t i = 0; i < items; ++i) {
        TStockedMaterial& material = stocked_[candidates[i]];
        const int usual = DemoMaterials()[material.Material].ReceiptAmount;
        // Up to an eighth of a usual receipt, but no more than is free: a receipt of 100 allows 1
        // to 12, and one of 5 gives 0, raised to 1.
        const double amount = std::min(material.Available, static_cast<double>(Random(1, std::max(1, usual / 8))));
        PutInCart(*cart, material.ArticleId, -1, material.HomePlace, amount);
        material.Available -= amount;
    }
    TModel_UsageVoucher voucher;
    voucher.SetSubtype(SubtypeOf(vtUsage));
    voucher.SetWorker(TmgrWorker::Instance().GetById(RandomWorker()));
    TmgrVoucher::Instance().PostUsage(voucher, cart->Id);
    // Counts one voucher for each cart item.
    vouchers_ += static_cast<int>(items);
}

void TDemoBuilder::LendPiece(bool shortTerm) {
    std::vector<size_t> candidates;
    for (size_t p = 0; p < pieces_.size(); ++p)
        if (pieces_[p].State == TPieceState::Available && pieces_[p].Expiry > now_) candidates.push_back(p);
    // Half the pieces stay in the crib, so its screens always have pieces to show.
    const auto owned = std::count_if(pieces_.begin(), pieces_.end(),
                                     [](const TDemoPiece& piece) { return piece.State != TPieceState::Discarded; });
    // Borrowed and expired pieces count as owned but not as candidates. With 10 owned pieces, 5
    // candidates still allow a loan and 4 do not.
    if (candidates.empty() || static_cast<long>(candidates.size()) * 2 < owned) return;
    const size_t p = candidates[static_cast<size_t>(Random(0, static_cast<int>(candidates.size()) - 1))];
    const TStockedMaterial& material = stocked_[pieces_[p].Stocked];
    std::unique_ptr<TModel_Cart> cart = CurrentCart();
    PutInCart(*cart, material.ArticleId, pieces_[p].Id, material.HomePlace, 1);
    TDateTime returnAt;
    if (shortTerm) {
        TModel_ShortTermLoanVoucher voucher;
        voucher.SetSubtype(SubtypeOf(vtShortTermLoan));
        voucher.SetWorker(TmgrWorker::Instance().GetById(RandomWorker()));
        voucher.ShortTermLoanExpires = now_.DatePart().AddDays(Random(3, 21));
        // Most come back about when due, some late; of the last months' loans some are still out.
        const bool recent = now_.Value() > today_.Value() - 90;
        // A return ten years after today is never reached by the walk, so that loan stays open.
        // Otherwise a loan due on the 13th comes back between the 10th and the 19th, on the first
        // morning walked from then on.
        returnAt = recent && Chance(0.3) ? TDateTime(today_.Value() + 3650)
                                         : voucher.ShortTermLoanExpires.AddDays(Random(-3, 6));
        TmgrVoucher::Instance().PostShortTermLoan(voucher, cart->Id);
    } else {
        TModel_LongTermLoanVoucher voucher;
        voucher.SetSubtype(SubtypeOf(vtLongTermLoan));
        voucher.SetWorker(TmgrWorker::Instance().GetById(RandomWorker()));
        // A long-term loan gets no due date on its voucher; the return day is known only to
        // openLoans_.
        returnAt = now_.DatePart().AddDays(Random(20, 200));
        TmgrVoucher::Instance().PostLongTermLoan(voucher, cart->Id);
    }
    pieces_[p].State = TPieceState::Borrowed;
    // The voucher id must be fetched before another voucher is posted. Whether the piece will come
    // back damaged, one case in twenty, is settled here and acted on in ReturnLoan.
    openLoans_.push_back({LastVoucherId(), p, returnAt, Chance(0.05)});
    ++vouchers_;
}

// Loans not yet due are gathered in a new list, so openLoans_ is not changed while it is being
// walked; ReturnLoan must not touch it either.
void TDemoBuilder::ReturnDueLoans() {
    std::vector<TOpenLoan> stillOut;
    for (const auto& loan : openLoans_) {
        if (loan.ReturnAt <= now_) ReturnLoan(loan);
        else stillOut.push_back(loan);
    }
    openLoans_ = std::move(stillOut);
}

void TDemoBuilder::ReturnLoan(const TOpenLoan& loan) {
    std::unique_ptr<TModel_Voucher> issue = TmgrVoucher::Instance().GetById(loan.VoucherId);
    auto* dispense = dynamic_cast<TModel_DispenseVoucher*>(issue.get());
    // Returns are posted against a dispensing voucher, so an id that leads to another kind, or to
    // none, stops the build.
    if (dispense == nullptr) throw Exception("Výpůjčka nebyla nalezena");
    TDemoPiece& piece = pieces_[loan.Piece];
    TModel_ReturnVoucher voucher;
    voucher.SetSubtype(SubtypeOf(vtReturn));
    voucher.AmountIn = 1;
    // A damaged piece does not go back on a shelf, so it has no place; it needs a discard subtype
    // instead.
    voucher.StoragePlaceId = loan.Discard ? -1 : stocked_[piece.Stocked].HomePlace;
    const int32_t discardSubtype = loan.Discard ? SubtypeOf(vtDiscard)->Id : -1;
    TmgrVoucher::Instance().PostReturn(voucher, *dispense, loan.Discard ? "Poškozeno při práci" : "", discardSubtype,
                                       loan.Discard);
    piece.State = loan.Discard ? TPieceState::Discarded : TPieceState::Available;
    // A damaged piece counts twice, for its return and for its discard.
    vouchers_ += loan.Discard ? 2 : 1;
}

// An expired piece of protective equipment is discarded and replaced; a tool due for its revision passes it
// (new revision date) or, now and then, fails it and is discarded.
void TDemoBuilder::DiscardExpiredPiece() {
    // Handles the first match in order of receipt and then stops, one piece per call. An expired
    // piece that is on loan waits until it has been returned.
    for (size_t p = 0; p < pieces_.size(); ++p) {
        TDemoPiece& piece = pieces_[p];
        if (piece.State != TPieceState::Available || piece.Expiry > now_) continue;
        const TDemoMaterial& description = DemoMaterials()[stocked_[piece.Stocked].Material];
        if (description.Sort == asRevision && !Chance(0.2)) {
            std::unique_ptr<TModel_Piece> stored = TmgrPiece::Instance().GetById(piece.Id);
            stored->ExpiryDate = now_.DatePart().AddDays(365);
            stored->Note = "Revize provedena " + now_.ShortDateText();
            TmgrPiece::Instance().Update(*stored);
            // Without this the mirror would still show the piece as expired, and it could not be
            // lent and would be picked again.
            piece.Expiry = stored->ExpiryDate;
            return;
        }
        std::unique_ptr<TModel_Cart> cart = CurrentCart();
        PutInCart(*cart, stocked_[piece.Stocked].ArticleId, piece.Id, stocked_[piece.Stocked].HomePlace, 1);
        TModel_DiscardVoucher voucher;
        voucher.SetSubtype(SubtypeOf(vtDiscard));
        voucher.DiscardReason = description.Sort == asRevision ? "Neprošel revizí" : "Prošlá doba použitelnosti";
        TmgrVoucher::Instance().PostDiscard(voucher, cart->Id);
        piece.State = TPieceState::Discarded;
        ++vouchers_;
        // Receiving adds to pieces_, which may move its elements and leave the reference piece
        // invalid. The index is passed by value and the method returns right after, so piece must
        // not be used below this call.
        ReceivePiece(piece.Stocked);
        return;
    }
}

// Now and then the clerk puts a bulk material on another shelf: everything free moves, and the material is
// issued and received there from then on.
void TDemoBuilder::MoveBulkToAnotherPlace() {
    std::vector<size_t> candidates;
    for (size_t s = 0; s < stocked_.size(); ++s)
        if (!DemoMaterials()[stocked_[s].Material].Pieces && stocked_[s].Available >= 1) candidates.push_back(s);
    // With a single place the search for a different destination below would never end.
    if (candidates.empty() || places_.size() < 2) return;
    const int pick = Random(0, static_cast<int>(candidates.size()) - 1);
    TStockedMaterial& material = stocked_[candidates[static_cast<size_t>(pick)]];
    int32_t destination = material.HomePlace;
    while (destination == material.HomePlace)
        destination = places_[static_cast<size_t>(Random(0, static_cast<int>(places_.size()) - 1))];
    TModel_StorageMove move;
    move.SetArticle(TmgrArticle::Instance().GetById(material.ArticleId));
    move.SetSourcePlace(TmgrStoragePlace::Instance().GetById(material.HomePlace));
    move.SetDestinationPlace(TmgrStoragePlace::Instance().GetById(destination));
    TmgrStorageMove::Instance().Move(move, true);
    // Later issues and receipts take their place from here. Available stays the same, since the
    // whole free amount moved.
    material.HomePlace = destination;
}

void TDemoBuilder::RestockLowMaterial() {
    // Refills below a quarter of the usual receipt: for 50 the limit is 12.5, so 12 left brings in
    // another 50. Pieces are not restocked here.
    for (auto& material : stocked_) {
        const TDemoMaterial& description = DemoMaterials()[material.Material];
        if (!description.Pieces && material.Available < description.ReceiptAmount / 4.0)
            ReceiveBulk(material, description.ReceiptAmount);
    }
}

// Needs at least one valid worker, as an empty list would ask for a number between 0 and -1.
int32_t TDemoBuilder::RandomWorker() { return workers_[static_cast<size_t>(Random(0, static_cast<int>(workers_.size()) - 1))]; }

// Both ends are included, and low must not exceed high. All draws share random_, so adding,
// dropping or reordering one changes everything that follows in the history.
int TDemoBuilder::Random(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

bool TDemoBuilder::Chance(double probability) { return std::bernoulli_distribution(probability)(random_); }

// The id just given out is one below the next free one: if 42 is next, the last voucher is 41.
int32_t TDemoBuilder::LastVoucherId() const { return NextIntegerValue(GetDatabase().mdVoucher(), "vouc_id") - 1; }

}  // namespace tulma
