/*
 * Judges a cell by its first character alone, so "Yes" is true and " T" false.
 */
#include "model/u_model_RowCodec.h"

namespace tulma {

bool TCell::Boolean() const {
    if (IsNull()) return false;
    const std::string_view text = Table.CellText(Row, Field);
    return !text.empty() && std::string_view("TtYy").find(text.front()) != std::string_view::npos;
}

}  // namespace tulma
