// The dialogs the voucher list, the voucher filter and the worker's card borrow from other screens (worker
// and article selection, the article filter, the return dialog), installed once by the program; tests
// install scripted ones.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "managers/u_mgr_Article.h"
#include "model/u_model_Article.h"
#include "model/u_model_Voucher.h"
#include "model/u_model_Worker.h"

class QWidget;

namespace tulma {

struct TVoucherScreenServices {
    // The worker selection dialog: a new worker object, or none when cancelled.
    std::function<std::unique_ptr<TModel_Worker>(QWidget* parent)> SelectWorker;
    // The article selection dialog: a new article object, or none when cancelled.
    std::function<std::unique_ptr<TModel_Article>(QWidget* parent)> SelectArticle;
    // The article filter dialog on filter (edited in place); true when confirmed.
    std::function<bool(QWidget* parent, TFilter_Article& filter)> EditArticleFilter;
    // Replacements of the return dialog for loans and for issues to consumption (the stock card screens'
    // return dialog when empty); true when confirmed.
    std::function<bool(QWidget* parent, TModel_ReturnVoucher& returnVoucher, const TModel_LoanVoucher& loan,
                       bool& discard, int32_t& discardSubtypeId, std::string& discardReason)>
        ExecuteLoanReturn;
    std::function<bool(QWidget* parent, TModel_ReturnVoucher& returnVoucher, const TModel_UsageVoucher& usage)>
        ExecuteUsageReturn;
};

// The installed services (each empty until installed: the action it serves is then not offered).
TVoucherScreenServices& VoucherScreenServices();
// Replaces the installed services and answers the ones replaced.
TVoucherScreenServices InstallVoucherScreenServices(TVoucherScreenServices services);

}  // namespace tulma
