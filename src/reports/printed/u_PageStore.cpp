/*
 * Keeps a report's pages in one of two ways and hides the difference behind Page and PageCount:
 * either pages_ holds them all, filled through AddPage, or layout_ builds a page when it is asked
 * for and held_ keeps the latest few. Whether layout_ is set decides which way applies. The text
 * queries go through Page, so they work for both.
 */
#include "reports/printed/u_PageStore.h"

#include <algorithm>

#include "foundation/u_Exceptions.h"

namespace tulma {

namespace {
constexpr double kA4ShortMm = 210.0;
constexpr double kA4LongMm = 297.0;
}  // namespace

QSizeF TPageStore::PaperSizeMm() const {
    // A width or height of zero or less counts as no paper and gives A4; landscape then turns 210
    // x 297 into 297 x 210.
    const QSizeF upright = PaperMm.isEmpty() ? QSizeF(kA4ShortMm, kA4LongMm) : PaperMm;
    return Orientation == QPageLayout::Landscape ? upright.transposed() : upright;
}

const TPage& TPageStore::Page(int index) const {
    if (index < 0 || index >= PageCount())
        throw Exception("Stránka " + std::to_string(index + 1) + " v sestavě neexistuje.");
    if (!layout_) return pages_[static_cast<size_t>(index)];
    for (auto held = held_.begin(); held != held_.end(); ++held)
        if (held->first == index) {
            // Moving the list node to the front marks the page as the latest asked for without
            // copying it, so references to it stay valid.
            held_.splice(held_.begin(), held_, held);
            return held_.front().second;
        }
    TPage page;
    layout_(index, page);
    held_.emplace_front(index, std::move(page));
    // With pages 0 to 7 asked for in turn, asking for page 8 makes nine and drops page 0.
    if (held_.size() > kHeldPages) held_.pop_back();
    return held_.front().second;
}

void TPageStore::SetPageLayout(int pageCount, TPageLayout layout) {
    pages_.clear();
    held_.clear();
    layout_ = std::move(layout);
    laidOutCount_ = layout_ ? std::max(0, pageCount) : 0;
}

TPage& TPageStore::Page(int index) {
    return const_cast<TPage&>(static_cast<const TPageStore&>(*this).Page(index));
}

TPage& TPageStore::AddPage() {
    if (layout_) throw Exception("Do sestavy skládané po stránkách nelze stránku přidat.");
    pages_.emplace_back();
    return pages_.back();
}

void TPageStore::Clear() {
    pages_.clear();
    held_.clear();
    layout_ = nullptr;
    laidOutCount_ = 0;
    tables_.clear();
    Finished = false;
}

std::string PageCountText(int pageCount) { return "/ " + std::to_string(pageCount); }

void TPageStore::ApplyPageTotal() {
    const std::string total = " " + PageCountText(PageCount());
    for (auto& page : pages_)
        for (auto& item : page.Items)
            if (item.AppendsPageTotal) {
                item.Text += total;
                // The width was measured without the total and no longer fits: "3" has become "3 /
                // 12" in a store of 12 pages.
                item.TextWidthMm = -1.0;
                item.AppendsPageTotal = false;
            }
}

std::vector<const TPageItem*> TPageStore::TextItems(int pageIndex) const {
    std::vector<const TPageItem*> result;
    for (const auto& item : Page(pageIndex).Items)
        if (item.Kind == TPageItemKind::Text) result.push_back(&item);
    return result;
}

const TPageItem* TPageStore::FindText(int pageIndex, const std::string& text) const {
    for (const auto* item : TextItems(pageIndex))
        if (item->Text == text) return item;
    return nullptr;
}

std::vector<std::string> TPageStore::Texts(int pageIndex) const {
    std::vector<std::string> result;
    for (const auto* item : TextItems(pageIndex)) result.push_back(item->Text);
    return result;
}

}  // namespace tulma
