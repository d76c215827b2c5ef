// CSV output as RFC 4180 describes it: fields separated by commas, records ended by CR LF, a field quoted
// when it holds a comma, a double quote or a line break, with its double quotes doubled.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tulma::admin {

// The field as it appears in a record: unchanged, or quoted when it needs to be.
std::string CsvField(std::string_view text);

// Writes one record of the given fields, ended by CR LF.
void WriteCsvRecord(std::ostream& out, const std::vector<std::string>& fields);

}  // namespace tulma::admin
