/*
 * Carries out the changes to a column's stored rows: overwriting, removing, reordering and
 * clearing them. Texts share one arena, addressed by each row's offset and length, so changing or
 * removing a text can leave dead bytes behind, which garbage counts. StoreText, Erase and Truncate
 * add to that count, and CompactIfWasteful copies the live texts together once it grows large.
 */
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
        // A text that fits keeps its offset: 4 bytes over 10 add 6 to garbage, while 15 bytes
        // would go to the arena's end and add 10.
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
    // Counted first, because the next step removes the length.
    if (type == TFieldType::String && lengths[row] != kNullLength) garbage += lengths[row];
    ForEachRowVector([row](auto& values) { values.erase(values.begin() + static_cast<ptrdiff_t>(row)); });
    if (type == TFieldType::String) CompactIfWasteful();
}

void TColumn::Truncate(size_t rows) {
    if (type == TFieldType::String) {
        for (size_t row = rows; row < lengths.size(); ++row)
            if (lengths[row] != kNullLength) garbage += lengths[row];
    }
    ForEachRowVector([rows](auto& values) { values.resize(rows); });
    if (type == TFieldType::String) CompactIfWasteful();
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
    ForEachRowVector([rows](auto& values) { values.reserve(rows); });
}

void TColumn::AppendNulls(size_t rows) {
    TPendingCell null;
    for (size_t i = 0; i < rows; ++i) PushBack(null);
}

void TColumn::Permute(const std::vector<size_t>& order) {
    // For texts only offsets and lengths move, not the arena. Order {2, 0, 1} turns rows A, B, C
    // into C, A, B.
    ForEachRowVector([&order](auto& values) {
        std::remove_cvref_t<decltype(values)> permuted(order.size());
        for (size_t i = 0; i < order.size(); ++i) permuted[i] = values[order[i]];
        values.swap(permuted);
    });
}

void TColumn::CompactIfWasteful() {
    // In an arena of 200000 bytes, garbage of 90000 is left alone and 100000 is compacted.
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
