// Broken references in a loaded data store: a field naming a row of another table that does not exist, a
// required reference left empty, and vouchers whose type or subtype does not fit.
#pragma once

#include <string>
#include <vector>

namespace tulma {
class TdmDatabase;
}

namespace tulma::admin {

// One Czech line per broken reference, reference by reference in table order, each in record order; then
// the vouchers of an unknown type or of another type's subtype. Optional references
// may be empty (null, or -1 as the program writes "no worker"); required ones may not.
std::vector<std::string> FindBrokenReferences(TdmDatabase& database);

}  // namespace tulma::admin
