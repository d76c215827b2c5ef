// Small routines on in-memory tables that managers and result-table builders share: field definition,
// copying the values of one record into another table, emptiness and end tests that accept no table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/u_MemTable.h"

namespace tulma {

// Adds one field definition to table and creates its field (size counts characters of a String field).
TField& AddField(TMemTable& table, std::string name, TFieldType type, int size = 0);

// For every field of source's current record that is not null and that target has under the same name,
// assigns the value to target's current record (which must be in Append or Edit) as TField::AssignValue
// does; a value the target field cannot hold raises that field's error.
void CopyFieldValues(const TMemTable& source, TMemTable& target);

// True when there is no table or it has no records.
bool IsDataSetEmpty(const TMemTable* table);
// True when there is no table or it stands at its end.
bool IsAtEnd(const TMemTable* table);

// The field's text as a 64-bit integer; 0 for null or text that does not parse. Never raises.
int64_t FieldAsInt64(const TField& field);

// A display format with right alignment (numeric) or an edit mask (otherwise) and, when width is not 0, a
// display width. A missing field is ignored; never raises.
void SetFieldFormat(TMemTable& table, std::string_view fieldName, std::string format, int width, bool numeric);

}  // namespace tulma
