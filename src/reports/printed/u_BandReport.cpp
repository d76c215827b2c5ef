#include "reports/printed/u_BandReport.h"

#include <algorithm>

#include "reports/printed/u_PageEnginePreview.h"
#include "store/u_MemTable.h"

namespace tulma {

TReportElement* TBand::Find(const std::string& name) const {
    for (const auto& element : elements_)
        if (element->Name == name) return element.get();
    if (child_) return child_->Find(name);
    return nullptr;
}

TBand& TBand::AddChild(double heightMm) {
    child_ = std::make_unique<TBand>(TBandKind::Child, heightMm);
    return *child_;
}

namespace {

// One pass of laying a band report out onto pages: keeps the page being filled, the vertical position on
// it and the group values seen, and starts a new page (closing the previous one with its footer) whenever
// the next band does not fit above the footer.
class TLayoutRun {
public:
    TLayoutRun(const std::vector<std::unique_ptr<TBand>>& bands, TMemTable* dataSet, const TPictureResolver& pictures,
               QMarginsF margins, TPageStore& store, int& pageNumber)
        : bands_(bands), dataSet_(dataSet), pictures_(pictures), margins_(margins), store_(store),
          pageNumber_(pageNumber), paper_(store.PaperSizeMm()) {}

    void Run(const std::string& title) {
        table_.Title = title;
        StartPage(true);
        if (dataSet_ == nullptr) {
            PrintRecord(true);
        } else {
            for (dataSet_->First(); !dataSet_->Eof(); dataSet_->Next()) PrintRecord(false);
        }
        if (TBand* summary = Band(TBandKind::Summary)) PrintBand(*summary, true);
        EndPage();
        store_.DetailTables().push_back(std::move(table_));
    }

private:
    TBand* Band(TBandKind kind) const {
        for (const auto& band : bands_)
            if (band->Kind() == kind) return band.get();
        return nullptr;
    }

    TPrintContext Context() const { return TPrintContext{dataSet_, pageNumber_, &pictures_}; }
    double Width() const { return paper_.width() - margins_.left() - margins_.right(); }

    // Where the band's elements stand for the current record. An element that grows past its height
    // pushes every element that starts at or below its bottom down by as much (and by what pushed it), so
    // a grown line of a band never runs into the line below; the band grows by the most any element
    // reaches past where it stood, and keeps the space below its elements.
    struct TBandGrowth {
        std::vector<double> Offsets;  // per element of the band, in the band's order
        double Grown = 0.0;
    };
    TBandGrowth Growth(const TBand& band) const {
        const TPrintContext context = Context();
        const auto& elements = band.Elements();
        TBandGrowth growth;
        growth.Offsets.assign(elements.size(), 0.0);
        std::vector<double> grown(elements.size(), 0.0);
        bool anyGrown = false;
        for (size_t i = 0; i < elements.size(); ++i) {
            if (!elements[i]->Visible) continue;
            grown[i] = std::max(0.0, elements[i]->PrintHeight(context) - elements[i]->Rect.height());
            anyGrown = anyGrown || grown[i] > 0;
        }
        if (!anyGrown) return growth;
        std::vector<size_t> byTop(elements.size());
        for (size_t i = 0; i < byTop.size(); ++i) byTop[i] = i;
        std::stable_sort(byTop.begin(), byTop.end(),
                         [&](size_t a, size_t b) { return elements[a]->Rect.top() < elements[b]->Rect.top(); });
        for (size_t n = 0; n < byTop.size(); ++n) {
            const size_t i = byTop[n];
            for (size_t m = 0; m < n; ++m) {
                const size_t above = byTop[m];
                if (elements[above]->Visible && elements[above]->Rect.bottom() <= elements[i]->Rect.top() + 1e-6)
                    growth.Offsets[i] = std::max(growth.Offsets[i], growth.Offsets[above] + grown[above]);
            }
            if (elements[i]->Visible) growth.Grown = std::max(growth.Grown, growth.Offsets[i] + grown[i]);
        }
        return growth;
    }

    double MeasuredHeight(const TBand& band) const { return band.Height + Growth(band).Grown; }

    void Draw(const TBand& band, double height) {
        const TPrintContext context = Context();
        const TBandGrowth growth = Growth(band);
        const auto& elements = band.Elements();
        for (size_t i = 0; i < elements.size(); ++i)
            if (elements[i]->Visible)
                elements[i]->Print(context, QPointF(margins_.left(), y_ + growth.Offsets[i]), *page_);
        if (band.Frame.Top) Rule(y_, band.Frame.PenWidthMm);
        if (band.Frame.Bottom) Rule(y_ + height, band.Frame.PenWidthMm);
        if (band.Kind() == TBandKind::Detail) RecordRow(band);
    }

    void Rule(double y, double penWidth) {
        TPageItem item;
        item.Kind = TPageItemKind::Line;
        item.Rect = QRectF(margins_.left(), y, Width(), 0);
        item.PenWidthMm = penWidth;
        page_->Items.push_back(std::move(item));
    }

