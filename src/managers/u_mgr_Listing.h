// TListing: a result table described once (its base table, joined tables, columns taken from the schema,
// computed display columns, formats and sort) and built from a list of base records. Every listing of the
// managers is such a description; screens and report data sets bind to the result's field names.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/u_model_RowCodec.h"
#include "store/u_MemTable.h"
#include "store/u_TableSchema.h"

namespace tulma {

// The input cells of a computed column for one listed row. A joined table without a matching row reads as
// null, so a computation sees "not found" exactly as an empty cell.
class TListingInputs {
public:
    bool IsNull(size_t i) const { return rows_[i] < 0 || tables_[i]->CellIsNull(rows_[i], fields_[i]); }
    int64_t Integer(size_t i) const { return IsNull(i) ? 0 : tables_[i]->CellInteger(rows_[i], fields_[i]); }
    double Float(size_t i) const { return IsNull(i) ? 0.0 : tables_[i]->CellFloat(rows_[i], fields_[i]); }
    std::string_view Text(size_t i) const { return IsNull(i) ? std::string_view() : tables_[i]->CellText(rows_[i], fields_[i]); }
    // The base table and record (1-based) of the row.
    const TMemTable& Base() const { return *base_; }
    int BaseRecNo() const { return baseRecNo_; }

private:
    friend class TListing;
    std::vector<const TMemTable*> tables_;
    std::vector<int> fields_;
    std::vector<int> rows_;
    const TMemTable* base_ = nullptr;
    int baseRecNo_ = 0;
};

class TListing {
public:
    // The base table itself, as a join number.
    static constexpr int kBase = -1;
    struct TInput {
        int Join;
        const char* Field;
    };
    // Sets the column's value of the pending row; it may leave it null.
    using TCompute = std::function<void(const TListingInputs&, TField&)>;

    // A listing of base's records carrying all of base's fields first; the result table gets the name.
    explicit TListing(TTableId base, std::string resultName = {});

    // Joins the record of table to whose identity (its first field) field via of the base, or of an earlier
    // join from, names. Answers the join's number. A field the table lacks raises Exception naming it.
    int Join(TTableId to, const char* via, int from = kBase);
    // Columns copied from a join (non-null values only), with the type and size the schema gives them.
    TListing& Take(int join, std::initializer_list<const char*> fields);
    // One copied column with another type or size than its table's, where a listing has always had them.
    TListing& TakeAs(int join, const char* field, TFieldType type, int size = 0);
    // A new column computed from inputs (join, field) for every row; without compute it stays empty.
    TListing& Compute(std::string name, TFieldType type, int size, std::vector<TInput> inputs, TCompute compute);
    // A base column computed after the copy instead of copied.
    TListing& Recompute(const char* field, std::vector<TInput> inputs, TCompute compute);
    // A numeric display format (right-aligned) and width, set on a result that has rows.
    TListing& Format(std::initializer_list<const char*> fields, std::string format, int width);
    // The fields (separated by ";") a result with rows is sorted on, texts in Czech alphabetical order
    // (TMemTable::SortOn ignoring case).
    TListing& SortBy(std::string fields);

    // The result: one row per base record in recNos (1-based, in that order), on its first row.
    std::unique_ptr<TMemTable> Build(const std::vector<int>& recNos) const;
    // Every base record in table order.
    std::unique_ptr<TMemTable> BuildAll() const;

private:
    struct TJoin {
        TTableId To;
        int From;
        const char* Via;
    };
    struct TColumn {
        std::string Name;
        TFieldType Type;
        int Size;
        int Join;             // copied from this join; unused for a computed column
        const char* Source;   // the copied field; nullptr for a computed column
        std::vector<TInput> Inputs;
        TCompute Compute;
        bool Added;           // false: a base column, recomputed
    };
    struct TFormat {
        const char* Field;
        std::string Format;
        int Width;
    };

    const TTableSchema& SchemaOfJoin(int join) const;
    const TFieldDefinition& Definition(int join, const char* field) const;

    TTableId base_;
    std::string resultName_;
    std::vector<TJoin> joins_;
    std::vector<TColumn> columns_;
    std::vector<TFormat> formats_;
    std::string sort_;
};

}  // namespace tulma
