// The seam through which report options dialogs open the filter dialogs and the worker selection of the
// screens, which lie above the reports: the desktop program installs one editor per filter class at start
// (InstallFilterDialogs), and an options dialog asks here. While an editor is not installed, the options
// dialog's "Filtr" button is disabled and the filter is only described (tulma-report, tests).
//
// For the screen helpers: fill a TFilterDialogs with your dialogs' Execute functions and call
// InstallFilterDialogs once after the main window exists, e.g.
//     TFilterDialogs dialogs;
//     dialogs.VoucherFilter = [](QWidget* parent, TFilter_Voucher& f, TVoucherTypeGroup g) {
//         return TfrmVoucherFilter::Execute(parent, f, g == TVoucherTypeGroup::Shown); };
//     InstallFilterDialogs(std::move(dialogs));
// Each editor edits the filter in place and answers true on OK; on Cancel it leaves the filter unchanged and
// answers false.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

namespace tulma {

class TFilter_Article;
class TFilter_ArticleRecord;
class TFilter_Voucher;
class TFilter_Worker;
class TModel_Worker;

// Whether the voucher filter dialog shows its voucher-type group ("Doklady") or hides it (the reports whose
// types the launch point fixes).
enum class TVoucherTypeGroup { Shown, Hidden };

struct TFilterDialogs {
    // "Filtr dokladů".
    std::function<bool(QWidget* parent, TFilter_Voucher& filter, TVoucherTypeGroup typeGroup)> VoucherFilter;
    // "Nastavení filtru" of the article list.
    std::function<bool(QWidget* parent, TFilter_Article& filter)> ArticleFilter;
    // "Nastavení filtru" of the stock card screen.
    std::function<bool(QWidget* parent, TFilter_ArticleRecord& filter)> StockCardFilter;
    // "Nastavení filtru" of the worker list.
    std::function<bool(QWidget* parent, TFilter_Worker& filter)> WorkerFilter;
    // "Výběr pracovníka", opened at the worker with startNumber (the number typed; 0: the first): the chosen
    // worker, or none when the user cancelled.
    std::function<std::unique_ptr<TModel_Worker>(QWidget* parent, int32_t startNumber)> SelectWorker;
};

// Makes dialogs the editors every later options dialog uses (an empty member = that editor not installed).
void InstallFilterDialogs(TFilterDialogs dialogs);
// The installed editors.
const TFilterDialogs& FilterDialogs();

}  // namespace tulma
