// Runs printed reports of the global registry on the small report data set and keeps the pages each hands
// to the preview, so tests read what a report printed from its page store.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/u_Clock.h"
#include "report_data/u_ReportDataFixture.h"
#include "reports/framework/u_VELDReport.h"
#include "reports/printed/u_PageEnginePreview.h"
#include "reports/printed/u_rp_Registration.h"

namespace tulma::reporttest {

// Keeps a copy of every page store shown.
class TCapturedPreview : public TPreviewInterface {
public:
    explicit TCapturedPreview(std::vector<std::unique_ptr<TPageStore>>& stores) : stores_(stores) {}
    void Show(std::unique_ptr<TPageStore> store) override { stores_.push_back(std::move(store)); }
    void ShowModal(const TPageStore& store) override { stores_.push_back(std::make_unique<TPageStore>(store)); }

private:
    std::vector<std::unique_ptr<TPageStore>>& stores_;
};

class TPrintedReportFixture : public testsupport::TReportDataFixture {
protected:
    TPrintedReportFixture() {
        RegisterPrintedReports();
        RegisterPreviewInterface(std::make_unique<TCapturedPreview>(stores_));
    }
    ~TPrintedReportFixture() override { RegisterPreviewInterface(nullptr); }

    static TVELDReport& Report(const std::string& id) { return *GlobalReportManager().FindById(id); }

    // New options of the report's class, as T.
    template <class T>
    static std::unique_ptr<T> OptionsFor(const std::string& id) {
        auto options = Report(id).OptionsClass().Create();
        return std::unique_ptr<T>(dynamic_cast<T*>(options.release()));
    }

    // Runs Execute and answers the pages it previewed (nullptr when it previewed none).
    const TPageStore* Run(const std::string& id, TVELDReportOptions& options) {
        const size_t before = stores_.size();
        Report(id).Execute(options);
        return stores_.size() > before ? stores_.back().get() : nullptr;
    }

    // Every text of every page, in order.
    static std::vector<std::string> AllTexts(const TPageStore& store) {
        std::vector<std::string> texts;
        for (int page = 0; page < store.PageCount(); ++page)
            for (const auto& text : store.Texts(page)) texts.push_back(text);
        return texts;
    }
    static int Count(const std::vector<std::string>& texts, const std::string& text) {
        return static_cast<int>(std::count(texts.begin(), texts.end(), text));
    }
    // The position of text among texts, or -1.
    static int IndexOf(const std::vector<std::string>& texts, const std::string& text) {
        auto at = std::find(texts.begin(), texts.end(), text);
        return at == texts.end() ? -1 : static_cast<int>(at - texts.begin());
    }
    // The cell of the detail row whose cell in column keyCaption is key, in column caption.
    static std::string Cell(const TDetailTable& table, const std::string& keyCaption, const std::string& key,
                            const std::string& caption) {
        const auto column = [&](const std::string& name) {
            return static_cast<size_t>(std::find(table.Captions.begin(), table.Captions.end(), name) - table.Captions.begin());
        };
        const size_t keyColumn = column(keyCaption), valueColumn = column(caption);
        for (const auto& row : table.Rows)
            if (keyColumn < row.size() && valueColumn < row.size() && row[keyColumn] == key) return row[valueColumn];
        return "<none>";
    }

    std::vector<std::unique_ptr<TPageStore>> stores_;
};

}  // namespace tulma::reporttest
