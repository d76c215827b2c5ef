// Fuzz target of the import's CSV reader: any bytes either are refused with the reader's Exception or give a
// table whose every row has one cell per column, with row numbers rising after the header.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "foundation/u_Exceptions.h"
#include "managers/u_ImportFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tulma;
    TImportTable table;
    try {
        table = ParseCsvText(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const Exception&) {
        return 0;
    }
    if (table.Rows.size() != table.RowNumbers.size()) std::abort();
    int last = 1;
    for (size_t r = 0; r < table.Rows.size(); ++r) {
        if (table.Rows[r].size() != table.Columns.size()) std::abort();
        if (table.RowNumbers[r] <= last) std::abort();
        last = table.RowNumbers[r];
    }
    return 0;
}
