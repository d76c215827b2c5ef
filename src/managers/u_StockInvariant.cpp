/*
 * Cross-checks the stock tables against one another and returns a line of text for each mismatch.
 * The readers first walk storage rows, cart items and loans and gather what they say into sums per
 * crib and article and facts per piece; the checks then hold stock cards and pieces against these.
 * Places and carts must be read first, because storage rows and cart items reach their crib only
 * through them. Cards must be checked before the search for keys without a card, which relies on
 * the mark the card check leaves.
 */
#include "managers/u_StockInvariant.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/u_TextUtils.h"
#include "model/u_model_Piece.h"
#include "model/u_model_VoucherTypes.h"
#include "store/u_dmDatabase.h"

namespace tulma {

namespace {

// A stock card's key: (tool crib id, article id).
using TStockKey = std::pair<int64_t, int64_t>;

// Column reads by name on a table that is walked row by row; null reads as 0 (and is reported as such).
class TColumns {
public:
    // Keeps only a reference, so the table must outlive this object.
    explicit TColumns(const TMemTable& table) : table_(table) {}
    int Rows() const { return table_.RecordCount(); }
    bool IsNull(int row, std::string_view field) const { return table_.CellIsNull(row, Index(field)); }
    int64_t Int(int row, std::string_view field) const {
        const int index = Index(field);
        return table_.CellIsNull(row, index) ? 0 : table_.CellInteger(row, index);
    }
    // -1 for null, for references that may be absent.
    int64_t Ref(int row, std::string_view field) const {
        // With -1 a missing reference stays apart from a row whose id is 0, and shows as -1 in the
        // findings.
        const int index = Index(field);
        return table_.CellIsNull(row, index) ? -1 : table_.CellInteger(row, index);
    }
    double Amount(int row, std::string_view field) const {
        const int index = Index(field);
        return table_.CellIsNull(row, index) ? 0.0 : table_.CellFloat(row, index);
    }
    std::string Text(int row, std::string_view field) const {
        const int index = Index(field);
        return table_.CellIsNull(row, index) ? std::string() : std::string(table_.CellText(row, index));
    }

private:
    int Index(std::string_view field) const { return table_.FieldByName(field).Index(); }
    const TMemTable& table_;
};

// Three decimals, so 1 gives "1.000", the form the fixed text in CheckPieceStorage also uses. A
// number too long for the buffer is cut, still terminated.
std::string AmountText(double amount) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", amount);
    return buffer;
}

std::string Id(int64_t id) { return std::to_string(id); }

// What the other tables say about the stock of one (crib, article).
struct TStockSums {
    double Stored = 0;       // stor_am of its storage rows
    double Reserved = 0;     // stor_cart_am of its storage rows
    double InCartItems = 0;  // citm_am of its cart items
    double OnLoan = 0;       // issued minus returned of its loans
    // Set by CheckCards and read by CheckKeysWithoutCard.
    bool HasCard = false;
};

// One storage row of a piece.
struct TPieceStorage {
    int64_t Id = 0;
    double Amount = 0;
    double Reserved = 0;
    int64_t PlaceId = 0;
    // The crib of the place the row lies on, -1 if the place names none; compared later with the
    // crib the piece itself names.
    int64_t PlaceCrib = 0;
};

// What storage, cart items and loans say about one piece. The default values stand for a piece
// that none of them names.
struct TPieceFacts {
    std::vector<TPieceStorage> StorageRows;
    int CartItems = 0;
    bool OpenLoan = false;  // named by a short- or long-term loan not wholly returned
};

// Whether an amount lies below zero by the tolerance or more; an amount that is not a number counts as such.
bool Negative(double amount) { return !(amount > -AmountTolerance); }

class TInvariantCheck {
public:
    // Good for one run per object: the findings are moved out and the gathered sums are not
    // cleared, so a second run would count every row twice.
    std::vector<std::string> Run() {
        ReadPlacesAndCarts();
        ReadStorage();
        ReadCartItems();
        ReadLoans();
        CheckCards();
        CheckKeysWithoutCard();
        CheckPieces();
        return std::move(findings_);
    }

private:
    void Report(std::string line) { findings_.push_back(std::move(line)); }

