// The renderer base: turns a definition tree into output. It dispatches each node to its Render*
// operation, keeps the style, the last result and the cancel flag; a concrete renderer writes the cells.
#pragma once

#include <memory>
#include <string_view>

#include "reports/spreadsheet/u_rastor_Definitions.h"
#include "reports/spreadsheet/u_rastor_RenderState.h"
#include "reports/spreadsheet/u_rastor_Style.h"

namespace tulma {

class TRastor_Renderer {
public:
    TRastor_Renderer();
    virtual ~TRastor_Renderer();
    TRastor_Renderer(const TRastor_Renderer&) = delete;
    TRastor_Renderer& operator=(const TRastor_Renderer&) = delete;

    // The first node below (and including) node whose Name equals name (case-sensitive, depth first);
    // null when none has it.
    virtual const TRastor_ParentDef* FindDef(const TRastor_ParentDef* node, std::string_view name) const;
    // Hooks around a report; the base does nothing.
    virtual void EndRender() {}
    virtual void BeginRender() {}
    virtual void RenderColHeader(TRastor_ColHeaderDef& node) = 0;
    virtual void RenderDetail(TRastor_DetailDef& node) = 0;
    virtual void RenderReport(TRastor_ReportDef& node) = 0;
    virtual void RenderStaticRow(TRastor_StaticRowDef& node) = 0;
    virtual void RenderTitle(TRastor_TitleDef& node) = 0;
    virtual void RenderText(TRastor_TextDef& node) = 0;
    // The standard cell formats "default", "default-border", "error", "title", "header" and "summary";
    // the header and summary are light yellow only with colouredHeader.
    virtual std::unique_ptr<TRastor_Style> CreateDefaultStyle(bool colouredHeader) const;
    // Renders node by its class (the first node rendered becomes Root): a report root runs BeginRender,
    // RenderReport and EndRender (also when RenderReport fails); a class it does not handle raises
    // ERastor_UnknownDefType with the class name.
    virtual void Render(TRastor_ParentDef& node);
    // Asks a running render to stop before its next record; one way, may be called at any time.
    virtual void Cancel() { cancelled_ = true; }
    bool Cancelled() const { return cancelled_; }

    // How the last node's rendering ended; null before the first.
    const TRastor_RenderResult* LastResult() const { return lastResult_.get(); }
    void SetResult(std::unique_ptr<TRastor_RenderResult> result) { lastResult_ = std::move(result); }
    void SetResult(int code) { SetResult(std::make_unique<TRastor_RenderResult>(code)); }
    int LastCode() const { return lastResult_ ? lastResult_->Code : TRastor_RenderResult::Rendered; }

    // The style in use; the default style with the coloured header is created on first use.
    TRastor_Style& GetStyle();
    // Takes style over, freeing the previous one (unless it is the same object).
    void SetStyle(std::unique_ptr<TRastor_Style> style);

    const TRastor_ParentDef* Root() const { return root_; }
    // The current position; null until a report has begun.
    const TRastor_RendererState* State() const { return state_.get(); }

protected:
    std::unique_ptr<TRastor_RendererState> state_;

private:
    std::unique_ptr<TRastor_RenderResult> lastResult_;
    const TRastor_ParentDef* root_ = nullptr;
    std::unique_ptr<TRastor_Style> style_;
    bool cancelled_ = false;
};

}  // namespace tulma
