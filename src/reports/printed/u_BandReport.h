// The band report of the page layout engine: a layout built in code from bands (page header, title, column
// header, group headers, detail with its child, summary, page footer) over one data set, laid out onto
// A4 pages in a page store; and the composite report that chains several band reports into one set of pages.
#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/u_Exceptions.h"
#include "reports/printed/u_PageEngineElements.h"
#include "reports/printed/u_PageStore.h"

namespace tulma {

class TMemTable;

enum class TBandKind { PageHeader, Title, ColumnHeader, GroupHeader, Detail, Child, PageFooter, Summary };

// Rules drawn across the whole band width at the band's top and at its printed bottom.
struct TBandFrame {
    bool Top = false;
    bool Bottom = false;
    double PenWidthMm = 0.2;
};

class TBand {
public:
    TBand(TBandKind kind, double heightMm) : Height(heightMm), kind_(kind) {}
    TBand(const TBand&) = delete;
    TBand& operator=(const TBand&) = delete;

    TBandKind Kind() const { return kind_; }

    // The band's height in millimetres before its stretching fields grow; band events may change it.
    double Height;
    // A disabled band never prints.
    bool Enabled = true;
    TBandFrame Frame;
    // Group headers only: the band prints before the first record and whenever the text of this field changes.
    std::string GroupField;
    // Called before the band prints (for the detail band: before each record, with the record current).
    // The handler may compute label captions, hide elements, change Height, or clear print to skip the band.
    std::function<void(TBand& band, bool& print)> BeforePrint;

    // Adds an element the band owns and returns it.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto element = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *element;
        elements_.push_back(std::move(element));
        return result;
    }
    const std::vector<std::unique_ptr<TReportElement>>& Elements() const { return elements_; }
    // The element named name, or nullptr.
    TReportElement* Find(const std::string& name) const;
    // The element named name as T; Exception when there is none of that kind.
    template <class T>
    T& Get(const std::string& name) const {
        auto* element = dynamic_cast<T*>(Find(name));
        if (element == nullptr) throw Exception("Prvek sestavy '" + name + "' neexistuje.");
        return *element;
    }

    // Child bands only: when set, the child prints this many times after each print of its parent (a
    // sub-list under a detail row), its event seeing 0, 1, ... in RepeatIndex; unset, it prints once.
    std::function<int()> Repetitions;
    int RepeatIndex = 0;

    // The band printed right after this one each time this one prints (a note line under a detail row).
    TBand& AddChild(double heightMm);
    TBand* Child() const { return child_.get(); }

private:
    TBandKind kind_;
    std::vector<std::unique_ptr<TReportElement>> elements_;
    std::unique_ptr<TBand> child_;
};

class TBandReport {
public:
    explicit TBandReport(std::string title = {});
    ~TBandReport();
    TBandReport(const TBandReport&) = delete;
    TBandReport& operator=(const TBandReport&) = delete;

    std::string Title;
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    bool Duplex = false;
    // Paper margins in millimetres; bands span the width between the left and right margin.
    QMarginsF Margins{10, 10, 10, 10};
    TPictureResolver PictureResolver;

    // Adds a band of kind (a child band is added with TBand::AddChild). Page header, title, column header,
    // detail, summary and page footer exist once each: adding one again raises Exception. Group headers
    // nest in the order added, the first being the outermost.
    TBand& AddBand(TBandKind kind, double heightMm);
    // The band of kind (the first group header for GroupHeader), or nullptr.
    TBand* FindBand(TBandKind kind) const;

    // The data set the detail band runs over, not owned; none prints the detail band exactly once.
    void SetDataSet(TMemTable* dataSet);
    // As SetDataSet, the report owning (and freeing) the data set.
    void SetOwnedDataSet(std::unique_ptr<TMemTable> dataSet);
    TMemTable* DataSet() const { return dataSet_; }

    // The element named name in any band, or nullptr; Get as TBand::Get.
    TReportElement* FindElement(const std::string& name) const;
    template <class T>
    T& Get(const std::string& name) const {
        auto* element = dynamic_cast<T*>(FindElement(name));
        if (element == nullptr) throw Exception("Prvek sestavy '" + name + "' neexistuje.");
        return *element;
    }

    // The width in millimetres between the margins for the report's orientation.
    double PrintableWidthMm() const;

    // Lays the report out onto new pages: always at least one page, also for an empty data set.
    std::unique_ptr<TPageStore> Prepare();
    // Lays the report out, discards the pages and returns their number (the first pass of a page count).
    int CountPages();
    // Prepares the report and shows the pages in the registered preview, returning after it closes.
    void Preview();

    // Lays the report out onto store after its existing pages, starting on a new page; pageNumber is the
    // number of the last page already in store and is advanced for every page added.
    void LayoutInto(TPageStore& store, int& pageNumber);

private:
    std::vector<std::unique_ptr<TBand>> bands_;
    TMemTable* dataSet_ = nullptr;
    std::unique_ptr<TMemTable> ownedDataSet_;
};

// Several band reports laid out one after another, each starting on a new page, into one set of pages
// numbered across the whole; paper orientation and duplex are the composite's own.
class TCompositeReport {
public:
    explicit TCompositeReport(std::string title = {}) : Title(std::move(title)) {}

    std::string Title;
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    bool Duplex = false;

    // Appends a report (not owned; it must outlive the composite's use).
    void Add(TBandReport& report) { reports_.push_back(&report); }
    int ReportCount() const { return static_cast<int>(reports_.size()); }

    std::unique_ptr<TPageStore> Prepare();
    int CountPages();
    void Preview();

private:
    std::vector<TBandReport*> reports_;
};

}  // namespace tulma
