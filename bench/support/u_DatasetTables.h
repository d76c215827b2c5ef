// The 22 tables of a data directory held in memory while a dataset is built, and written through the data
// store's own table writer, so the files are exactly what the program itself would write.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "foundation/u_DateTime.h"
#include "store/u_MemTable.h"
#include "store/u_TableSchema.h"

namespace tulma::bench {

class TDatasetTables {
public:
    // Every table defined from its schema, open and empty.
    TDatasetTables();

    TMemTable& Table(TTableId id) { return *tables_[static_cast<size_t>(id)]; }

    // Writes all 22 table files into dir (which must exist), each replaced as a whole and flushed to disk.
    // Raises Exception naming the file on failure.
    void WriteAll(const std::filesystem::path& dir);

private:
    std::array<std::unique_ptr<TMemTable>, kTableCount> tables_;
};

// One new record of a table: the constructor appends it, the setters fill named fields (a field left alone
// stays null), Post stores it. A record never posted is cancelled when the writer goes away.
class TRecordWriter {
public:
    explicit TRecordWriter(TMemTable& table);
    ~TRecordWriter();
    TRecordWriter(const TRecordWriter&) = delete;
    TRecordWriter& operator=(const TRecordWriter&) = delete;

    TRecordWriter& Int(std::string_view field, int64_t value);
    TRecordWriter& Float(std::string_view field, double value);
    TRecordWriter& Date(std::string_view field, TDateTime value);
    TRecordWriter& Text(std::string_view field, std::string_view value);
    TRecordWriter& Flag(std::string_view field, bool value);
    void Post();

private:
    TMemTable& table_;
    bool posted_ = false;
};

}  // namespace tulma::bench
