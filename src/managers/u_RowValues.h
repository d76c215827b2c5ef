// Rows written by the data directory set-up straight into the data store's tables: each value goes through
// the field's text setter, so it is parsed and sized exactly as when the table file is read.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tulma {

class TMemTable;

// (field name, text) pairs of one row; fields not named stay null.
using TRowValues = std::vector<std::pair<std::string, std::string>>;

// Appends and posts one row with values (cancelled and re-raised when a value does not fit its field).
void AppendValues(TMemTable& table, const TRowValues& values);

// Appends one row per entry of rows.
void AppendAllValues(TMemTable& table, const std::vector<TRowValues>& rows);

}  // namespace tulma
