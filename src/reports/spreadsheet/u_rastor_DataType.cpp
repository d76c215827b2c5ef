/*
 * Hands out column data types from one registry keyed by kind, width and decimals. Asking again
 * for the same combination returns the same pointer, so equal types from here can be compared by
 * address.
 */
#include "reports/spreadsheet/u_rastor_DataType.h"

#include <map>
#include <memory>
#include <mutex>
#include <tuple>

namespace tulma {

bool TRastor_Kind::IsInteger(int kind) {
    return kind == Smallint || kind == Integer || kind == Word || kind == Currency || kind == BCD || kind == LargeInt;
}

namespace {

// The registry: one instance per (kind, width, decimals), never freed before program end.
const TRastor_DataType* Registered(int kind, int width, int decimals) {
    static std::mutex mutex;
    static std::map<std::tuple<int, int, int>, std::unique_ptr<TRastor_DataType>> types;
    // The lock covers both the lookup and the creation, so two threads asking for a new type
    // cannot both create it.
    std::lock_guard lock(mutex);
    // The first request for a key inserts an empty slot, which the next line fills.
    auto& slot = types[{kind, width, decimals}];
    if (!slot) slot = std::make_unique<TRastor_DataType>(kind, width, decimals);
    return slot.get();
}

}  // namespace

const TRastor_DataType* TRastor_DataType::DateType() { return Registered(TRastor_Kind::Date, 10, 0); }
const TRastor_DataType* TRastor_DataType::PriceType() { return Registered(TRastor_Kind::Float, 13, 2); }
const TRastor_DataType* TRastor_DataType::AmountType() { return Registered(TRastor_Kind::Float, 14, 3); }
const TRastor_DataType* TRastor_DataType::IntegerType() { return Registered(TRastor_Kind::Integer, 11, 0); }
// TextType(20) is stored under (1, 20, 0); each further width adds an entry that stays registered.
const TRastor_DataType* TRastor_DataType::TextType(int width) { return Registered(TRastor_Kind::String, width, 0); }

}  // namespace tulma
