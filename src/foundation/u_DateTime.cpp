/*
 * Converts between calendar dates, times of day, text and a day number whose whole part counts
 * days from 30.12.1899 and whose fraction is the time of day. Encoding checks the date and counts
 * its days with DaysFromCivil; reading splits the number and goes back through CivilFromDays. The
 * text output builds on that split, and both parsers share SplitShortDate and end in
 * TryEncodeDate, so an impossible date such as 31.2.2024 gives no value.
 */
#include "foundation/u_DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "foundation/u_Exceptions.h"
#include "foundation/u_TextUtils.h"

namespace tulma {
namespace {

// Days from 1 January of year 1 to 30 December 1899 in the proleptic Gregorian calendar.
constexpr long kDaysToEpoch = 693594;

// The month must be 1 to 12, since it indexes the table; TryEncodeDate checks that first. For
// 30.12.1899 the 1898 full years give 692770 + 474 - 18 + 4 = 693230 days, and 334 + 30 more make
// 693594, which is kDaysToEpoch.
long DaysFromCivil(int year, int month, int day) {
    // Whole days since 1.1.0001 (day 1 = 1.1.0001).
    long y = year - 1;
    long days = y * 365 + y / 4 - y / 100 + y / 400;
    static const int kCumulative[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    days += kCumulative[month - 1] + day;
    // The cumulative table is that of a common year, so the leap day is added from March on.
    if (month > 2 && IsLeapYear(year)) ++days;
    return days;
}

TCalendarDate CivilFromDays(long days) {
    // Inverse of DaysFromCivil by Howard Hinnant's civil_from_days, which counts from 1 January 1970.
    static const long kDaysTo1970 = DaysFromCivil(1970, 1, 1);
    // Moves day zero to 1 March of year 0. With years starting in March the leap day falls at the
    // end, and month lengths follow one formula. 1.1.1970 gives 719468: era 4, year 369 of the
    // era, day 306 of that year, month index 10, which is January.
    long z = days - kDaysTo1970 + 719468;
    // Division truncates toward zero, so a negative z is shifted first to get the era below it.
    long era = (z >= 0 ? z : z - 146096) / 146097;
    long doe = z - era * 146097;
    long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long y = yoe + era * 400;
    long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long mp = (5 * doy + 2) / 153;
    long d = doy - (153 * mp + 2) / 5 + 1;
    long m = mp < 10 ? mp + 3 : mp - 9;
    // January and February still belong to the March-based year before, hence the added one: 1969
    // becomes 1970 in the example above.
    return {static_cast<int>(y + (m <= 2 ? 1 : 0)), static_cast<int>(m), static_cast<int>(d)};
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && IsLeapYear(year)) return 29;
    return kDays[month - 1];
}

std::optional<TDateTime> TDateTime::TryEncodeDate(int year, int month, int day) {
    // The month is tested before DaysInMonth is called, because that function indexes its table
    // with it.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    return TDateTime(static_cast<double>(DaysFromCivil(year, month, day) - kDaysToEpoch));
}

TDateTime TDateTime::EncodeDate(int year, int month, int day) {
    auto date = TryEncodeDate(year, month, day);
    if (!date) throw Exception("Neplatné datum");
    return *date;
}

TDateTime TDateTime::EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                                    int millisecond) {
    // Only the date is checked here; the time parts are used as given, so the caller keeps them in
    // range. 18:00 is 0.75: day 2 becomes 2.75 and day -1 becomes -1.75.
    TDateTime date = EncodeDate(year, month, day);
    double time = (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + millisecond) / 86400000.0;
    // Before the epoch the time of day counts away from zero, as the day number's sign says.
    return TDateTime(date.value_ >= 0 ? date.value_ + time : date.value_ - time);
}

TDateTime TDateTime::SystemNow() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // Milliseconds come from the time since 1970, as the broken-down local time stops at whole
    // seconds.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          local.tm_sec, static_cast<int>(ms));
}

TDateTime TDateTime::DatePart() const { return TDateTime(std::trunc(value_)); }

// Truncation matches the encoding before the epoch: -1.75 splits into day -1 and time 0.75, where
// rounding down would give day -2.
TDateTime TDateTime::TimePart() const { return TDateTime(std::fabs(value_ - std::trunc(value_))); }

TCalendarDate TDateTime::Date() const {
    return CivilFromDays(static_cast<long>(std::trunc(value_)) + kDaysToEpoch);
}

TTimeOfDay TDateTime::Time() const {
    // Round to the millisecond first, so 10:00:00 stored as 0.41666666 reads 10:00:00, not 09:59:59.
    long long ms = std::llround(TimePart().value_ * 86400000.0);
    // A time less than half a millisecond before midnight rounds up to a full day. It is held at
    // 23:59:59.999, because Date() would not move on with it.
    if (ms >= 86400000LL) ms = 86399999LL;
    TTimeOfDay t;
    t.Hour = static_cast<int>(ms / 3600000);
    t.Minute = static_cast<int>(ms / 60000 % 60);
    t.Second = static_cast<int>(ms / 1000 % 60);
    t.Millisecond = static_cast<int>(ms % 1000);
    return t;
}