    // Asks the band's event whether and how it prints; false when it is disabled or skipped.
    static bool WantsToPrint(TBand& band) {
        if (!band.Enabled) return false;
        bool print = true;
        if (band.BeforePrint) band.BeforePrint(band, print);
        return print;
    }

    // Prints band (and its child) at the current position, first moving to a new page when it does not fit
    // and the page already holds more than its headers; a band taller than an empty page prints anyway.
    bool PrintBand(TBand& band, bool mayBreak) {
        if (!WantsToPrint(band)) return false;
        PlaceBand(band, MeasuredHeight(band), mayBreak);
        return true;
    }

    // The part of PrintBand after the band's event has agreed to print it.
    void PlaceBand(TBand& band, double height, bool mayBreak) {
        if (mayBreak && !pageFresh_ && y_ + height > bottom_ + 1e-9) NewPage();
        Draw(band, height);
        y_ += height;
        pageFresh_ = false;
        if (TBand* child = band.Child()) PrintChild(*child, mayBreak);
    }

    void PrintChild(TBand& child, bool mayBreak) {
        if (!child.Repetitions) {
            PrintBand(child, mayBreak);
            return;
        }
        const int count = child.Repetitions();
        for (int i = 0; i < count; ++i) {
            child.RepeatIndex = i;
            PrintBand(child, mayBreak);
        }
    }

    void NewPage() {
        EndPage();
        StartPage(false);
    }

    // One record: the group headers whose value changed, then the detail. The detail's event runs first so
    // that its stretched height for this record is known: the headers move to the next page together with
    // the record when the record would not fit under them (a heading never stands alone at a page's foot).
    void PrintRecord(bool withoutData) {
        TBand* detail = Band(TBandKind::Detail);
        const bool detailPrints = detail != nullptr && WantsToPrint(*detail);
        const double detailHeight = detailPrints ? MeasuredHeight(*detail) : 0.0;
        if (!withoutData) PrintGroupHeaders(detailHeight);
        if (detailPrints) PlaceBand(*detail, detailHeight, true);
    }

    // Prints every group header whose field changed since the previous record, and all inner ones after it,
    // keeping them on one page with keepWith millimetres of the record that follows.
    void PrintGroupHeaders(double keepWith) {
        std::vector<std::pair<TBand*, double>> changedHeaders;
        size_t level = 0;
        bool changed = false;
        for (const auto& band : bands_) {
            if (band->Kind() != TBandKind::GroupHeader) continue;
            const std::string value = band->GroupField.empty() ? std::string()
                                      : dataSet_->FieldByName(band->GroupField).AsString();
            if (level >= groupValues_.size()) {
                groupValues_.push_back(value);
                changed = true;
            } else if (changed || groupValues_[level] != value) {
                groupValues_[level] = value;
                changed = true;
            }
            if (changed && WantsToPrint(*band)) changedHeaders.emplace_back(band.get(), MeasuredHeight(*band));
            ++level;
        }
        if (changedHeaders.empty()) return;
        double together = keepWith;
        for (const auto& [band, height] : changedHeaders) together += height + ChildHeight(*band);
        if (!pageFresh_ && y_ + together > bottom_ + 1e-9) NewPage();
        for (const auto& [band, height] : changedHeaders) PlaceBand(*band, height, false);
    }

    // The height of the band's child when it would print now (its event is not run; an enabled child counts).
    double ChildHeight(const TBand& band) const {
        const TBand* child = band.Child();
        return child != nullptr && child->Enabled ? MeasuredHeight(*child) : 0.0;
    }

    void StartPage(bool first) {
        page_ = &store_.AddPage();
        ++pageNumber_;
        y_ = margins_.top();
        TBand* footer = Band(TBandKind::PageFooter);
        bottom_ = paper_.height() - margins_.bottom() - (footer != nullptr && footer->Enabled ? footer->Height : 0.0);
        if (TBand* header = Band(TBandKind::PageHeader)) PrintBand(*header, false);
        if (first)
            if (TBand* title = Band(TBandKind::Title)) PrintBand(*title, false);
        if (TBand* columns = Band(TBandKind::ColumnHeader)) {
            PrintBand(*columns, false);
            if (table_.Captions.empty()) columnHeader_ = columns;
        }
        pageFresh_ = true;
    }

    void EndPage() {
        PrintFooter();
        // A finished page keeps no spare room: a long report holds thousands of pages.
        page_->Items.shrink_to_fit();
    }

    void PrintFooter() {
        TBand* footer = Band(TBandKind::PageFooter);
        if (footer == nullptr || !WantsToPrint(*footer)) return;
        const double height = MeasuredHeight(*footer);
        y_ = paper_.height() - margins_.bottom() - height;
        Draw(*footer, height);
    }

