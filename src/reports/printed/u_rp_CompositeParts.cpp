/*
 * Assembles several framed reports into one composite that is laid out and previewed as a whole.
 * Each Add method creates a part, keeps it in parts_ and registers its report with composite_, so
 * the order of calls is the order of printing. The caller finishes filling the returned reports
 * before Prepare or Preview is called.
 */
#include "reports/printed/u_rp_CompositeParts.h"

#include "reports/printed/u_PageEngineMetrics.h"
#include "reports/printed/u_PageEnginePreview.h"

namespace tulma {

TBandReport& TCompositeParts::AddHeader(const std::string& reportId, const std::string& title,
                                        const std::vector<TCaptionValue>& titleLines, int boldLine,
                                        const std::vector<TSection>& sections) {
    TStandardFrameTexts texts;
    texts.ReportName = title;
    texts.ReportId = reportId;
    texts.Headings = titleLines;
    texts.WithPageHeader = false;
    texts.WithFooter = false;
    texts.IdentifierInTitle = true;
    parts_.push_back(std::make_unique<TFramedReport>(QPageLayout::Portrait, texts));
    // The vector stores pointers, so this reference and those returned to callers stay valid when
    // more parts are added.
    TFramedReport& part = *parts_.back();
    // The value label is looked up by its name, whose suffix is the zero-based heading line. The
    // range check lets -1 mean that no line is bold.
    if (boldLine >= 0 && boldLine < static_cast<int>(titleLines.size()))
        part.Report().Get<TReportLabel>("lblHeadingValue" + std::to_string(boldLine)).Font.Bold = true;
    auto& detail = part.Report().AddBand(TBandKind::Detail, 0);
    const TPageFont bold(10, true);
    double y = 2;
    int index = 0;
    for (const auto& section : sections) {
        const std::string n = std::to_string(index++);
        auto& name = detail.Add<TReportLabel>("lblSection" + n, QRectF(0, y, part.Width(), LineHeightMm(bold)), section.Name);
        name.Font = bold;
        // With line height h, the first name stands at 2 mm and its lines start at 3 + h, indented
        // by 5 mm. The next section begins 3 mm past the position returned here.
        y = AddCaptionValueLines(detail, section.Lines, 5, y + LineHeightMm(bold) + 1, part.Width() - 5,
                                 "lblSection" + n + "Line") + 3;
    }
    // The height is known only after the last section; without sections the band is 2 mm high.
    detail.Height = y;
    composite_.Add(part.Report());
    return part.Report();
}

TFramedReport& TCompositeParts::AddList(const std::string& pageHeader, const std::vector<TCaptionValue>& headerFields,
                                        const std::string& partName, const std::string& heading) {
    TStandardFrameTexts texts;
    texts.ReportName = pageHeader;
    texts.HeaderFields = headerFields;
    // The separating space is added only when there is a heading, so a bare part name has no
    // trailing space.
    texts.TitleText = heading.empty() ? partName : partName + " " + heading;
    texts.WithLogo = false;
    texts.WithFooter = false;
    parts_.push_back(std::make_unique<TFramedReport>(QPageLayout::Portrait, texts));
    composite_.Add(parts_.back()->Report());
    return *parts_.back();
}

std::unique_ptr<TPageStore> TCompositeParts::Prepare() { return composite_.Prepare(); }

void TCompositeParts::Preview() {
    const auto store = Prepare();
    // The store already holds the finished pages, so the data can be released before the preview
    // opens. Another Prepare on these parts would find no data sets.
    for (auto& part : parts_) part->Report().SetDataSet(nullptr);
    PreviewModal(*store);
}

}  // namespace tulma
