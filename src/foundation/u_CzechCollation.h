// Czech alphabetical order through ICU's Czech collator: the one source of the sort keys every list, report
// and export orders its texts by, so that all layers agree on where "Šťastný" or "Chalupa" belongs.
#pragma once

#include <string>
#include <string_view>

namespace tulma {

// The Czech sort key of a UTF-8 text. Two keys compared as byte strings (std::string's operators) order
// their texts alphabetically in Czech: Č follows C, "ch" is one letter after H, Ř follows R, Š follows S,
// Ž follows Z, digits come before letters and an empty text before everything. The other accents (á, é,
// ů ...) count only between texts that are otherwise alike. Letter case is ignored: texts differing only
// in case (or in ignorable characters) get equal keys. Malformed UTF-8 counts as U+FFFD. Safe to call from
// any thread.
std::string CzechSortKey(std::string_view text);

// Tells whether a column of texts may be sorted by its bytes instead of by sort keys: it may while every
// text consists of ASCII digits and one separator below '0' (space, '-', '.', '/' ...), the same one in all
// texts, as number columns do. Their Czech order is then their byte order, and keying them is wasted work.
class TCzechByteOrderCheck {
public:
    // Takes the next text of the column; false from the first text that needs sort keys on.
    bool Add(std::string_view text);
    bool Holds() const { return holds_; }

private:
    char separator_ = 0;
    bool holds_ = true;
};

// Negative, zero or positive as a comes before, together with, or after b in Czech alphabetical order
// (CzechSortKey); texts whose keys are equal are ordered by their bytes, so only equal texts give zero.
// For one-off comparisons; a sort keys each text once with CzechSortKey.
int CompareCzech(std::string_view a, std::string_view b);

}  // namespace tulma