    // Records the detail row's texts for the exports, left to right, with the column header caption that
    // overlaps each text element most; hidden elements give an empty cell.
    void RecordRow(const TBand& band) {
        std::vector<const TReportElement*> cells;
        for (const auto& element : band.Elements())
            if (dynamic_cast<const TTextElement*>(element.get()) != nullptr) cells.push_back(element.get());
        std::stable_sort(cells.begin(), cells.end(),
                         [](const auto* a, const auto* b) { return a->Rect.left() < b->Rect.left(); });
        if (table_.Captions.empty() && !cells.empty()) table_.Captions = CaptionsFor(cells);
        std::vector<std::string> row;
        const TPrintContext context = Context();
        for (const auto* cell : cells) row.push_back(cell->Visible ? cell->RowText(context) : std::string());
        table_.Rows.push_back(std::move(row));
    }

    std::vector<std::string> CaptionsFor(const std::vector<const TReportElement*>& cells) const {
        std::vector<std::string> captions;
        for (const auto* cell : cells) {
            std::string best;
            double bestOverlap = 0.0;
            if (columnHeader_ != nullptr) {
                for (const auto& element : columnHeader_->Elements()) {
                    const auto* label = dynamic_cast<const TReportLabel*>(element.get());
                    if (label == nullptr) continue;
                    const double overlap = std::min(cell->Rect.right(), label->Rect.right()) -
                                           std::max(cell->Rect.left(), label->Rect.left());
                    if (overlap > bestOverlap) {
                        bestOverlap = overlap;
                        best = label->Caption;
                    }
                }
            }
            captions.push_back(best.empty() ? cell->Name : best);
        }
        return captions;
    }

    const std::vector<std::unique_ptr<TBand>>& bands_;
    TMemTable* dataSet_;
    const TPictureResolver& pictures_;
    QMarginsF margins_;
    TPageStore& store_;
    int& pageNumber_;
    QSizeF paper_;
    TPage* page_ = nullptr;
    double y_ = 0.0;
    double bottom_ = 0.0;
    bool pageFresh_ = true;
    std::vector<std::string> groupValues_;
    const TBand* columnHeader_ = nullptr;
    TDetailTable table_;
};

bool IsSingleBand(TBandKind kind) {
    return kind != TBandKind::GroupHeader && kind != TBandKind::Child;
}

}  // namespace

TBandReport::TBandReport(std::string title) : Title(std::move(title)) {}
TBandReport::~TBandReport() = default;

TBand& TBandReport::AddBand(TBandKind kind, double heightMm) {
    if (kind == TBandKind::Child) throw Exception("Podřízený pás sestavy se přidává k jinému pásu.");
    if (IsSingleBand(kind) && FindBand(kind) != nullptr) throw Exception("Pás tohoto druhu už sestava má.");
    bands_.push_back(std::make_unique<TBand>(kind, heightMm));
    return *bands_.back();
}

TBand* TBandReport::FindBand(TBandKind kind) const {
    for (const auto& band : bands_)
        if (band->Kind() == kind) return band.get();
    return nullptr;
}

void TBandReport::SetDataSet(TMemTable* dataSet) {
    ownedDataSet_.reset();
    dataSet_ = dataSet;
}

void TBandReport::SetOwnedDataSet(std::unique_ptr<TMemTable> dataSet) {
    ownedDataSet_ = std::move(dataSet);
    dataSet_ = ownedDataSet_.get();
}

TReportElement* TBandReport::FindElement(const std::string& name) const {
    for (const auto& band : bands_)
        if (auto* element = band->Find(name)) return element;
    return nullptr;
}

double TBandReport::PrintableWidthMm() const {
    TPageStore paper;
    paper.Orientation = Orientation;
    return paper.PaperSizeMm().width() - Margins.left() - Margins.right();
}

void TBandReport::LayoutInto(TPageStore& store, int& pageNumber) {
    TLayoutRun(bands_, dataSet_, PictureResolver, Margins, store, pageNumber).Run(Title);
}

std::unique_ptr<TPageStore> TBandReport::Prepare() {
    auto store = std::make_unique<TPageStore>();
    store->Title = Title;
    store->Orientation = Orientation;
    store->Duplex = Duplex;
    int pageNumber = 0;
    LayoutInto(*store, pageNumber);
    store->ApplyPageTotal();
    store->Finished = true;
    return store;
}

int TBandReport::CountPages() { return Prepare()->PageCount(); }

void TBandReport::Preview() {
    const auto store = Prepare();
    PreviewModal(*store);
}

std::unique_ptr<TPageStore> TCompositeReport::Prepare() {
    auto store = std::make_unique<TPageStore>();
    store->Title = Title;
    store->Orientation = Orientation;
    store->Duplex = Duplex;
    int pageNumber = 0;
    for (TBandReport* report : reports_) report->LayoutInto(*store, pageNumber);
    if (store->PageCount() == 0) store->AddPage();
    store->ApplyPageTotal();
    store->Finished = true;
    return store;
}

int TCompositeReport::CountPages() { return Prepare()->PageCount(); }

void TCompositeReport::Preview() {
    const auto store = Prepare();
    PreviewModal(*store);
}

}  // namespace tulma
