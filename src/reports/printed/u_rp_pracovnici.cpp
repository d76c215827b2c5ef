/*
 * Prints the workers that match a filter, in a selectable order, and provides the dialog for
 * choosing both. The dialog keeps a pointer to the options it was loaded with, and its filter
 * button works on that object's own filter. The order and the common settings are written back
 * only in StoreOptions. Execute then passes the filter and the order to the worker manager and
 * previews the result.
 */
#include "reports/printed/u_rp_pracovnici.h"

#include "reports/data/u_rd_ReportTexts.h"
#include "reports/framework/u_FilterDialogs.h"
#include "reports/printed/u_rp_ReportKit.h"

namespace tulma {

TdlgReportOptionsPracovnici::TdlgReportOptionsPracovnici(QWidget* parent)
    : TdlgReportOptionsKit("Sestava - Seznam pracovníků", parent) {
    // Stays empty when no worker filter dialog is registered. The test runs once, here, so
    // registration has to come before this dialog is constructed.
    std::function<bool()> edit;
    if (FilterDialogs().WorkerFilter)
        edit = [this] { return options_ != nullptr && FilterDialogs().WorkerFilter(this, *options_->WorkerFilter); };
    // Both callbacks run later than this constructor, so they allow for options_ still being null
    // until LoadOptions has run.
    AddFilterControls(true, false, std::move(edit), [this] {
        return std::pair(options_ != nullptr ? options_->WorkerFilter->GetDescription() : "", std::string());
    });
    std::vector<std::pair<int, std::string>> orders;
    // The codes are what OrderBy stores and List receives; the sequence here only sets how they
    // are offered, so 1 comes before the default 0.
    for (int code : {1, 0, 2}) orders.emplace_back(code, WorkerOrderName(code));
    AddOrderBy(orders);
    AddCountPages();
}

void TdlgReportOptionsPracovnici::LoadOptions(TVELDReportOptions& options) {
    // Set before LoadCommon so that the filter callbacks already see these options. The pointer is
    // not owned, so the options must outlive the dialog's use of them.
    options_ = &dynamic_cast<TqrpOptionsPracovnici&>(options);
    LoadCommon(options);
    SelectOrder(options_->OrderBy);
}

void TdlgReportOptionsPracovnici::StoreOptions(TVELDReportOptions& options) {
    StoreCommon(options);
    // A negative value means no order is selected; OrderBy then keeps its previous value.
    if (SelectedOrder() >= 0) dynamic_cast<TqrpOptionsPracovnici&>(options).OrderBy = SelectedOrder();
}

namespace {

class TReportPracovnici : public TPrintedReport {
public:
    TReportPracovnici()
        : TPrintedReport("TUL-400-pra", "Seznam pracovníků", TReportOptionsClass::Of<TqrpOptionsPracovnici>(), DialogClassOf<TdlgReportOptionsPracovnici>()) {}

    void Execute(TVELDReportOptions& baseOptions) override {
        auto& options = dynamic_cast<TqrpOptionsPracovnici&>(baseOptions);
        TStandardFrameTexts texts = FrameTexts();
        texts.Headings = {{"Filtr:", options.WorkerFilter->GetDescription()}};
        TFramedReport framed(QPageLayout::Portrait, texts);
        framed.Report().SetOwnedDataSet(TmgrWorker::Instance().List(*options.WorkerFilter, options.OrderBy));
        using A = TTextAlign;
        AddColumns(framed.Report(),
                   FitColumns({FieldColumn("Číslo prac.", "_workerno", 18), FieldColumn("Příjmení", "wrkr_last_nm", 35),
                               FieldColumn("Jméno", "wrkr_first_nm", 25),
                               FieldColumn("Organizační jednotka", "dept_abbr", 14), FieldColumn("", "dept_nm", 40),
                               FieldColumn("Mistr", "_foreman", 12, A::Center),
                               FieldColumn("Externí", "_external", 14, A::Center),
                               FieldColumn("Platný", "_valid", 12, A::Center)},
                              framed.Width()));
        framed.Preview(options.PageCount);
    }
};

}  // namespace

std::unique_ptr<TVELDReport> CreatePracovniciReport() { return std::make_unique<TReportPracovnici>(); }

}  // namespace tulma