    // Maps place and cart ids to their cribs. A place or cart without a crib is still entered,
    // with -1, so it counts as existing.
    void ReadPlacesAndCarts() {
        TColumns places(db_.mdStoragePlace());
        for (int row = 0; row < places.Rows(); ++row) placeCrib_[places.Int(row, "stpl_id")] = places.Ref(row, "tocr_id");
        TColumns carts(db_.mdCart());
        for (int row = 0; row < carts.Rows(); ++row) cartCrib_[carts.Int(row, "cart_id")] = carts.Ref(row, "tocr_id");
    }

    // Adds each storage row to the sums of its place's crib, and keeps the rows that name a piece
    // for CheckPieces.
    void ReadStorage() {
        TColumns storage(db_.mdStorage());
        for (int row = 0; row < storage.Rows(); ++row) {
            const int64_t place = storage.Ref(row, "stpl_id");
            const auto crib = placeCrib_.find(place);
            if (crib == placeCrib_.end()) {
                Report("Uložení " + Id(storage.Int(row, "stor_id")) + " leží na neexistujícím místě " + Id(place));
                // Without a place there is no crib to book the row under, so its amounts enter no
                // sum and its piece gets no storage row. The same fault can therefore show again
                // as a card difference or a piece without storage.
                continue;
            }
            TStockSums& sums = sums_[{crib->second, storage.Ref(row, "artc_id")}];
            const int64_t id = storage.Int(row, "stor_id");
            const double amount = storage.Amount(row, "stor_am");
            const double reserved = storage.Amount(row, "stor_cart_am");
            sums.Stored += amount;
            sums.Reserved += reserved;
            // Holding 2 and reserving 3 leaves -1 and is reported; an excess smaller than the
            // tolerance passes.
            if (Negative(amount - reserved))
                Report("Uložení " + Id(id) + " rezervuje " + AmountText(reserved) + ", více než uložené množství " +
                       AmountText(amount));
            // Rows without a piece count only in the sums.
            if (!storage.IsNull(row, "pice_id"))
                pieces_[storage.Int(row, "pice_id")].StorageRows.push_back({id, amount, reserved, place, crib->second});
        }
    }

    void ReadCartItems() {
        TColumns items(db_.mdCartItem());
        for (int row = 0; row < items.Rows(); ++row) {
            const int64_t cart = items.Ref(row, "cart_id");
            const auto crib = cartCrib_.find(cart);
            if (crib == cartCrib_.end()) {
                Report("Položka košíku " + Id(items.Int(row, "citm_id")) + " patří neexistujícímu košíku " + Id(cart));
                continue;
            }
            sums_[{crib->second, items.Ref(row, "artc_id")}].InCartItems += items.Amount(row, "citm_am");
            if (!items.IsNull(row, "pice_id")) {
                const int64_t piece = items.Int(row, "pice_id");
                // The count serves the check from the piece's side, the stored pair below the
                // check from the item's side.
                ++pieces_[piece].CartItems;
                itemPieces_.emplace_back(items.Int(row, "citm_id"), piece);
            }
        }
    }

    // Loans carry their crib and article themselves, so no lookup through places or carts is
    // needed.
    void ReadLoans() {
        TColumns vouchers(db_.mdVoucher());
        for (int row = 0; row < vouchers.Rows(); ++row) {
            const TVoucherType type = TDefineTables_Voucher::VoucherCodeToType(vouchers.Text(row, "vouc_type"));
            if (type != vtShortTermLoan && type != vtLongTermLoan) continue;
            // Issued 5 and returned 2 leaves 3 on loan. A wholly returned loan adds 0 but still
            // creates an entry in the sums.
            const double out = vouchers.Amount(row, "vouc_out_am") - vouchers.Amount(row, "vouc_ret_am");
            sums_[{vouchers.Ref(row, "tocr_id"), vouchers.Ref(row, "artc_id")}].OnLoan += out;
            // The flag is only ever set, so one open loan is enough, whatever other returned loans
            // name the piece.
            if (!vouchers.IsNull(row, "pice_id") && !SameAmount(out, 0))
                pieces_[vouchers.Int(row, "pice_id")].OpenLoan = true;
        }
    }

