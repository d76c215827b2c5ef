/*
 * Holds the one registered preview for the whole program and forwards modal display to it.
 */
#include "reports/printed/u_PageEnginePreview.h"

#include "foundation/u_Exceptions.h"

namespace tulma {

namespace {
std::unique_ptr<TPreviewInterface>& Registered() {
    static std::unique_ptr<TPreviewInterface> preview;
    return preview;
}
}  // namespace

// Replacing the preview destroys the earlier one, so pointers obtained from
// RegisteredPreviewInterface then dangle.
void RegisterPreviewInterface(std::unique_ptr<TPreviewInterface> preview) { Registered() = std::move(preview); }

TPreviewInterface* RegisteredPreviewInterface() { return Registered().get(); }

void PreviewModal(const TPageStore& store) {
    if (!Registered()) throw Exception("Náhled tiskové sestavy není k dispozici.");
    Registered()->ShowModal(store);
}

}  // namespace tulma
