/*
 * Keeps one time stamp per data category, indexed by the enum's value, and answers windows by
 * comparing it with the time each of them passes in.
 */
#include "screens/presenters/common/u_WindowsSyncer.h"

#include "foundation/u_Clock.h"

namespace tulma {

void TTULMAWindowsSyncer::Touch(TSyncCategory category) {
    stamps_[static_cast<size_t>(category)] = dmCommon().CurrentDateTime();
    if (listener_) listener_(category);
}

bool TTULMAWindowsSyncer::HasChanged(TSyncCategory category, TDateTime& lastSeen) const {
    // Must come before lastSeen moves on; a stamp equal to lastSeen counts as seen.
    const bool changed = lastSeen < stamps_[static_cast<size_t>(category)];
    lastSeen = dmCommon().CurrentDateTime();
    return changed;
}

TDateTime TTULMAWindowsSyncer::Stamp(TSyncCategory category) const { return stamps_[static_cast<size_t>(category)]; }

TTULMAWindowsSyncer& GetWindowsSyncer() {
    static TTULMAWindowsSyncer instance;
    return instance;
}

}  // namespace tulma
