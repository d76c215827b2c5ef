/*
 * Gives the current time from the source directly or as a stored base plus counted seconds; a
 * change of source or mode re-bases, so an old count never carries over.
 */
#include "foundation/u_Clock.h"

#include <utility>

namespace tulma {

TdmCommon::TdmCommon() : source_(&TDateTime::SystemNow) { Rebase(); }

TDateTime TdmCommon::CurrentDateTime() const {
    if (follows_) return source_();
    // A day is 1.0, so 21600 counted seconds add 0.25.
    return TDateTime(base_.Value() + count_ / 86400.0);
}

void TdmCommon::Tick() { ++count_; }

void TdmCommon::Rebase() {
    base_ = source_();
    count_ = 0;
}

void TdmCommon::SetTimeSource(TTimeSource source) {
    source_ = source ? std::move(source) : TTimeSource(&TDateTime::SystemNow);
    Rebase();
}

void TdmCommon::SetFollowsTimeSource(bool follows) {
    follows_ = follows;
    Rebase();
}

TdmCommon& dmCommon() {
    static TdmCommon clock;
    return clock;
}

}  // namespace tulma
