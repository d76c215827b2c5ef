// Small result tables for the report tests: a table of text columns filled from rows of texts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "store/u_MemTable.h"

namespace tulma::reporttest {

// A table with one String(200) field per name, one record per row (texts assigned in field order).
inline std::unique_ptr<TMemTable> TextTable(const std::vector<std::string>& fields,
                                            const std::vector<std::vector<std::string>>& rows) {
    auto table = std::make_unique<TMemTable>("test");
    for (const auto& field : fields) table->AddField(field, TFieldType::String, 200);
    table->Open();
    for (const auto& row : rows) {
        table->Append();
        for (size_t i = 0; i < row.size(); ++i) table->Fields(static_cast<int>(i)).SetAsString(row[i]);
        table->Post();
    }
    return table;
}

// Rows "n" + number for 1..count with a second column of Czech text.
inline std::vector<std::vector<std::string>> NumberedRows(int count) {
    std::vector<std::vector<std::string>> rows;
    for (int i = 1; i <= count; ++i) rows.push_back({"n" + std::to_string(i), "Žluťoučký kůň " + std::to_string(i)});
    return rows;
}

}  // namespace tulma::reporttest
