// Cell and number formats of the spreadsheet renderer and the named set of them (the style) that report
// definitions refer to by name, with the shared "nothing set" defaults returned for unknown names.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tulma {

// One number or text format template, for instance "### ### ### ##0.000" or "@"; empty means general.
class TRastor_DataFormat {
public:
    TRastor_DataFormat() = default;
    explicit TRastor_DataFormat(std::string formatText) : FormatText(std::move(formatText)) {}

    std::string FormatText;
};

// Visual attributes of a cell. Colours are Windows colour values (0x00BBGGRR); ColorNotSet leaves the
// spreadsheet program's default. A Border above 0 frames the cell thinly on all four edges; a FontSize of
// 0 or less keeps the default size.
class TRastor_CellFormat {
public:
    static constexpr uint32_t ColorNotSet = 0x1FFFFFFF;

    // Nothing set, no border.
    TRastor_CellFormat() = default;
    // Only the border.
    explicit TRastor_CellFormat(int border) : Border(border) {}
    // Every attribute.
    TRastor_CellFormat(uint32_t interiorColor, uint32_t fontColor, int border, int fontSize)
        : InteriorColor(interiorColor), FontColor(fontColor), Border(border), FontSize(fontSize) {}

    uint32_t InteriorColor = ColorNotSet;
    uint32_t FontColor = ColorNotSet;
    int Border = 0;
    int FontSize = -1;
    bool Bold = false;
};

// Two case-insensitive name → format maps; the style owns its formats.
class TRastor_Style {
public:
    // The shared defaults returned for names the style does not hold; they live for the whole program run.
    static const TRastor_CellFormat& DefaultCellFormat();
    static const TRastor_DataFormat& DefaultDataFormat();

    // Replaces (and frees) a format of the same name, then appends the new one.
    void AddCellFormat(std::string_view name, std::unique_ptr<TRastor_CellFormat> format);
    void AddDataFormat(std::string_view name, std::unique_ptr<TRastor_DataFormat> format);

    // The format of that name (letter case ignored), or the shared default when the style has none.
    const TRastor_CellFormat& GetCellFormat(std::string_view name) const;
    const TRastor_DataFormat& GetDataFormat(std::string_view name) const;

    int CellFormatCount() const { return static_cast<int>(cellFormats_.size()); }
    int DataFormatCount() const { return static_cast<int>(dataFormats_.size()); }

private:
    std::vector<std::pair<std::string, std::unique_ptr<TRastor_CellFormat>>> cellFormats_;
    std::vector<std::pair<std::string, std::unique_ptr<TRastor_DataFormat>>> dataFormats_;
};

}  // namespace tulma
