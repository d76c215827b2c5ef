// Reports, options and options dialogs that record what the framework does with them, and a scripted
// modal runner that answers each kind of dialog in code.
#pragma once

#include <QDialog>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/u_Exceptions.h"
#include "widgets/u_ModalRunner.h"
#include "reports/framework/u_VELDReport.h"

namespace tulma::reporttest {

class TOptionsA : public TVELDReportOptions {
public:
    int Preset = 0;
};
class TOptionsB : public TVELDReportOptions {};

// Records the options it was given; "Zobrazit" or "Storno" is the runner's answer.
class TRecordingDialog : public TVELDReportOptionsDialog {
public:
    static inline int Loaded = 0;
    static inline int Stored = 0;
    static inline std::function<void(TVELDReportOptions&)> Edit;

protected:
    void LoadOptions(TVELDReportOptions&) override { ++Loaded; }
    void StoreOptions(TVELDReportOptions& options) override {
        ++Stored;
        if (Edit) Edit(options);
    }
};

class TRecordingReport : public TVELDReport {
public:
    template <class TOptions>
    static std::unique_ptr<TRecordingReport> Make(std::string id, std::string title) {
        auto report = std::make_unique<TRecordingReport>(TReportOptionsClass::Of<TOptions>());
        report->ReportId = std::move(id);
        report->Title = title;
        report->Description = {std::move(title)};
        return report;
    }
    explicit TRecordingReport(TReportOptionsClass optionsClass)
        : TVELDReport(std::move(optionsClass), DialogClassOf<TRecordingDialog>()) {}

    void Execute(TVELDReportOptions& options) override {
        Executed.push_back(&options);
        if (auto* a = dynamic_cast<TOptionsA*>(&options)) Presets.push_back(a->Preset);
        if (During) During();
        if (Fail) throw EVELDException("Sestavu nelze připravit.");
    }

    std::vector<TVELDReportOptions*> Executed;
    std::vector<int> Presets;
    std::function<void()> During;
    bool Fail = false;
};

// Installs runner for the scope and counts the dialogs it was asked to show, by class name.
class TScopedRunner {
public:
    explicit TScopedRunner(std::function<int(QDialog&)> runner) {
        SetModalRunner([this, runner = std::move(runner)](QDialog& dialog) {
            Shown.push_back(dialog.metaObject()->className());
            return runner(dialog);
        });
    }
    ~TScopedRunner() { SetModalRunner({}); }
    int Count(const std::string& className) const {
        int count = 0;
        for (const auto& name : Shown) count += name == className ? 1 : 0;
        return count;
    }
    std::vector<std::string> Shown;
};

}  // namespace tulma::reporttest
