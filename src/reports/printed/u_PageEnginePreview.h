// Where the page layout engine shows its pages: the preview interface the program registers at start-up
// (the preview window), replaceable so tests can capture the page store a report hands over.
#pragma once

#include <memory>

#include "reports/printed/u_PageStore.h"

namespace tulma {

class TPreviewInterface {
public:
    virtual ~TPreviewInterface() = default;
    // Shows the pages and returns at once; the preview takes the store over.
    virtual void Show(std::unique_ptr<TPageStore> store) = 0;
    // Shows the pages and returns after the preview has been closed.
    virtual void ShowModal(const TPageStore& store) = 0;
};

// Makes preview the one the engine uses from now on (none removes it).
void RegisterPreviewInterface(std::unique_ptr<TPreviewInterface> preview);
// The registered preview, or nullptr.
TPreviewInterface* RegisteredPreviewInterface();
// Shows store modally in the registered preview; Exception when none is registered.
void PreviewModal(const TPageStore& store);

}  // namespace tulma
