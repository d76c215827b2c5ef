/*
 * Carries a report from its options dialog to its run under the wait window, and keeps a sorted
 * list of reports. Both run paths build a fresh dialog that edits the options in place, and go on
 * only when it is accepted; Run also loads and saves the options around it. The list holds bare
 * pointers, so a report must be removed before it is freed, and ReportId must be set before Add,
 * which sorts by it.
 */
#include "reports/framework/u_VELDReport.h"

#include <QString>
#include <algorithm>

#include "reports/framework/u_frm_ShowReportWait.h"

namespace tulma {

TVELDReport::TVELDReport(TReportOptionsClass optionsClass, TReportDialogClass dialogClass)
    : optionsClass_(std::move(optionsClass)), dialogClass_(std::move(dialogClass)) {}

TVELDReport::~TVELDReport() = default;

void TVELDReport::Run() {
    auto options = optionsClass_.Create();
    options->LoadFromRegistry(ReportOptionsRegistryKey);
    auto dialog = dialogClass_();
    if (!dialog->Execute(*options)) return;
    options->SaveToRegistry(ReportOptionsRegistryKey);
    // The dialog is destroyed first, so it does not stay alive behind the wait window during the
    // run.
    dialog.reset();
    ShowWaitAndExecute(*options);
}

void TVELDReport::RunWithOptions(TVELDReportOptions& options) {
    bool accepted = false;
    {
        auto dialog = dialogClass_();
        accepted = dialog->Execute(options);
    }
    if (accepted) ShowWaitAndExecute(options);
}

void TVELDReport::ShowWaitAndExecute(TVELDReportOptions& options) {
    TfrmShowReportWait wait;
    wait.SetReport(this, &options);
    wait.ShowAndExecute();
}

int TVELDReportManager::Add(TVELDReport* report) {
    if (report == nullptr) return -1;
    reports_.push_back(report);
    // With "A" and "C" listed, adding "B" returns 1; adding a second "A" also returns 1, behind
    // the first.
    std::stable_sort(reports_.begin(), reports_.end(),
                     [](const TVELDReport* a, const TVELDReport* b) { return a->ReportId < b->ReportId; });
    // The position of the entry just added: among equal identifiers the stable sort keeps it last.
    for (int i = Count() - 1; i >= 0; --i)
        if (reports_[static_cast<size_t>(i)] == report) return i;
    return -1;
}

void TVELDReportManager::Remove(const TVELDReport* report) { std::erase(reports_, report); }

void TVELDReportManager::GetTitles(std::vector<std::string>& titles) const {
    for (const auto* report : reports_) titles.push_back(report->Title);
}

TVELDReport* TVELDReportManager::GetReport(int index) const {
    return IsValidIndex(index) ? reports_[static_cast<size_t>(index)] : nullptr;
}

TVELDReport* TVELDReportManager::FindById(const std::string& id) const {
    // The list is scanned in order because its sort is case-sensitive. With "B1" and "b1" both
    // listed, either spelling finds "B1", which sorts first.
    const QString wanted = QString::fromStdString(id).toLower();
    for (auto* report : reports_)
        if (QString::fromStdString(report->ReportId).toLower() == wanted) return report;
    return nullptr;
}

TVELDReportManager& GlobalReportManager() {
    static TVELDReportManager manager;
    return manager;
}

}  // namespace tulma
