// The reference dataset: a data directory of realistic Czech tool-crib data in two sizes, written through
// the data store's table writer and fully determined by its seed. Benchmarks and demonstrations load it.
#pragma once

#include <cstdint>
#include <filesystem>

#include "foundation/u_DateTime.h"

namespace tulma::bench {

class TDatasetTables;

enum class TDatasetSize { S, M };

// How many records the main tables get. Pieces, storage rows and vouchers are met exactly when they are
// at least what the other counts need (every piece article has a piece; every piece in the crib and every
// bulk article has a storage row; every piece and bulk article has its receipt, every lent piece its
// open loan and every discarded piece its discard voucher); otherwise those needs win.
struct TDatasetCounts {
    int Articles = 0;       // and as many stock cards, all in tool crib 1; at least 4
    int Pieces = 0;         // of the piece-tracked quarter of the articles
    int StorageRows = 0;
    int Workers = 0;        // at least 1
    int Vouchers = 0;
    int StoragePlaces = 0;  // of tool crib 1, its "Neumístěno" included; at least 2
    int StorageMoves = 0;
};

// S: 2 000 articles and cards, 5 000 pieces, 6 000 storage rows, 300 workers, 50 000 vouchers.
// M: 20 000 articles and cards, 50 000 pieces, 60 000 storage rows, 2 000 workers, 200 000 vouchers.
TDatasetCounts DatasetCounts(TDatasetSize size);

// The last day of the dataset's history (14.03.2024); no record is dated later.
TDateTime DatasetHistoryEnd();

// Fills the 22 tables (empty on entry) with the dataset of the counts and seed. The same counts and seed
// always give the same records. Raises Exception for counts below the minimums above.
void BuildDataset(TDatasetTables& tables, const TDatasetCounts& counts, uint64_t seed);

// Builds the dataset and writes its 22 table files into dir, creating dir when missing; files of the same
// names are replaced. Raises Exception when a file cannot be written.
void GenerateDataset(const std::filesystem::path& dir, const TDatasetCounts& counts, uint64_t seed);
void GenerateDataset(const std::filesystem::path& dir, TDatasetSize size, uint64_t seed);

}  // namespace tulma::bench
