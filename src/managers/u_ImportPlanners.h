// What each kind of import checks in a row and stores for the rows it accepts: one planner per kind, made
// for one preview or one import, seeing the rows in file order.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/u_Exceptions.h"
#include "managers/u_mgr_Import.h"

namespace tulma {

// A row that cannot be stored: the caption of the column at fault (empty for the row as a whole) and why.
class EImportRowRefused : public Exception {
public:
    EImportRowRefused(std::string column, const std::string& reason) : Exception(reason), Column(std::move(column)) {}
    std::string Column;
};

// One row of the file seen through the mapping, by the position of a field in ImportFields.
class TImportRow {
public:
    TImportRow(const std::vector<std::string>& cells, const std::vector<int>& columnOfField, int rowNumber)
        : cells_(cells), columnOfField_(columnOfField), rowNumber_(rowNumber) {}
    bool Mapped(size_t field) const { return columnOfField_[field] >= 0; }
    // The field's text (trimmed by the reader); empty when the field is not mapped.
    std::string_view Text(size_t field) const {
        return Mapped(field) ? std::string_view(cells_[static_cast<size_t>(columnOfField_[field])]) : std::string_view();
    }
    int Number() const { return rowNumber_; }

private:
    const std::vector<std::string>& cells_;
    const std::vector<int>& columnOfField_;
    int rowNumber_;
};

class TImportPlanner {
public:
    virtual ~TImportPlanner() = default;
    // Sees every row once before any is planned (numbers the file gives, which assigned ones must avoid).
    virtual void Prescan(const TImportRow&) {}
    // Checks the row against the data store and the rows planned before it, remembers what it would store
    // and answers the action with the row's display texts (one per field of the kind). Raises
    // EImportRowRefused, remembering nothing of the row.
    virtual TImportAction Plan(const TImportRow& row, std::vector<std::string>& display) = 0;
    // Stores every planned row without committing; step is called after each with the count done.
    virtual void Apply(const std::function<void(int)>& step) = 0;
};

// The planner of options.Kind. Raises EVELDException when the data store lacks what the kind needs (a
// receipt subtype for the opening stock).
std::unique_ptr<TImportPlanner> CreateImportPlanner(const TImportOptions& options);

}  // namespace tulma
