#include "store/u_MemTableColumns.h"

#include <type_traits>

namespace tulma {

void TColumn::StoreText(size_t row, bool null, std::string_view text) {
    uint32_t old = lengths[row];
    uint32_t oldLength = old == kNullLength ? 0 : old;
    if (null) {
        garbage += oldLength;
        lengths[row] = kNullLength;
        return;
    }
    if (text.size() <= oldLength) {
        std::memmove(arena.data() + offsets[row], text.data(), text.size());
        garbage += oldLength - text.size();
    } else {
        garbage += oldLength;
        offsets[row] = static_cast<uint32_t>(arena.size());
        arena.append(text);
    }
    lengths[row] = static_cast<uint32_t>(text.size());
    CompactIfWasteful();
}

void TColumn::Erase(size_t row) {
    if (IsIntegerType(type)) {
        integers.erase(integers.begin() + static_cast<ptrdiff_t>(row));
        integerNulls.erase(integerNulls.begin() + static_cast<ptrdiff_t>(row));
    } else if (IsRealType(type)) {
        reals.erase(reals.begin() + static_cast<ptrdiff_t>(row));
    } else {
        if (lengths[row] != kNullLength) garbage += lengths[row];
        offsets.erase(offsets.begin() + static_cast<ptrdiff_t>(row));
        lengths.erase(lengths.begin() + static_cast<ptrdiff_t>(row));
        CompactIfWasteful();
    }
}

void TColumn::Truncate(size_t rows) {
    if (IsIntegerType(type)) {
        integers.resize(rows);
        integerNulls.resize(rows);
    } else if (IsRealType(type)) {
        reals.resize(rows);
    } else {
        for (size_t row = rows; row < lengths.size(); ++row)
            if (lengths[row] != kNullLength) garbage += lengths[row];
        offsets.resize(rows);
        lengths.resize(rows);
        CompactIfWasteful();
    }
}

void TColumn::Clear() {
    integers.clear();
    integerNulls.clear();
    reals.clear();
    offsets.clear();
    lengths.clear();
    arena.clear();
    garbage = 0;
}

void TColumn::Reserve(size_t rows) {
    if (IsIntegerType(type)) {
        integers.reserve(rows);
        integerNulls.reserve(rows);
    } else if (IsRealType(type)) {
        reals.reserve(rows);
    } else {
        offsets.reserve(rows);
        lengths.reserve(rows);
    }
}

void TColumn::AppendNulls(size_t rows) {
    TPendingCell null;
    for (size_t i = 0; i < rows; ++i) PushBack(null);
}

void TColumn::Permute(const std::vector<size_t>& order) {
    auto permuted = [&order](const auto& values) {
        std::remove_cvref_t<decltype(values)> out(order.size());
        for (size_t i = 0; i < order.size(); ++i) out[i] = values[order[i]];
        return out;
    };
    if (IsIntegerType(type)) {
        integers = permuted(integers);
        integerNulls = permuted(integerNulls);
    } else if (IsRealType(type)) {
        reals = permuted(reals);
    } else {
        offsets = permuted(offsets);
        lengths = permuted(lengths);
    }
}

void TColumn::CompactIfWasteful() {
    if (garbage < 65536 || garbage * 2 < arena.size()) return;
    std::string fresh;
    fresh.reserve(arena.size() - garbage);
    for (size_t row = 0; row < lengths.size(); ++row) {
        if (lengths[row] == kNullLength) continue;
        uint32_t offset = static_cast<uint32_t>(fresh.size());
        fresh.append(arena, offsets[row], lengths[row]);
        offsets[row] = offset;
    }
    arena.swap(fresh);
    garbage = 0;
}

}  // namespace tulma
