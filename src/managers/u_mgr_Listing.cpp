/*
 * Records a listing as plain lists of joins, columns, formats and a sort, then turns them into a
 * filled table. Join and the column methods check field names against the schema as they are
 * called, so a wrong name fails there and not during a build. Build only reads the lists, so one
 * description can be built repeatedly. It shapes and opens the result, resolves names to
 * positions, walks the records, and formats and sorts last. A join number is a position in the
 * join list, so a join has to be declared before a column or another join refers to it.
 */
#include "managers/u_mgr_Listing.h"

#include "managers/u_mgr_Parent.h"
#include "managers/u_mgr_RowLookup.h"
#include "store/u_TableUtils.h"
#include "store/u_dmDatabase.h"

namespace tulma {

TListing::TListing(TTableId base, std::string resultName) : base_(base), resultName_(std::move(resultName)) {}

const TTableSchema& TListing::SchemaOfJoin(int join) const {
    // at() raises for a join number not yet handed out, which is what stops a join or column from
    // pointing forward in the list.
    return SchemaOf(join == kBase ? base_ : joins_.at(static_cast<size_t>(join)).To);
}

const TFieldDefinition& TListing::Definition(int join, const char* field) const {
    const TTableSchema& schema = SchemaOfJoin(join);
    return schema.Fields[static_cast<size_t>(SchemaFieldIndex(schema, field))];
}

int TListing::Join(TTableId to, const char* via, int from) {
    // Called only for its check. It runs before the push, so from can name just the base or an
    // earlier join, and Build may resolve joins in list order. The first join gets number 0, the
    // second 1.
    Definition(from, via);
    joins_.push_back({to, from, via});
    return static_cast<int>(joins_.size()) - 1;
}

TListing& TListing::Take(int join, std::initializer_list<const char*> fields) {
    for (const char* field : fields) {
        const TFieldDefinition& definition = Definition(join, field);
        TakeAs(join, field, definition.Type, definition.Size);
    }
    return *this;
}

TListing& TListing::TakeAs(int join, const char* field, TFieldType type, int size) {
    Definition(join, field);
    // A non-null source marks the column as copied. The name is copied into a string but the
    // source stays a bare pointer, so the caller's text must outlive the listing; string literals
    // do.
    columns_.push_back({field, type, size, join, field, {}, nullptr, true});
    return *this;
}

TListing& TListing::Compute(std::string name, TFieldType type, int size, std::vector<TInput> inputs, TCompute compute) {
    for (const TInput& input : inputs) Definition(input.Join, input.Field);
    // The null source marks the column as computed. The order of inputs is the index the function
    // uses: the first pair is read with index 0.
    columns_.push_back({std::move(name), type, size, kBase, nullptr, std::move(inputs), std::move(compute), true});
    return *this;
}

TListing& TListing::Recompute(const char* field, std::vector<TInput> inputs, TCompute compute) {
    const TFieldDefinition& definition = Definition(kBase, field);
    for (const TInput& input : inputs) Definition(input.Join, input.Field);
    // Added is false because CopyStructure already brings this field; adding it again would give
    // the result two fields of one name.
    columns_.push_back({field, definition.Type, definition.Size, kBase, nullptr, std::move(inputs), std::move(compute),
                        false});
    return *this;
}

TListing& TListing::Format(std::initializer_list<const char*> fields, std::string format, int width) {
    for (const char* field : fields) formats_.push_back({field, format, width});
    return *this;
}

TListing& TListing::SortBy(std::string fields) {
    sort_ = std::move(fields);
    return *this;
}

std::unique_ptr<TMemTable> TListing::BuildAll() const {
    std::vector<int> all(static_cast<size_t>(GetDatabase().Table(base_).RecordCount()));
    // Record numbers start at 1, so a table of three records yields 1, 2, 3.
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i) + 1;
    return Build(all);
}

