// TmgrAlerts, what the clerk is warned of: short-term loans still out after their due day, pieces in the
// crib whose expiry or revision date has passed or falls within their days of warning, and stock cards
// whose available amount lies below their minimum.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/u_DateTime.h"
#include "managers/u_mgr_Parent.h"
#include "store/u_MemTable.h"

namespace tulma {

// Whole days from the day of due to the day of now; positive once the due day is over ("due yesterday" is
// 1, "due today" is 0). Times of day are ignored.
int DaysOverdue(TDateTime due, TDateTime now);

// Reads only; every answer is taken at the program clock's now.
class TmgrAlerts : public TmgrParent {
public:
    static TmgrAlerts& Instance() { return SingleInstance<TmgrAlerts>(); }

    // A new result table of the overdue short-term loans: the Voucher columns of each loan whose due date
    // is set and whose due day lies before today, not yet ended (no vouc_end_dt) and whose article exists,
    // with tocr_no, artc_no, artc_nm, uom_abbr, pice_no, pice_asset_no, wrkr_no, wrkr_last_nm,
    // wrkr_first_nm and the display columns _voucherno, _artno, _combined_nm, _pieceno, _workerno,
    // _worker_nm (last name, first name), _pending_am (issued minus returned) and _days_overdue; the most
    // overdue first, equal days by voucher number. toolCribId -1 lists every crib; workerId -1 every worker.
    std::unique_ptr<TMemTable> OverdueLoans(int32_t toolCribId = -1, int32_t workerId = -1);
    // How many loans OverdueLoans lists; a worker's are counted through the worker index of the vouchers.
    int CountOverdueLoans(int32_t toolCribId = -1, int32_t workerId = -1);

    // A new result table of the pieces due for attention: pieces in the crib (state Available) of articles
    // whose sort carries an expiry, which the expiry question would ask about now (at or after their expiry
    // date less their days of warning), with tocr_no, artc_no, artc_nm, artc_sort_desc and the display
    // columns _artno, _combined_nm, _pieceno, _days_to_exp (whole days from today to the expiry day, 0 or
    // less once it has passed) and _exp_state ("Prošlá" or "Blíží se"); the nearest expiry first, equal
    // days by article and piece number.
    std::unique_ptr<TMemTable> ExpiringPieces(int32_t toolCribId = -1);
    int CountExpiringPieces(int32_t toolCribId = -1);

    // A new result table of the stock cards below their minimum (IsBelowMinimum of the available amount;
    // a card without a minimum never): the ArticleMinimum columns with tocr_id, tocr_no, tocr_desc, artr_avail_am,
    // artc_no, artc_nm, artc_price, uom_abbr and the display columns _artno, _combined_nm, _missing_am (up
    // to the minimum), _order_am (AmountToOrder) and _order_value (_order_am times the price); by crib
    // number, then article number. toolCribId -1 lists every crib.
    std::unique_ptr<TMemTable> ShortCards(int32_t toolCribId = -1);
    // How many cards ShortCards lists (for the status bar).
    int CountShortCards(int32_t toolCribId = -1);

    // Whether the overdue loans, the expiring pieces or the short cards of any crib have a row (the login
    // opens the alerts window then); stops at the first list found with one.
    bool HasAlerts();

private:
    friend TmgrAlerts& SingleInstance<TmgrAlerts>();
    TmgrAlerts() = default;
};

}  // namespace tulma
