// The report object every printed report and spreadsheet export is, and the report registry: reports
// listed by identifier, the global registry every report joins at start-up, and short-lived local lists.
#pragma once

#include <string>
#include <vector>

#include "reports/framework/u_VELDReportOptions.h"
#include "reports/framework/u_VELDReportOptionsDialog.h"

namespace tulma {

class TVELDReport : public TObjectEx {
public:
    // Keeps both classes; identifier, title and the description line are set by the registering code.
    TVELDReport(TReportOptionsClass optionsClass, TReportDialogClass dialogClass);
    ~TVELDReport() override;

    std::string ReportId;
    std::string Title;
    std::vector<std::string> Description;
    const TReportOptionsClass& OptionsClass() const { return optionsClass_; }
    const TReportDialogClass& DialogClass() const { return dialogClass_; }

    // Builds the report's data and previews or renders it.
    virtual void Execute(TVELDReportOptions& options) = 0;
    // Runs with the options remembered for the current user: loads them, shows the options dialog and, on
    // OK, remembers them again and runs the report.
    virtual void Run();
    // Shows the options dialog for options (owned by the caller) and, on OK, runs the report with them;
    // the dialog is freed in every case.
    virtual void RunWithOptions(TVELDReportOptions& options);
    // Runs Execute with options under the wait window; an error of Execute reaches the caller after the
    // wait window has closed.
    void ShowWaitAndExecute(TVELDReportOptions& options);

private:
    TReportOptionsClass optionsClass_;
    TReportDialogClass dialogClass_;
};

// An ordered list of reports, not owned, kept sorted by identifier.
class TVELDReportManager {
public:
    TVELDReportManager() = default;
    virtual ~TVELDReportManager() = default;
    TVELDReportManager(const TVELDReportManager&) = delete;
    TVELDReportManager& operator=(const TVELDReportManager&) = delete;

    // Appends report and re-sorts the list by ReportId (ordinal, case-sensitive); returns the report's
    // new position, or -1 for a null report (which is not added).
    virtual int Add(TVELDReport* report);
    // Removes every entry of report (for a report module freeing its report); others keep their order.
    void Remove(const TVELDReport* report);

    int Count() const { return static_cast<int>(reports_.size()); }
    // Appends every report's Title to titles in list order.
    void GetTitles(std::vector<std::string>& titles) const;
    // The report at index, or nullptr when the index is out of range.
    TVELDReport* GetReport(int index) const;
    // The first report whose identifier equals id without regard to letter case, or nullptr.
    TVELDReport* FindById(const std::string& id) const;
    bool IsValidIndex(int index) const { return index >= 0 && index < Count(); }

private:
    std::vector<TVELDReport*> reports_;
};

// The one registry of all reports, created on first use and alive until the program ends.
TVELDReportManager& GlobalReportManager();

}  // namespace tulma
