// The filter and worker selection dialogs the export option dialogs open, reached through installable
// functions so the export layer needs no screen above it; the desktop program installs its dialogs.
#pragma once

#include <functional>
#include <memory>

class QWidget;

namespace tulma {

class TFilter_Article;
class TFilter_ArticleRecord;
class TFilter_Voucher;
class TModel_Worker;

struct TXLSFilterDialogs {
    // Edit filter in place; true on OK (a dialog that is cancelled leaves filter as it was).
    std::function<bool(QWidget* parent, TFilter_Voucher& filter, bool showTypes)> EditVoucherFilter;
    std::function<bool(QWidget* parent, TFilter_ArticleRecord& filter)> EditStockCardFilter;
    std::function<bool(QWidget* parent, TFilter_Article& filter)> EditArticleFilter;
    // The chosen worker, or none when the user cancelled.
    std::function<std::unique_ptr<TModel_Worker>(QWidget* parent)> SelectWorker;
};

// The installed dialogs; a function not installed is empty and its button stays disabled.
TXLSFilterDialogs& XLSFilterDialogs();

}  // namespace tulma
