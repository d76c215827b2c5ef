// TDateTime: days since 30 December 1899 with the time of day as the fraction, as every stored date,
// day number in a filter and date difference of the system counts them; calendar conversion and the
// program's date and time texts ("dd.MM.yyyy", "hh:mm", "hh:mm:ss").
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace tulma {

struct TCalendarDate {
    int Year = 1899;
    int Month = 12;
    int Day = 30;
};

struct TTimeOfDay {
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int Millisecond = 0;
};

class TDateTime {
public:
    constexpr TDateTime() = default;
    constexpr explicit TDateTime(double days) : value_(days) {}

    // The date of a valid calendar day (year 1..9999); nullopt for an impossible date such as 31.2.
    static std::optional<TDateTime> TryEncodeDate(int year, int month, int day);
    // As TryEncodeDate, raising Exception "Neplatné datum" for an impossible date.
    static TDateTime EncodeDate(int year, int month, int day);
    static TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                                    int millisecond = 0);
    // The system clock's local date and time. Only the log time stamp and the program clock's re-base read it.
    static TDateTime SystemNow();

    constexpr double Value() const { return value_; }
    constexpr bool IsZero() const { return value_ == 0.0; }

    // The date without the time of day (the whole day count, truncated towards zero as stored dates are).
    TDateTime DatePart() const;
    // The time of day alone, as a fraction of a day.
    TDateTime TimePart() const;
    TCalendarDate Date() const;
    TTimeOfDay Time() const;
    int Year() const { return Date().Year; }
    int Month() const { return Date().Month; }
    int Day() const { return Date().Day; }
    // ISO day of the week: 1 Monday .. 7 Sunday.
    int DayOfWeek() const;

    TDateTime AddDays(double days) const { return TDateTime(value_ + days); }

    // "dd.MM.yyyy".
    std::string ShortDateText() const;
    // Appends ShortDateText() to out without a temporary text (writers of whole tables).
    void AppendShortDateText(std::string& out) const;
    // "hh:mm".
    std::string ShortTimeText() const;
    // "hh:mm:ss".
    std::string LongTimeText() const;
    // "dd.MM.yyyy hh:mm:ss".
    std::string DateTimeText() const;

    // Day, month and year separated by "." in that order, leading zeros optional, surrounding blanks (as
    // Trim cuts them) ignored; nullopt for anything else or an impossible date.
    static std::optional<TDateTime> TryParseShortDate(std::string_view text);
    // A date as a user types it: as TryParseShortDate, except that a year written with one or two digits
    // is the year of that ending among the hundred years from referenceYear - 50 ("1.2.27" in 2026 is
    // 01.02.2027), and a year of three digits (a digit left out) is none.
    static std::optional<TDateTime> TryParseTypedDate(std::string_view text, int referenceYear);

    friend constexpr bool operator==(TDateTime a, TDateTime b) { return a.value_ == b.value_; }
    friend constexpr auto operator<=>(TDateTime a, TDateTime b) { return a.value_ <=> b.value_; }

private:
    double value_ = 0.0;
};

// value in a display pattern of letter runs: d, dd (day), M, MM (month), yy, yyyy (year), h, hh (hour),
// n, nn (minute), s, ss (second); "m" and "mm" stand for minutes when the letter run before them is an
// hour ("hh:mm") and for the month elsewhere. A run of two or more letters shows two digits (four for the year), a single letter the plain
// number; every other character is copied.
std::string FormatDateTime(std::string_view pattern, TDateTime value);

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

}  // namespace tulma
