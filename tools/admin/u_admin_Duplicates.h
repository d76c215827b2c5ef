// Keys that must be unique in a loaded data store: every table's row identity, and the natural keys the
// managers rely on (voucher numbers, logins, one stock card per crib and article, one system place per crib).
#pragma once

#include <string>
#include <vector>

namespace tulma {
class TdmDatabase;
}

namespace tulma::admin {

// One Czech line per key value held by more than one record (naming the record numbers), per record
// without an identity (keys in table order), then per tool crib without a place "Neumístěno" or with more
// than one.
std::vector<std::string> FindDuplicateKeys(TdmDatabase& database);

}  // namespace tulma::admin
