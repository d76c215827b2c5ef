// Keys that must be unique in a loaded data store: every table's row identity, and the natural keys the
// managers rely on (article and voucher numbers, logins, one stock card per crib and article ...).
#pragma once

#include <string>
#include <vector>

namespace tulma {
class TdmDatabase;
}

namespace tulma::admin {

// One Czech line per key value held by more than one record (naming the record numbers) and per record
// without an identity; keys in table order.
std::vector<std::string> FindDuplicateKeys(TdmDatabase& database);

}  // namespace tulma::admin
