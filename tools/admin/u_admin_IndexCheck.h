// Whether the data store's four record-number indexes say what their tables say: each is rebuilt from its
// table into a fresh index and compared entry by entry with the store's.
#pragma once

#include <string>
#include <vector>

namespace tulma {
class TdmDatabase;
}

namespace tulma::admin {

// One Czech line per entry the store's index lacks or holds beyond the fresh one (entries with equal keys
// compared regardless of their order), and per index that is not sorted by key; at most kMaxIndexLines
// lines per index, then one line with the number of further differences.
std::vector<std::string> FindIndexDisagreements(TdmDatabase& database);

constexpr int kMaxIndexLines = 10;

}  // namespace tulma::admin
