// How tulma-admin names tables and records in its findings: a Czech name per table and "<name> <identity>"
// per record, so a line says which record of which table is meant.
#pragma once

#include <string>

#include "store/u_TableSchema.h"

namespace tulma::admin {

// "Skladová karta", "Doklad" ...: what one record of the table is.
const std::string& RecordKindName(TTableId id);
// The same in the accusative, lower case, as in "odkazuje na neexistující skladovou kartu".
const std::string& RecordKindAccusative(TTableId id);

// "<kind> <identity>" for the record (1-based record number) of the table; "<kind> (záznam <n>)" when the
// table has no identity or the record's identity is empty.
std::string RecordName(const TMemTable& table, TTableId id, int recNo);

// Whether the table's first field is its row identity (every table but mdVoucherNote).
bool HasIdentity(TTableId id);

}  // namespace tulma::admin
