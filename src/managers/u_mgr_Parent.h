// TmgrParent, the base of every manager, and the shape every changing manager operation shares:
// checks first, then the change, then Commit; any failure after the first change rolls back and re-raises.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "foundation/u_ObjectEx.h"
#include "store/u_MemTable.h"

namespace tulma {

// Base of every manager. Managers exist once each (see SingleInstance) and cannot be copied.
class TmgrParent : public TObjectEx {
public:
    TmgrParent(const TmgrParent&) = delete;
    TmgrParent& operator=(const TmgrParent&) = delete;

protected:
    TmgrParent() = default;
};

// The single instance of a manager class, created on the first call and kept until the program ends.
template <class TManager>
TManager& SingleInstance() {
    static TManager instance;
    return instance;
}

// Runs change, then commits the data store. When change or the commit raises, the data store rolls back
// every table changed since the last commit and the error is re-raised; when the rollback itself fails,
// its error replaces the original one (the in-memory state can then no longer be trusted to match the
// files, and that is what the user must learn).
void ChangeAndCommit(const std::function<void()>& change);

// Appends a record, lets assign fill its fields and posts it; when assign or the post raises, the pending
// record is cancelled and the error re-raised.
void AppendRow(TMemTable& table, const std::function<void(TMemTable&)>& assign);
// The same for the current record, opened with Edit.
void EditCurrentRow(TMemTable& table, const std::function<void(TMemTable&)>& assign);

// The highest value of an integer field in the table plus one; 1 for an empty table or one whose values are
// all null or below 1. The current record is not moved.
int32_t NextIntegerValue(const TMemTable& table, std::string_view fieldName);

// Moves the table to the record whose integer field equals value; false (current record kept) when none.
bool LocateInteger(TMemTable& table, std::string_view fieldName, int64_t value);

}  // namespace tulma