    // Compares each card with the gathered sums. With available 5, in carts 2 and total 10, the
    // storage rows must hold 7, the cart items and the reservations 2 each, and the loans 3.
    void CheckCards() {
        TColumns cards(db_.mdArticleRecord());
        for (int row = 0; row < cards.Rows(); ++row) {
            const TStockKey key{cards.Ref(row, "tocr_id"), cards.Ref(row, "artc_id")};
            // Creates zero sums for a card no other row mentions, so such a card is compared with
            // zeros instead of being skipped.
            TStockSums& sums = sums_[key];
            sums.HasCard = true;
            const double available = cards.Amount(row, "artr_avail_am");
            const double inCarts = cards.Amount(row, "artr_cart_am");
            const double total = cards.Amount(row, "artr_total_am");
            const std::string card = "Skladová karta " + Id(cards.Int(row, "artr_id")) + " (výdejna " +
                                     Id(key.first) + ", materiál " + Id(key.second) + "): ";
            if (Negative(available)) Report(card + "dostupné množství " + AmountText(available) + " je záporné");
            if (!SameAmount(available + inCarts, sums.Stored))
                Report(card + "množství ve výdejně " + AmountText(available + inCarts) + " se liší od uloženého množství " +
                       AmountText(sums.Stored));
            if (!SameAmount(inCarts, sums.InCartItems))
                Report(card + "množství v košících " + AmountText(inCarts) + " se liší od množství položek košíků " +
                       AmountText(sums.InCartItems));
            if (!SameAmount(inCarts, sums.Reserved))
                Report(card + "množství v košících " + AmountText(inCarts) + " se liší od rezervovaného množství uložení " +
                       AmountText(sums.Reserved));
            // The card has no lent amount of its own; it is what the total holds beyond the amount
            // in the crib.
            const double lent = total - (available + inCarts);
            if (!SameAmount(lent, sums.OnLoan))
                Report(card + "zapůjčené množství " + AmountText(lent) + " se liší od nevráceného množství výpůjček " +
                       AmountText(sums.OnLoan));
        }
    }

    // Must run after CheckCards, or every key would still look as if it had no card.
    void CheckKeysWithoutCard() {
        for (const auto& [key, sums] : sums_) {
            if (sums.HasCard) continue;
            // Sums at zero are no stock, for example when all loans of the article were returned,
            // so a missing card is fine then.
            if (SameAmount(sums.Stored, 0) && SameAmount(sums.Reserved, 0) && SameAmount(sums.InCartItems, 0) &&
                SameAmount(sums.OnLoan, 0))
                continue;
            Report("Materiál " + Id(key.second) + " ve výdejně " + Id(key.first) +
                   " nemá skladovou kartu, ale je uložen, v košíku nebo zapůjčen");
        }
    }

