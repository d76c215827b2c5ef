// TScreenDialogs: the dialogs a window borrows from another feature (worker, article and storage place
// selection, the article filter, the worker's card's return dialogs), installed once by the program
// (RegisterScreens); tests put their own answers in. A window reaches a dialog of its own feature directly.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "managers/u_mgr_Article.h"
#include "model/u_model_Article.h"
#include "model/u_model_StoragePlace.h"
#include "model/u_model_Voucher.h"
#include "model/u_model_Worker.h"

class QWidget;

namespace tulma {

struct TScreenDialogs {
    // The worker selection dialog, opened at the worker with startNumber (the number already typed; 0 or a
    // number of no worker: at the first worker): a new worker object, or none when cancelled.
    std::function<std::unique_ptr<TModel_Worker>(QWidget* parent, int32_t startNumber)> SelectWorker;
    // The article selection dialog: a new article object, or none when cancelled.
    std::function<std::unique_ptr<TModel_Article>(QWidget* parent)> SelectArticle;
    // The storage place selection of a crib (the current place preselected, -1 = none): a new place object,
    // or none when cancelled.
    std::function<std::unique_ptr<TModel_StoragePlace>(QWidget* parent, int32_t toolCribId, int32_t currentPlaceId)>
        SelectStoragePlace;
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

// The installed dialogs (each empty until installed: the action it serves is then not offered).
TScreenDialogs& ScreenDialogs();
// Replaces the installed dialogs and answers the ones replaced.
TScreenDialogs InstallScreenDialogs(TScreenDialogs dialogs);

}  // namespace tulma
