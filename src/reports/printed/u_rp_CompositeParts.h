// The parts composite reports ("Skladová karta", "Karta pracovníka") chain into one preview: the header
// part with its title and sections of captions and values, and the list parts with their page header and
// a title band naming the part. Parts are portrait and print no page footer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/printed/u_rp_ReportKit.h"

namespace tulma {

// The parts of one composite report, printed in the order added, and the composite over them.
class TCompositeParts {
public:
    explicit TCompositeParts(std::string title) : composite_(std::move(title)) {}

    // The header part: logo, title, the title lines (the value of line boldLine in bold; -1 none), the
    // identifier and the system line, then each section: its name in bold and its caption/value lines.
    struct TSection {
        std::string Name;
        std::vector<TCaptionValue> Lines;
    };
    TBandReport& AddHeader(const std::string& reportId, const std::string& title,
                           const std::vector<TCaptionValue>& titleLines, int boldLine,
                           const std::vector<TSection>& sections);
    // A list part: the page header pageHeader (name and fields), a title band with the part's name and
    // heading, then the column lines and detail lines the caller adds to the answered report.
    TFramedReport& AddList(const std::string& pageHeader, const std::vector<TCaptionValue>& headerFields,
                           const std::string& partName, const std::string& heading = {});

    // Lays every part out into one set of pages / previews them.
    std::unique_ptr<TPageStore> Prepare();
    void Preview();

private:
    TCompositeReport composite_;
    std::vector<std::unique_ptr<TFramedReport>> parts_;
};

}  // namespace tulma
