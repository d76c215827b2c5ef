// Whether the lookups find what the tables hold: article numbers written as the number lookups search for
// them, and the data store's four record-number indexes rebuilt and compared entry by entry with the store's.
#pragma once

#include <string>
#include <vector>

namespace tulma {
class TdmDatabase;
}

namespace tulma::admin {

// One Czech line per article whose artc_no is empty or not the canonical decimal text of a 64-bit number
// (an optional "-", digits, no leading zeros: "0100001" is never found by the number 100001), then per
// article number held by more than one article, compared by value ("0100001" repeats "100001").
std::vector<std::string> FindUnsearchableArticleNumbers(TdmDatabase& database);

// One Czech line per entry the store's index lacks or holds beyond the fresh one (entries with equal keys
// compared regardless of their order), and per index that is not sorted by key; at most kMaxIndexLines
// lines per index, then one line with the number of further differences. A fresh load builds the indexes
// from the tables, so this finds something only in a process whose indexes were changed since.
std::vector<std::string> FindIndexDisagreements(TdmDatabase& database);

constexpr int kMaxIndexLines = 10;

}  // namespace tulma::admin
