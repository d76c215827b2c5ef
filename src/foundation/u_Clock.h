// The program clock (dmCommon): the "now" every voucher, move, backup and report records. It is a base time
// plus a count of seconds, advanced by the desktop program's one-second timer and re-based from a
// replaceable time source every ten minutes.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/u_DateTime.h"

namespace tulma {

// Two modes. Following (the initial mode, for programs without timers such as the command-line tool and
// for tests): CurrentDateTime reads the time source at every call. Ticking (the desktop program switches
// to it when it starts its timers): CurrentDateTime is the base plus the counted seconds, Tick adds one
// second, Rebase takes the base from the time source again and zeroes the count.
class TdmCommon {
public:
    using TTimeSource = std::function<TDateTime()>;

    // A clock following the system clock.
    TdmCommon();

    // Following: the time source's now. Ticking: the base plus the count of seconds.
    TDateTime CurrentDateTime() const;
    // Adds one second to the count (the one-second timer).
    void Tick();
    // Base := the time source's now, count := 0 (the ten-minute timer).
    void Rebase();

    // Replaces the time source (an empty function restores the system clock) and re-bases.
    void SetTimeSource(TTimeSource source);
    // Switches between following (true) and ticking (false); switching re-bases.
    void SetFollowsTimeSource(bool follows);
    bool FollowsTimeSource() const { return follows_; }

    int32_t SecondsCount() const { return count_; }
    TDateTime Base() const { return base_; }

private:
    friend class TClockSourceScope;

    TTimeSource source_;
    TDateTime base_;
    int32_t count_ = 0;
    bool follows_ = true;
};

// For its lifetime the program clock reads source at every call, also in a program whose clock ticks; at
// its end the clock takes back the time source and mode it had, re-based. For a run that moves "now" itself
// (a history built day by day): a ticking clock would otherwise keep the base it took when the run began.
class TClockSourceScope {
public:
    TClockSourceScope(TdmCommon& clock, TdmCommon::TTimeSource source);
    ~TClockSourceScope();
    TClockSourceScope(const TClockSourceScope&) = delete;
    TClockSourceScope& operator=(const TClockSourceScope&) = delete;

private:
    TdmCommon& clock_;
    TdmCommon::TTimeSource previousSource_;
    bool previousFollows_;
};

// The single program clock, created on first use.
TdmCommon& dmCommon();

}  // namespace tulma
