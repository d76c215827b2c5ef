// TListPresenter: the state every list window keeps for one grid: the result table a manager's listing
// returned (owned), and the current object built from its current row after every cursor move.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "managers/u_mgr_Parent.h"
#include "managers/u_mgr_RowLookup.h"
#include "store/u_MemTable.h"

namespace tulma {

template <class TObject>
class TListPresenter {
public:
    using TListing = std::function<std::unique_ptr<TMemTable>()>;
    using TReadRow = std::function<std::unique_ptr<TObject>(const TMemTable&)>;

    // idField: the identity column the selection is kept by; listing: the manager's List with the window's
    // filter and order; readRow: the manager's ReadRow.
    TListPresenter(std::string idField, TListing listing, TReadRow readRow)
        : idField_(std::move(idField)), listing_(std::move(listing)), readRow_(std::move(readRow)) {}

    // Called with the new table (or nullptr) before the old one is freed, so a grid can rebind first.
    std::function<void(TMemTable*)> OnTableReplaced;
    // Called after every rebuild of the current object (the view clears and fills its detail panel).
    std::function<void()> OnCurrentChanged;

    // Lists anew and moves to the row whose identity equals selectId (-1 or no such row: the first row),
    // then rebuilds the current object once. When the listing raises, the table shown stays and the error
    // reaches the caller.
    void Reload(int32_t selectId) {
        std::unique_ptr<TMemTable> table = listing_();
        if (table && !table->IsEmpty()) {
            table->First();
            if (selectId != -1) MoveToRecord(*table, FindRecord(*table, idField_, selectId));
        }
        if (OnTableReplaced) OnTableReplaced(table.get());
        table_ = std::move(table);
        AfterScroll();
    }
    // Reload keeping the current object's row (or the first row when there is none).
    void ReloadKeepingSelection() { Reload(CurrentId()); }

    // After a cursor move: the current object is rebuilt from the current row (none for no or an empty
    // table), then OnCurrentChanged.
    void AfterScroll() {
        current_.reset();
        if (table_ && !table_->IsEmpty() && !table_->Eof()) current_ = readRow_(*table_);
        if (OnCurrentChanged) OnCurrentChanged();
    }

    // Frees the table and the current object (the view unbinds its grid through OnTableReplaced).
    void Clear() {
        if (OnTableReplaced) OnTableReplaced(nullptr);
        table_.reset();
        current_.reset();
    }

    TMemTable* Table() const { return table_.get(); }
    bool IsEmpty() const { return !table_ || table_->IsEmpty(); }
    const TObject* Current() const { return current_.get(); }
    TObject* Current() { return current_.get(); }
    // The Id of the current object, or -1 when there is none.
    int32_t CurrentId() const { return current_ ? current_->Id : -1; }

private:
    std::string idField_;
    TListing listing_;
    TReadRow readRow_;
    std::unique_ptr<TMemTable> table_;
    std::unique_ptr<TObject> current_;
};

}  // namespace tulma
