// A stored table's rows in PostgreSQL's COPY text form, both ways: a row of an in-memory table written as
// one line of tab-separated values, and such a line read into a new record.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/u_Exceptions.h"
#include "store/postgresql/u_PgSchema.h"

namespace tulma {

// A row's stored columns in order, each as the text the database takes it in (COPY's text form without its
// escapes); none for null.
using TPgRowValues = std::vector<std::optional<std::string>>;

class TMemTable;
class TPgConnection;

// A COPY line a table refused: "Tabulka T, řádek N, sloupec C: why". A table read in pieces learns a row's
// number in the whole table only where the pieces are joined, hence Renumbered.
class EPgRowRefused : public Exception {
public:
    EPgRowRefused(std::string table, int row, std::string rest);
    // The same refusal with rowsBefore more rows ahead of it.
    EPgRowRefused Renumbered(int rowsBefore) const { return EPgRowRefused(table_, row_ + rowsBefore, rest_); }
    std::shared_ptr<Exception> CloneShared() const override;

private:
    std::string table_;
    int row_;
    std::string rest_;  // ", sloupec C: why"
};

class TPgTableCopy {
public:
    // Binds a table's database form to the fields of table (defined by the same description).
    TPgTableCopy(const TPgTable& form, TMemTable& table);

    // Appends row (0-based) as one COPY line: the stored columns in order, "\N" for null, texts escaped.
    // Raises Exception for a date a database cannot hold (outside the years 1..9999).
    void AppendRow(std::string& out, int row) const;
    // The same row's values one by one, as statement parameters take them.
    TPgRowValues RowValues(int row) const;
    // Appends a record from one COPY line (without its newline) as a table file's load would make it: the
    // load defaults, then every column through the field's own setter, the derived fields from the columns.
    // A line that does not fit raises Exception naming the column; the table is then as before. With row
    // (0-based) given, the line replaces every value of that record instead.
    void ReadRow(std::string_view line, int row = -1) const;

    // Every row into the database's table (COPY FROM STDIN); the caller holds the transaction.
    void CopyIn(TPgConnection& connection) const;
    // Appends every row of the database's table (COPY TO STDOUT) in table order (tulma_row); with a range
    // given, only the rows whose tulma_row lies in [first, last].
    void CopyOut(TPgConnection& connection) const;
    void CopyOut(TPgConnection& connection, int64_t first, int64_t last) const;

private:
    void CopyRowsOut(TPgConnection& connection, const std::string& where) const;

    const TPgTable* form_;
    TMemTable* table_;
    int sortDescription_ = -1;  // the field derived from the sort code, when the table has one
};

}  // namespace tulma
