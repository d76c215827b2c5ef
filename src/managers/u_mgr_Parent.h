// TmgrParent, the base of every manager, and the shape every changing manager operation shares:
// checks first, then the change, then Commit; any failure after the first change rolls back and re-raises.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "foundation/u_Expression.h"
#include "foundation/u_FilterBase.h"
#include "foundation/u_ObjectEx.h"
#include "model/u_model_RowCodec.h"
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

// The optional expressions a filter holds, by position; a copy copies each deeply.
template <size_t N>
class TCriteria {
public:
    const TExpression* Get(size_t i) const { return items_[i].get(); }
    void Set(size_t i, std::unique_ptr<TExpression> e) { items_[i] = std::move(e); }
    void CopyFrom(const TCriteria& source) {
        for (size_t i = 0; i < N; ++i) items_[i] = CopyExpression(source.items_[i]);
    }

private:
    std::array<std::unique_ptr<TExpression>, N> items_;
};

// Clone of a filter whose copy carries only the base flags.
template <class T>
std::unique_ptr<TObjectEx> CloneBaseFlags(const T& source) {
    auto copy = std::make_unique<T>();
    copy->TFiltr_Base::Assign(source);
    return copy;
}

// The highest value of an integer field in the table plus one; 1 for an empty table or one whose values are
// all null or below 1. The current record is not moved.
int32_t NextIntegerValue(const TMemTable& table, std::string_view fieldName);

// The data store's table.
TMemTable& StoredTable(TTableId table);
// The record number of the row whose identity (first field) is id in the data store's table, or 0. Nothing
// moves.
int StoredRecordOf(TTableId table, int64_t id);

// A new entity read (with its related entities as objects holding only their Id) from record recNo of the
// codec's stored table; none for record 0.
template <class E>
std::unique_ptr<E> ReadStored(const TRowCodec<E>& codec, int recNo) {
    if (recNo < 1) return nullptr;
    auto entity = std::make_unique<E>();
    codec.Read(StoredTable(codec.Table()), recNo, *entity);
    return entity;
}

// A new entity read from the current record of a table holding the codec's fields (the stored table or a
// listing built on it); none for an empty table.
template <class E>
std::unique_ptr<E> ReadCurrent(const TRowCodec<E>& codec, const TMemTable& table) {
    if (table.IsEmpty()) return nullptr;
    auto entity = std::make_unique<E>();
    codec.Read(table, table.RecNo(), *entity);
    return entity;
}

// Appends entity as a new row of the codec's stored table (AppendRow) and answers its record number.
template <class E>
int AppendStored(const TRowCodec<E>& codec, const E& entity) {
    TMemTable& table = StoredTable(codec.Table());
    AppendRow(table, [&](TMemTable& t) { codec.Write(entity, t); });
    return table.RecNo();
}

// Writes the fields in which now differs from stored to the stored row of the identity stored.Id
// (EditCurrentRow); false, nothing changed, when there is no such row.
template <class E>
bool UpdateStored(const TRowCodec<E>& codec, const E& now, const E& stored) {
    TMemTable& table = StoredTable(codec.Table());
    const int recNo = StoredRecordOf(codec.Table(), stored.Id);
    if (recNo == 0) return false;
    table.SetRecNo(recNo);
    EditCurrentRow(table, [&](TMemTable& t) { codec.WriteChanged(now, stored, t); });
    return true;
}

// Deletes the stored row of the identity id; false when there is none.
bool DeleteStored(TTableId table, int64_t id);

}  // namespace tulma