    // Checks from both sides: first each piece against the rows that name it, then each cart item
    // against the state of its piece. The second pass needs the states of all pieces, so it waits
    // until the first is done.
    void CheckPieces() {
        TColumns pieces(db_.mdPiece());
        std::unordered_map<int64_t, TPieceState> states;
        for (int row = 0; row < pieces.Rows(); ++row) {
            const int64_t id = pieces.Int(row, "pice_id");
            const TPieceState state = TModel_Piece::CodeToState(static_cast<int>(pieces.Int(row, "pice_state_cd")));
            states[id] = state;
            const TPieceFacts facts = FactsOf(id);
            const std::string piece = "Kus " + Id(id) + " (materiál " + Id(pieces.Ref(row, "artc_id")) + ", stav \"" +
                                      TModel_Piece::PieceStateName(state) + "\")";
            const int rows = static_cast<int>(facts.StorageRows.size());
            if (rows > 1) Report(piece + " má více záznamů o uložení: " + std::to_string(rows));
            // A state in neither group makes no demand on whether a storage row exists; the limit
            // of one row and the checks of the row's content still apply.
            const bool mustLie = state == TPieceState::Available || state == TPieceState::InCart;
            const bool mustNotLie = state == TPieceState::Borrowed || state == TPieceState::Discarded;
            if (mustLie && rows == 0) Report(piece + " nemá záznam o uložení");
            if (mustNotLie && rows > 0) Report(piece + " má záznam o uložení");
            // Catches both a piece in no cart item and one in two or more.
            if (state == TPieceState::InCart && facts.CartItems != 1)
                Report(piece + " je v košíku, ale počet jeho položek košíků je " + std::to_string(facts.CartItems));
            if (state == TPieceState::Borrowed && !facts.OpenLoan) Report(piece + " nemá otevřenou výpůjčku");
            CheckPieceStorage(id, pieces.Ref(row, "tocr_id"), state, facts);
        }
        // Finds what the first pass cannot: an item naming a piece that has no record, or one
        // whose state is not in a cart.
        for (const auto& [item, piece] : itemPieces_) {
            const auto state = states.find(piece);
            if (state == states.end())
                Report("Položka košíku " + Id(item) + " obsahuje neexistující kus " + Id(piece));
            else if (state->second != TPieceState::InCart)
                Report("Položka košíku " + Id(item) + " obsahuje kus " + Id(piece) + ", který není v košíku");
        }
    }

    // A piece lies whole on a place of its own crib, reserved whole exactly while it is in a cart.
    void CheckPieceStorage(int64_t piece, int64_t pieceCrib, TPieceState state, const TPieceFacts& facts) {
        // The state alone decides the expected reservation: 1 in a cart, 0 in any other state.
        const double reserved = state == TPieceState::InCart ? 1 : 0;
        for (const TPieceStorage& row : facts.StorageRows) {
            const std::string storage = "Uložení " + Id(row.Id) + " kusu " + Id(piece);
            if (!SameAmount(row.Amount, 1))
                Report(storage + " má množství " + AmountText(row.Amount) + " místo 1.000");
            if (!SameAmount(row.Reserved, reserved))
                Report(storage + " má rezervováno " + AmountText(row.Reserved) + " místo " + AmountText(reserved));
            // Both sides use -1 for a missing crib, so a piece and a place that both lack one
            // agree.
            if (row.PlaceCrib != pieceCrib)
                Report(storage + " leží na místě " + Id(row.PlaceId) + " výdejny " + Id(row.PlaceCrib) +
                       ", ne výdejny kusu " + Id(pieceCrib));
        }
    }

    // Looks up without inserting and returns a copy; a piece no other table names gets empty
    // facts, with no rows, no items and no open loan.
    TPieceFacts FactsOf(int64_t piece) const {
        const auto found = pieces_.find(piece);
        return found == pieces_.end() ? TPieceFacts{} : found->second;
    }

    TdmDatabase& db_ = GetDatabase();
    std::unordered_map<int64_t, int64_t> placeCrib_;
    std::unordered_map<int64_t, int64_t> cartCrib_;
    // Ordered by crib, then article, which also fixes the order in which keys without a card are
    // reported.
    std::map<TStockKey, TStockSums> sums_;
    std::unordered_map<int64_t, TPieceFacts> pieces_;
    // Kept in table order, one entry per cart item, so a piece in two items appears twice.
    std::vector<std::pair<int64_t, int64_t>> itemPieces_;  // (citm_id, pice_id)
    std::vector<std::string> findings_;
};

}  // namespace

// A new check object for each call, so no sums carry over from an earlier one.
std::vector<std::string> CheckStockInvariant() { return TInvariantCheck().Run(); }

}  // namespace tulma