int TDateTime::DayOfWeek() const {
    // 30.12.1899 was a Saturday (ISO 6).
    long day = static_cast<long>(std::trunc(value_));
    // The added 7 keeps the remainder from going negative before the epoch. Day 0 gives 12 % 7 + 1
    // = 6, and day -1 gives 11 % 7 + 1 = 5, a Friday.
    long iso = ((day % 7) + 7 + 5) % 7 + 1;
    return static_cast<int>(iso);
}

std::string TDateTime::ShortDateText() const {
    std::string text;
    AppendShortDateText(text);
    return text;
}

void TDateTime::AppendShortDateText(std::string& out) const {
    TCalendarDate d = Date();
    // The ten-character form below has room for four year digits and no sign, so other years take
    // the slower route.
    if (d.Year < 1 || d.Year > 9999) {
        char buffer[32];
        int length = std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", d.Day, d.Month, d.Year);
        out.append(buffer, static_cast<size_t>(std::max(length, 0)));
        return;
    }
    char text[10];
    auto twoDigits = [&text](size_t at, int value) {
        text[at] = static_cast<char>('0' + value / 10 % 10);
        text[at + 1] = static_cast<char>('0' + value % 10);
    };
    twoDigits(0, d.Day);
    text[2] = '.';
    twoDigits(3, d.Month);
    text[5] = '.';
    twoDigits(6, d.Year / 100);
    twoDigits(8, d.Year % 100);
    out.append(text, sizeof text);
}

std::string TDateTime::ShortTimeText() const {
    TTimeOfDay t = Time();
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", t.Hour, t.Minute);
    return buffer;
}

std::string TDateTime::LongTimeText() const {
    TTimeOfDay t = Time();
    char buffer[12];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", t.Hour, t.Minute, t.Second);
    return buffer;
}

std::string TDateTime::DateTimeText() const { return ShortDateText() + " " + LongTimeText(); }

namespace {

// Day, month and year of a "d.M.y" text and the number of digits the year was written with; false for
// anything else.
bool SplitShortDate(std::string_view text, int (&parts)[3], int& yearDigits) {
    // The parts must be zero on entry, because digits accumulate in them. The limit of four digits
    // per part rules out overflow, and a dot needs a digit before it, so "1..2024" and an empty
    // text both fail.
    text = TrimView(text);
    int index = 0;
    int digits = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            if (++digits > 4) return false;
            parts[index] = parts[index] * 10 + (c - '0');
        } else if (c == '.' && digits > 0 && index < 2) {
            ++index;
            digits = 0;
        } else {
            return false;
        }
    }
    yearDigits = digits;
    return index == 2 && digits > 0;
}

}  // namespace

std::optional<TDateTime> TDateTime::TryParseShortDate(std::string_view text) {
    int parts[3] = {0, 0, 0};
    int yearDigits = 0;
    if (!SplitShortDate(text, parts, yearDigits)) return std::nullopt;
    // The year is taken as written: "14.3.24" means the year 24.
    return TryEncodeDate(parts[2], parts[1], parts[0]);
}

std::optional<TDateTime> TDateTime::TryParseTypedDate(std::string_view text, int referenceYear) {
    int parts[3] = {0, 0, 0};
    int yearDigits = 0;
    if (!SplitShortDate(text, parts, yearDigits) || yearDigits == 3) return std::nullopt;
    int year = parts[2];
    if (yearDigits <= 2) {
        // The hundred years from fifty before the reference year.
        const int first = referenceYear - 50;
        // The inner expression is the remainder brought into 0 to 99, so the century base ends in
        // 00. For reference year 2024 the window starts at 1974 and the base is 1900: 80 gives
        // 1980, while 24 gives 1924, which lies below the window and becomes 2024.
        year += first - ((first % 100) + 100) % 100;
        if (year < first) year += 100;
    }
    return TryEncodeDate(year, parts[1], parts[0]);
}

// Works through runs of one repeated character. A single letter gives the plain number, two or
// more give two digits, and characters that are not field letters are copied as they stand.
std::string FormatDateTime(std::string_view pattern, TDateTime value) {
    const TCalendarDate date = value.Date();
    const TTimeOfDay time = value.Time();
    std::string out;
    auto number = [&out](int v, size_t run) {
        if (run >= 2) {
            out += static_cast<char>('0' + (v / 10) % 10);
            out += static_cast<char>('0' + v % 10);
        } else {
            out += std::to_string(v);
        }
    };
    // Decides what "m" means: in "dd.mm.yyyy hh:mm" the first run is the month and the second the
    // minutes. Any field letter other than "h" clears it, the "m" itself included.
    bool afterHour = false;
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        switch (c) {
            case 'd': number(date.Day, run); break;
            case 'M': number(date.Month, run); break;
            case 'm': number(afterHour ? time.Minute : date.Month, run); break;
            case 'y':
                if (run >= 4) out += std::to_string(date.Year);
                else number(date.Year % 100, 2);
                break;
            case 'h': number(time.Hour, run); break;
            case 'n': number(time.Minute, run); break;
            case 's': number(time.Second, run); break;
            default: out.append(run, c); break;
        }
        // Separators between an hour and its minutes (":", ".") keep the minutes reading of "m".
        if (std::string_view("dMmyhns").find(c) != std::string_view::npos) afterHour = c == 'h';
        i += run;
    }
    return out;
}

}  // namespace tulma
