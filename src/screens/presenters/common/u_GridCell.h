// One cell of a grid over a result table as the screen logic sees it: the table, the record (0-based row)
// and the name the column is bound to (a table field, or a pseudo-field such as "#vouc_end_dt").
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/u_DateTime.h"
#include "store/u_MemTable.h"

namespace tulma {

struct TGridCell {
    const TMemTable& Table;
    int Row;
    std::string_view FieldName;

    // True when the column's name equals name without regard to ASCII letter case.
    bool IsColumn(std::string_view name) const;

    // The posted value of field in this cell's record, read by position without moving the table's
    // current record; none when the table has no such field, the row lies outside it, or the value is null.
    std::optional<int64_t> Integer(std::string_view field) const;
    std::optional<TDateTime> Date(std::string_view field) const;
    // A number field's value (Float, Integer or Smallint); none for a field of another type.
    std::optional<double> Number(std::string_view field) const;
    std::optional<std::string> Text(std::string_view field) const;
};

}  // namespace tulma
