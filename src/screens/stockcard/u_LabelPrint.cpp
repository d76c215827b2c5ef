/*
 * Runs one label report for three kinds of subject: pieces, articles or storage places. Each
 * public function hands RunLabels a callback that fills in its part of the options; RunLabels
 * finds the report, creates the options, applies the callback and runs the report, so the lookup
 * and the error display are shared.
 */
#include "screens/stockcard/u_LabelPrint.h"

#include <functional>

#include "foundation/u_ErrorDisplay.h"
#include "foundation/u_UserInteraction.h"
#include "reports/printed/u_rp_stitky.h"
#include "screens/kit/u_ScreenRegistry.h"

namespace tulma {

namespace {

void RunLabels(const std::function<void(TqrpOptionsStitky&)>& preset) {
    try {
        TVELDReport* report = GlobalReportManager().FindById("TUL-500-stk");
        if (report == nullptr) {
            ShowInfo(kNotImplemented);
            return;
        }
        TqrpOptionsStitky options;
        preset(options);
        report->RunWithOptions(options);
    } catch (const std::exception& error) {
        ShowError("Štítky nelze vytisknout!", &error, true);
    }
}

}  // namespace

void PrintPieceLabels(int32_t toolCribId, int32_t articleId, int32_t pieceId) {
    RunLabels([=](TqrpOptionsStitky& options) {
        options.Subject = TLabelSubject::Pieces;
        options.ToolCribId = toolCribId;
        options.ArticleId = articleId;
        options.PieceId = pieceId;
    });
}

void PrintArticleLabels(std::unique_ptr<TFilter_Article> filter) {
    // The filter is captured by reference because std::function needs a copyable callable, which a
    // captured unique_ptr would prevent. The callback runs before RunLabels returns, so the
    // parameter is still alive when it is moved from.
    RunLabels([&filter](TqrpOptionsStitky& options) {
        options.Subject = TLabelSubject::Articles;
        if (filter) options.ArticleFilter = std::move(filter);
    });
}

void PrintStoragePlaceLabels(std::unique_ptr<TFilter_StoragePlace> filter) {
    RunLabels([&filter](TqrpOptionsStitky& options) {
        options.Subject = TLabelSubject::StoragePlaces;
        if (filter) options.StoragePlaceFilter = std::move(filter);
    });
}

}  // namespace tulma
