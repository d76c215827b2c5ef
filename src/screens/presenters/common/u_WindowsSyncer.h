// TTULMAWindowsSyncer: how document windows learn that data they show was changed elsewhere. A change
// stamps its data category with the program clock; a window compares the stamp with the time it last looked.
#pragma once

#include <array>
#include <functional>

#include "foundation/u_DateTime.h"

namespace tulma {

enum class TSyncCategory {
    Articles,
    ArticleRecords,
    Pieces,
    Storage,
    StoragePlaces,
    Vouchers,
    Workers,
};

class TTULMAWindowsSyncer {
public:
    static constexpr int CategoryCount = 7;

    // The category's stamp := CurrentDateTime; then the touch listener (if any) hears of it, so what is
    // shown outside document windows (the status bar) follows a change at once, not at the next activation.
    void Touch(TSyncCategory category);
    // Replaces the one listener Touch calls (an empty function: none).
    void SetTouchListener(std::function<void(TSyncCategory)> listener) { listener_ = std::move(listener); }
    // True when lastSeen is earlier than the category's stamp; lastSeen := CurrentDateTime in every case.
    bool HasChanged(TSyncCategory category, TDateTime& lastSeen) const;
    // The category's stamp (the zero date until the first Touch).
    TDateTime Stamp(TSyncCategory category) const;
    // Every stamp back to the zero date.
    void Reset() { stamps_.fill(TDateTime()); }

private:
    std::array<TDateTime, CategoryCount> stamps_{};
    std::function<void(TSyncCategory)> listener_;
};

// The single instance, created on first use.
TTULMAWindowsSyncer& GetWindowsSyncer();

}  // namespace tulma
