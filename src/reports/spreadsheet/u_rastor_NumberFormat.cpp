#include "reports/spreadsheet/u_rastor_NumberFormat.h"

#include <algorithm>

namespace tulma {

namespace {

bool IsDigitPlaceholder(char c) { return c == '#' || c == '0'; }

// A run of digit placeholders with grouping commas collapses to the shortest code with the same meaning:
// one grouping comma, up to three minimum digits ("###,###,##0" → "#,##0", "# #00" → "#,#00").
std::string CanonicalGroupedRun(const std::string& run) {
    if (run.find(',') == std::string::npos) return run;
    const auto zeros = std::count(run.begin(), run.end(), '0');
    if (zeros > 3) return run;
    std::string canonical = "#,###";
    for (long i = 0; i < zeros; ++i) canonical[canonical.size() - 1 - static_cast<size_t>(i)] = '0';
    return canonical;
}

std::string TranslateSection(std::string_view section) {
    std::string out;
    std::string run;  // the current run of digit placeholders and grouping commas
    auto flushRun = [&] {
        out += CanonicalGroupedRun(run);
        run.clear();
    };
    for (size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '"') {  // quoted literal, copied as it stands
            flushRun();
            const size_t end = section.find('"', i + 1);
            const size_t stop = end == std::string_view::npos ? section.size() : end + 1;
            out.append(section.substr(i, stop - i));
            i = stop - 1;
        } else if (c == '\\' && i + 1 < section.size()) {
            flushRun();
            out.append(section.substr(i, 2));
            ++i;
        } else if (IsDigitPlaceholder(c)) {
            run += c;
        } else if (c == ' ' && !run.empty() && i + 1 < section.size() && IsDigitPlaceholder(section[i + 1])) {
            run += ',';
        } else {
            flushRun();
            out += c;
        }
    }
    flushRun();
    return out;
}

}  // namespace

std::string XlsxNumberFormat(std::string_view formatTemplate) {
    if (formatTemplate.empty() || formatTemplate.front() == '@') return std::string(formatTemplate);
    std::string out;
    size_t start = 0;
    while (true) {
        // Sections are separated by ";" outside quotes.
        size_t end = start;
        bool quoted = false;
        while (end < formatTemplate.size() && (quoted || formatTemplate[end] != ';')) {
            if (formatTemplate[end] == '"') quoted = !quoted;
            ++end;
        }
        out += TranslateSection(formatTemplate.substr(start, end - start));
        if (end >= formatTemplate.size()) break;
        out += ';';
        start = end + 1;
    }
    return out;
}

}  // namespace tulma
