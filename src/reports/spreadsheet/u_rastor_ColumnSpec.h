// Column specs of the spreadsheet renderer: what one column of a header, a static row or a
// detail shows — a fixed text, a data set field or a formula — and the name formulas refer to it by.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/spreadsheet/u_rastor_DataType.h"

namespace tulma {

class TRastor_ColumnSpec {
public:
    TRastor_ColumnSpec(std::string caption, const TRastor_DataType* dataType);
    virtual ~TRastor_ColumnSpec() = default;

    // The name by which formulas refer to the column.
    virtual std::string GetRefName() const = 0;

    std::string Caption;                         // header text
    const TRastor_DataType* DataType;            // shared, not owned; never null
    std::string CellFormatName = "default-border";
    std::string DataFormatName = "default";
    // In a static row: the column of the sheet this cell goes under, named as a column of a detail above
    // ("amount", or "DETAIL!amount" for the detail named DETAIL). Empty: right after the previous cell.
    std::string UnderColumn;
};

// A fixed text written in every row.
class TRastor_TextColumnSpec : public TRastor_ColumnSpec {
public:
    // The data type is the text type as wide as the text.
    TRastor_TextColumnSpec(std::string caption, std::string refName, std::string text);
    std::string GetRefName() const override { return RefName; }

    std::string RefName;
    std::string Text;
};

// The value of a data set field; formulas refer to it by the field name.
class TRastor_DataColumnSpec : public TRastor_ColumnSpec {
public:
    TRastor_DataColumnSpec(std::string caption, std::string fieldName, const TRastor_DataType* dataType);
    TRastor_DataColumnSpec(std::string caption, std::string cellFormatName, std::string dataFormatName,
                           std::string fieldName, const TRastor_DataType* dataType);
    TRastor_DataColumnSpec(std::string caption, std::string dataFormatName, std::string fieldName,
                           const TRastor_DataType* dataType);
    std::string GetRefName() const override { return FieldName; }

    std::string FieldName;
};

// A formula template with references between "$" signs (see ExpandFormula).
class TRastor_FormulaColumnSpec : public TRastor_ColumnSpec {
public:
    TRastor_FormulaColumnSpec(std::string caption, std::string refName, std::string formula,
                              const TRastor_DataType* dataType);
    // With its data format (number display of the result) and cell format.
    TRastor_FormulaColumnSpec(std::string caption, std::string refName, std::string formula,
                              const TRastor_DataType* dataType, std::string dataFormatName,
                              std::string cellFormatName = "default-border");
    std::string GetRefName() const override { return RefName; }

    std::string RefName;
    std::string Formula;
};

// A column list as callers build it; nodes refer to it without owning it.
using TRastor_ColumnList = std::vector<std::unique_ptr<TRastor_ColumnSpec>>;

}  // namespace tulma
