/*
 * Tells the time either straight from a replaceable source or as a base reading plus counted
 * ticks, which Rebase starts afresh.
 */
#include "foundation/u_Clock.h"

#include <utility>

namespace tulma {

TdmCommon::TdmCommon() : source_(&TDateTime::SystemNow) { Rebase(); }

TDateTime TdmCommon::CurrentDateTime() const {
    if (follows_) return source_();
    // Each tick adds one second as a fraction of a day: 21600 ticks add 0.25.
    return TDateTime(base_.Value() + count_ / 86400.0);
}

void TdmCommon::Tick() { ++count_; }

void TdmCommon::Rebase() {
    base_ = source_();
    count_ = 0;
}

void TdmCommon::SetTimeSource(TTimeSource source) {
    // An empty source means the system clock, so source_ stays callable.
    source_ = source ? std::move(source) : TTimeSource(&TDateTime::SystemNow);
    Rebase();
}

void TdmCommon::SetFollowsTimeSource(bool follows) {
    follows_ = follows;
    Rebase();
}

TClockSourceScope::TClockSourceScope(TdmCommon& clock, TdmCommon::TTimeSource source)
    : clock_(clock), previousSource_(clock.source_), previousFollows_(clock.follows_) {
    clock_.SetTimeSource(std::move(source));
    clock_.SetFollowsTimeSource(true);
}

TClockSourceScope::~TClockSourceScope() {
    // Restored before the next call, whose Rebase must read the previous source.
    clock_.source_ = std::move(previousSource_);
    clock_.SetFollowsTimeSource(previousFollows_);
}

TdmCommon& dmCommon() {
    static TdmCommon clock;
    return clock;
}

}  // namespace tulma
