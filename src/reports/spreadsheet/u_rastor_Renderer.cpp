/*
 * Dispatches definition nodes to the Render operation for their class and manages the style in
 * use. Only a report node is bracketed by BeginRender and EndRender; other nodes go straight to
 * their operation. The root and the style stay in the renderer between calls.
 */
#include "reports/spreadsheet/u_rastor_Renderer.h"

#include "reports/spreadsheet/u_rastor_Exceptions.h"

namespace tulma {

namespace {

constexpr uint32_t LightYellow = 0x99FFFF;  // Windows colour order 0x00BBGGRR
constexpr uint32_t Red = 255;

}  // namespace

TRastor_Renderer::TRastor_Renderer() = default;
TRastor_Renderer::~TRastor_Renderer() = default;

const TRastor_ParentDef* TRastor_Renderer::FindDef(const TRastor_ParentDef* node, std::string_view name) const {
    return FindDefinition(node, name);
}

std::unique_ptr<TRastor_Style> TRastor_Renderer::CreateDefaultStyle(bool colouredHeader) const {
    const uint32_t headerColour = colouredHeader ? LightYellow : TRastor_CellFormat::ColorNotSet;
    auto style = std::make_unique<TRastor_Style>();
    style->AddCellFormat("default", std::make_unique<TRastor_CellFormat>());
    style->AddCellFormat("default-border", std::make_unique<TRastor_CellFormat>(1));
    style->AddCellFormat("error", std::make_unique<TRastor_CellFormat>(TRastor_CellFormat::ColorNotSet, Red, 0, 14));
    style->AddCellFormat("title", std::make_unique<TRastor_CellFormat>(TRastor_CellFormat::ColorNotSet,
                                                                       TRastor_CellFormat::ColorNotSet, 0, 14));
    style->AddCellFormat("header", std::make_unique<TRastor_CellFormat>(headerColour, TRastor_CellFormat::ColorNotSet, 1, -1));
    style->AddCellFormat("summary", std::make_unique<TRastor_CellFormat>(headerColour, TRastor_CellFormat::ColorNotSet, 1, -1));
    return style;
}

void TRastor_Renderer::Render(TRastor_ParentDef& node) {
    // Set once and kept, so nested Render calls for child nodes leave the root unchanged.
    if (root_ == nullptr) root_ = &node;
    if (auto* report = dynamic_cast<TRastor_ReportDef*>(&node)) {
        // Stands outside the try: if BeginRender itself throws, EndRender is not called.
        BeginRender();
        try {
            RenderReport(*report);
        } catch (...) {
            EndRender();
            throw;
        }
        EndRender();
    } else if (auto* header = dynamic_cast<TRastor_ColHeaderDef*>(&node)) {
        RenderColHeader(*header);
    } else if (auto* detail = dynamic_cast<TRastor_DetailDef*>(&node)) {
        RenderDetail(*detail);
    } else if (auto* row = dynamic_cast<TRastor_StaticRowDef*>(&node)) {
        RenderStaticRow(*row);
    } else if (auto* text = dynamic_cast<TRastor_TextDef*>(&node)) {
        RenderText(*text);
    } else if (auto* title = dynamic_cast<TRastor_TitleDef*>(&node)) {
        RenderTitle(*title);
    } else {
        throw ERastor_UnknownDefType(node.ClassName());
    }
}

TRastor_Style& TRastor_Renderer::GetStyle() {
    // Created here rather than in the constructor, where a virtual call would not reach a derived
    // class's CreateDefaultStyle.
    if (!style_) style_ = CreateDefaultStyle(true);
    return *style_;
}

void TRastor_Renderer::SetStyle(std::unique_ptr<TRastor_Style> style) {
    // Without the release, the parameter's destructor would free the object style_ still holds.
    // Passing null drops the current style, and the next GetStyle creates the default again.
    // Replacing a style invalidates references obtained from GetStyle.
    if (style.get() == style_.get()) {
        (void)style.release();  // already ours
        return;
    }
    style_ = std::move(style);
}

}  // namespace tulma
