/*
 * Constructs the three kinds of column spec: fixed text, data set field and formula. Each
 * constructor passes caption and data type to the base and stores what its own kind adds; the
 * longer overloads delegate to the shortest one and then replace the default format names.
 */
#include "reports/spreadsheet/u_rastor_ColumnSpec.h"

#include <utility>

namespace tulma {

namespace {

// Counts each UTF-8 character once by skipping continuation bytes, so "Kč" gives 2 although it
// takes 3 bytes.
int CodePoints(const std::string& text) {
    int count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace

// A null data type is replaced by the text type of width 0, which keeps DataType usable without a
// null check.
TRastor_ColumnSpec::TRastor_ColumnSpec(std::string caption, const TRastor_DataType* dataType)
    : Caption(std::move(caption)), DataType(dataType ? dataType : TRastor_DataType::TextType(0)) {}

// The base is initialized before the members, so the text is measured before it is moved into
// Text. Moving it earlier would leave nothing to count.
TRastor_TextColumnSpec::TRastor_TextColumnSpec(std::string caption, std::string refName, std::string text)
    : TRastor_ColumnSpec(std::move(caption), TRastor_DataType::TextType(CodePoints(text))),
      RefName(std::move(refName)),
      Text(std::move(text)) {}

TRastor_DataColumnSpec::TRastor_DataColumnSpec(std::string caption, std::string fieldName,
                                               const TRastor_DataType* dataType)
    : TRastor_ColumnSpec(std::move(caption), dataType), FieldName(std::move(fieldName)) {}

// With five arguments the cell format comes before the data format. All the names are plain
// strings, so a swapped pair compiles without a warning.
TRastor_DataColumnSpec::TRastor_DataColumnSpec(std::string caption, std::string cellFormatName,
                                               std::string dataFormatName, std::string fieldName,
                                               const TRastor_DataType* dataType)
    : TRastor_DataColumnSpec(std::move(caption), std::move(fieldName), dataType) {
    CellFormatName = std::move(cellFormatName);
    DataFormatName = std::move(dataFormatName);
}

// With four arguments the second is the data format and the third the field; the cell format keeps
// its default.
TRastor_DataColumnSpec::TRastor_DataColumnSpec(std::string caption, std::string dataFormatName,
                                               std::string fieldName, const TRastor_DataType* dataType)
    : TRastor_DataColumnSpec(std::move(caption), std::move(fieldName), dataType) {
    DataFormatName = std::move(dataFormatName);
}

TRastor_FormulaColumnSpec::TRastor_FormulaColumnSpec(std::string caption, std::string refName, std::string formula,
                                                     const TRastor_DataType* dataType)
    : TRastor_ColumnSpec(std::move(caption), dataType), RefName(std::move(refName)), Formula(std::move(formula)) {}

// Here the data format comes before the cell format, the reverse of the five-argument data column
// constructor.
TRastor_FormulaColumnSpec::TRastor_FormulaColumnSpec(std::string caption, std::string refName, std::string formula,
                                                     const TRastor_DataType* dataType, std::string dataFormatName,
                                                     std::string cellFormatName)
    : TRastor_FormulaColumnSpec(std::move(caption), std::move(refName), std::move(formula), dataType) {
    CellFormatName = std::move(cellFormatName);
    DataFormatName = std::move(dataFormatName);
}

}  // namespace tulma
