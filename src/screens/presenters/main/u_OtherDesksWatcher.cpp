/*
 * Brings changes made at other desks into this program each time Poll is called. The changed
 * tables are mapped to sync categories, which are touched so that windows notice, and the active
 * window's callback is told. A category is touched a second time once the clock has moved on. Each
 * poll also follows the connection state, and standard exceptions end in the log instead of
 * reaching the caller.
 */
#include "screens/presenters/main/u_OtherDesksWatcher.h"

#include <algorithm>
#include <exception>

#include "foundation/u_Clock.h"
#include "foundation/u_Logger.h"
#include "store/u_dmDatabase.h"

namespace tulma {

namespace {

// Adds what is not there yet, keeping the synchroniser's order.
void Merge(std::vector<TSyncCategory>& into, const std::vector<TSyncCategory>& more) {
    for (TSyncCategory category : more)
        if (std::find(into.begin(), into.end(), category) == into.end()) into.push_back(category);
    // Additions land at the end, so sorting restores the enum's order: Articles merged into
    // {Pieces} gives {Articles, Pieces}.
    std::sort(into.begin(), into.end());
}

}  // namespace

// Maps a table to the category whose windows show its data. A new table needs a case here, or its
// changes touch nothing.
std::vector<TSyncCategory> CategoriesOf(TTableId table) {
    using C = TSyncCategory;
    switch (table) {
        // The catalogue: articles with what their lists show beside them.
        case TTableId::Article:
        case TTableId::Category:
        case TTableId::Model:
        case TTableId::Uom: return {C::Articles};
        // Stock cards: their amounts, minimums, the carts' share of them and the cribs they belong to.
        case TTableId::ArticleRecord:
        case TTableId::ArticleMinimum:
        case TTableId::Cart:
        case TTableId::CartItem:
        case TTableId::Toolcrib: return {C::ArticleRecords};
        case TTableId::Piece: return {C::Pieces};
        case TTableId::Storage:
        case TTableId::StorageMove: return {C::Storage};
        case TTableId::StoragePlace: return {C::StoragePlaces};
        case TTableId::Voucher:
        case TTableId::VoucherNote:
        case TTableId::VoucherSubtype:
        case TTableId::VouchersBatch:
        case TTableId::VouchersRltd: return {C::Vouchers};
        case TTableId::Worker:
        case TTableId::Department: return {C::Workers};
        case TTableId::Permdef:
        case TTableId::UserHist:
        case TTableId::UserPerm: return {};
    }
    return {};
}

std::vector<TSyncCategory> CategoriesOf(const std::vector<TTableId>& tables) {
    std::vector<TSyncCategory> categories;
    // Tables sharing a category yield it once: Article and Uom together give only Articles.
    for (TTableId table : tables) Merge(categories, CategoriesOf(table));
    return categories;
}

TOtherDesksWatcher::TOtherDesksWatcher(TOtherDesksSource source) : source_(std::move(source)) {}

std::vector<TTableId> TOtherDesksWatcher::ApplyChanges() {
    try {
        // A function set in the source replaces the database call, here as in the other calls that
        // go through source_.
        return source_.ApplyChanges ? source_.ApplyChanges() : GetDatabase().ApplyOtherDesksChanges();
    } catch (const std::exception& error) {
        // The store keeps what it could not apply for the next call; the desk goes on showing what it has.
        GetLogger().Warning(std::string("Změny z jiných pracovišť se nepodařilo načíst: ") + error.what());
        return {};
    }
}

std::string TOtherDesksWatcher::ReadConnectionFailure() const {
    return source_.ConnectionFailure ? source_.ConnectionFailure() : GetDatabase().ConnectionFailure();
}

// Stamps all categories before the callback, so an active window that checks several of them in it
// finds every stamp in place.
void TOtherDesksWatcher::Touch(const std::vector<TSyncCategory>& categories) {
    for (TSyncCategory category : categories) {
        if (source_.Touch) source_.Touch(category);
        else GetWindowsSyncer().Touch(category);
    }
    if (OnActiveWindowChanges) OnActiveWindowChanges(categories);
}

void TOtherDesksWatcher::FollowConnection() {
    std::string failure = ReadConnectionFailure();
    // An empty text means the connection is there. Only a change of text goes further, so a
    // lasting failure is logged once and not at every poll.
    if (failure == failure_) return;
    if (failure_.empty()) GetLogger().Warning(failure);
    else if (failure.empty()) GetLogger().Info(ConnectionBack);
    // Stored before the callback runs, so a callback that raises is not called again for the same
    // state. One failure text replacing another reaches it too, without a log line.
    failure_ = std::move(failure);
    if (OnConnectionChanged) OnConnectionChanged(failure_);
}

void TOtherDesksWatcher::Poll() {
    // A callback may lead back into Poll; the inner call then does nothing, and the outer one
    // finishes its work.
    if (polling_) return;
    polling_ = true;
    // Lowers the flag however Poll is left; if it stayed up, no later poll would run.
    struct TDone {
        bool& Flag;
        ~TDone() { Flag = false; }
    } done{polling_};
    try {
        const std::vector<TTableId> tables = ApplyChanges();
        if (!tables.empty() && GetLogger().LogLevel() <= TLogLevel::Debug) {
            std::string names;
            for (TTableId table : tables) names += (names.empty() ? "" : ", ") + std::string(SchemaOf(table).TableName);
            GetLogger().Debug("Načteny změny jiných pracovišť: " + names);
        }
        const std::vector<TSyncCategory> changed = CategoriesOf(tables);
        const TDateTime now = dmCommon().CurrentDateTime();
        std::vector<TSyncCategory> touch = changed;
        // HasChanged sees only a stamp later than the window's last look. A window that looked at
        // clock value 10 misses a stamp of 10, so the first poll after 10 touches the category
        // again.
        if (!touchedAgain_.empty() && touchedAt_ < now) {
            Merge(touch, touchedAgain_);
            touchedAgain_.clear();
        }
        // Follows the repeat above, whose clear would otherwise drop the new categories. If Pieces
        // waits from 10 and Vouchers changes at 11, both are touched now and only Vouchers waits
        // on.
        if (!changed.empty()) {
            Merge(touchedAgain_, changed);
            touchedAt_ = now;
        }
        if (!touch.empty()) Touch(touch);
        // Runs even when nothing changed or the changes could not be read, since ApplyChanges
        // answers a failure with an empty list.
        FollowConnection();
    } catch (const std::exception& error) {
        // A window that failed to show the change reads it at its next activation.
        GetLogger().Warning(std::string("Změny z jiných pracovišť se nepodařilo zobrazit: ") + error.what());
    }
}

}  // namespace tulma
