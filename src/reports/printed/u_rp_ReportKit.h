// What every printed report's Execute shares: the report layout with the common page frame and the texts
// of "now", the pictures of the loan columns, and the last step that counts the pages and hands the pages
// to the preview. A report unit adds only its own headings, columns, data and band events.
#pragma once

#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "reports/framework/u_VELDReport.h"
#include "reports/printed/u_BandReport.h"
#include "reports/printed/u_PageEngineColumns.h"
#include "reports/printed/u_PageEngineFrame.h"

namespace tulma {

// Picture identifiers of the loan columns, drawn by LoanPictures.
inline constexpr const char* kPictureReturned = "LOANSTATE_RETURNED";
inline constexpr const char* kPictureOverdue = "LOANSTATE_OVERDUE";
// The pictures of the loan columns: a green tick for a returned loan, a red exclamation mark for an overdue
// one; a null image for any other identifier.
QImage LoanPicture(const std::string& pictureId);

// "Zpracováno:" text and "Dne:" text of the program clock's now (empty for a clock of 0).
std::string ProcessedAtText();
std::string TodayText();

// A report with the common page frame: a new layout of orientation whose frame carries texts, the
// identifier, the time of processing and the loan pictures.
class TFramedReport {
public:
    TFramedReport(QPageLayout::Orientation orientation, TStandardFrameTexts texts);
    TFramedReport(const TFramedReport&) = delete;
    TFramedReport& operator=(const TFramedReport&) = delete;

    TBandReport& Report() { return *report_; }
    const TStandardFrame& Frame() const { return frame_; }
    double Width() const { return report_->PrintableWidthMm(); }

    // Lays the report out, with " / N" after the page numbers when pageTotal, and answers the pages.
    std::unique_ptr<TPageStore> Prepare(bool pageTotal);
    // Prepare, then (the data set freed) the registered preview, returning after it closes.
    void Preview(bool pageTotal);

private:
    std::unique_ptr<TBandReport> report_;
    TStandardFrame frame_;
};

// A printed report registered under its identifier and title (its one description line).
class TPrintedReport : public TVELDReport {
public:
    TPrintedReport(std::string reportId, std::string title, TReportOptionsClass optionsClass,
                   TReportDialogClass dialogClass);

protected:
    // Frame texts naming this report (name and identifier), the rest empty.
    TStandardFrameTexts FrameTexts() const;
};

}  // namespace tulma
