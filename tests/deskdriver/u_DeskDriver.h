// A desk that no clerk sits at, for the tests of several desks on one database: it posts random carts,
// receipts and returns through the managers, as the stock card screen does, on a set of articles every desk
// of the same data picks alike, so desks working at once contend for the same stock cards and storage rows.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace tulma::deskdriver {

// What one action ended in.
enum class TDeskOutcome {
    Posted,    // committed; Vouchers tells how many vouchers it wrote
    Nothing,   // nothing to do (no free stock, no open loan): nothing changed
    Conflict,  // another desk changed the same rows first: rolled back, the others' changes applied
    Refused,   // a check of the managers refused it as it would refuse a clerk: the desk's tables did not
               // show what it acted on (the driver only acts on what they show)
    Failure,   // any other failure (a lost connection ...): rolled back
};

struct TDeskResult {
    TDeskOutcome Outcome = TDeskOutcome::Nothing;
    int Vouchers = 0;
    std::string Message;  // the failure's message
};

class TDeskDriver {
public:
    // Works as the account login (its carts are this desk's) on the loaded data store: picks the first
    // articles bulk articles of crib 1 with a storage row (in article order, so every desk of the same
    // data picks the same ones) and the first valid worker. Raises std::runtime_error when the data lack
    // them.
    TDeskDriver(const std::string& login, int articles, uint64_t seed);

    // One random action: a receipt, an issue to consumption, a short- or long-term loan of a cart of one or
    // two items, or the return of one unit of an open loan. The other desks' commits are applied first, as
    // a desk does before every clerk's action.
    TDeskResult Act();
    // A receipt of the kind Act may choose, without catching up first.
    TDeskResult ReceiptNow();
    // Empties this desk's cart, so nothing of it stays reserved once the desk is done: Nothing, or the
    // conflict or failure of the commit that emptied it.
    TDeskResult Finish();

private:
    struct TShared {
        int32_t Article;
        int32_t Place;
    };
    TDeskResult Receipt();
    TDeskResult CartPosting(int type);
    TDeskResult Return();
    // Empties this desk's cart left by an action that failed or found nothing to add (committed on its own).
    void ClearOwnCart();
    // The free amount of the shared article's storage row on its place.
    double FreeAmount(const TShared& shared) const;

    int32_t userId_ = -1;
    int32_t workerId_ = -1;
    std::vector<TShared> shared_;
    std::mt19937_64 random_;
};

}  // namespace tulma::deskdriver