std::unique_ptr<TMemTable> TListing::Build(const std::vector<int>& recNos) const {
    TdmDatabase& db = GetDatabase();
    const TMemTable& base = db.Table(base_);
    auto result = std::make_unique<TMemTable>(resultName_);
    result->CopyStructure(base);
    for (const TColumn& column : columns_)
        if (column.Added) AddField(*result, column.Name, column.Type, column.Size);
    result->Open();

    // Joins: each table's finder and the via field's position in the table it starts from.
    const int expected = static_cast<int>(recNos.size());
    std::vector<std::unique_ptr<TRecordFinder>> finders;
    std::vector<int> viaFields;
    auto tableOf = [&](int join) -> const TMemTable& {
        return join == kBase ? base : db.Table(joins_[static_cast<size_t>(join)].To);
    };
    for (const TJoin& join : joins_) {
        const TMemTable& to = db.Table(join.To);
        // Finders, via positions and joins share one index, so entry j of each belongs to join j.
        finders.push_back(std::make_unique<TRecordFinder>(to, SchemaOf(join.To).Fields[0].Name, expected));
        viaFields.push_back(tableOf(join.From).FieldByName(join.Via).Index());
    }
    // Copied columns and computed columns with their fields resolved once.
    struct TCopy {
        int Join;
        int From;
        TField* To;
    };
    struct TComputed {
        const TColumn* Column;
        TField* To;
        TListingInputs Inputs;
        std::vector<int> Joins;
    };
    std::vector<TCopy> copies;
    std::vector<TComputed> computed;
    for (const TColumn& column : columns_) {
        // Field pointers are kept for the whole walk, so they are taken only after the last field
        // has been added and the table opened.
        TField& target = result->FieldByName(column.Name);
        if (column.Source != nullptr) {
            copies.push_back({column.Join, tableOf(column.Join).FieldByName(column.Source).Index(), &target});
            continue;
        }
        TComputed c{&column, &target, {}, {}};
        for (const TInput& input : column.Inputs) {
            c.Inputs.tables_.push_back(&tableOf(input.Join));
            c.Inputs.fields_.push_back(tableOf(input.Join).FieldByName(input.Field).Index());
            // A placeholder, replaced for each row before the function runs. Entry i of the
            // tables, fields, rows and joins describes the same input, so the four must grow
            // together.
            c.Inputs.rows_.push_back(-1);
            c.Joins.push_back(input.Join);
        }
        c.Inputs.base_ = &base;
        computed.push_back(std::move(c));
    }

    std::vector<int> rows(joins_.size() + 1);  // rows[join + 1]: 0-based row of the join, -1 when none
    auto rowOf = [&](int join) { return rows[static_cast<size_t>(join + 1)]; };
    result->Reserve(expected);
    for (int recNo : recNos) {
        rows[0] = recNo - 1;
        // Joins are followed in declaration order because a later one may start from an earlier
        // one. For base record 5, rows[0] is 4; if join 0 finds record 12, rows[1] is 11, and a
        // join starting from join 0 reads its via field in row 11.
        for (size_t j = 0; j < joins_.size(); ++j) {
            const int from = rowOf(joins_[j].From);
            const TMemTable& table = tableOf(joins_[j].From);
            // A null via field or a missing starting row is not looked up. The -1 passes down the
            // chain, so joins hanging on a missing one are missing too.
            const bool named = from >= 0 && !table.CellIsNull(from, viaFields[j]);
            rows[j + 1] = named ? finders[j]->Find(table.CellInteger(from, viaFields[j])) - 1 : -1;
        }
        AppendRow(*result, [&](TMemTable& target) {
            // The base record goes in first, so that recomputed base columns are written after it
            // and keep their computed value. An error in a computation cancels the pending row and
            // ends the build.
            target.AssignPendingFrom(base, recNo - 1);
            for (const TCopy& copy : copies) {
                const int row = rowOf(copy.Join);
                const TMemTable& source = tableOf(copy.Join);
                if (row < 0 || source.CellIsNull(row, copy.From)) continue;
                // The type of the result column picks the reader, not the type of the source, so a
                // TakeAs column declared String is read with CellText.
                switch (copy.To->DataType()) {
                    case TFieldType::Integer:
                    case TFieldType::Smallint: copy.To->SetAsInteger(source.CellInteger(row, copy.From)); break;
                    case TFieldType::Float: copy.To->SetAsFloat(source.CellFloat(row, copy.From)); break;
                    case TFieldType::Date: copy.To->SetAsDateTime(TDateTime(source.CellFloat(row, copy.From))); break;
                    case TFieldType::String: copy.To->SetAsString(source.CellText(row, copy.From)); break;
                }
            }
            for (TComputed& c : computed) {
                if (!c.Column->Compute) continue;
                for (size_t i = 0; i < c.Joins.size(); ++i) c.Inputs.rows_[i] = rowOf(c.Joins[i]);
                c.Inputs.baseRecNo_ = recNo;
                c.Column->Compute(c.Inputs, *c.To);
            }
        });
    }
    if (!result->IsEmpty()) {
        for (const TFormat& format : formats_) SetFieldFormat(*result, format.Field, format.Format, format.Width, true);
        if (!sort_.empty()) result->SortOn(sort_, true);
    }
    result->First();
    return result;
}

}  // namespace tulma
