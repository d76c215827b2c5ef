// Renderer states (where a renderer stood when a node began or ended) and render results (how a node's
// rendering ended), recorded on the definition nodes so formulas can refer to rendered rows.
#pragma once

#include <memory>

namespace tulma {

class TRastor_Renderer;

class TRastor_RendererState {
public:
    explicit TRastor_RendererState(const TRastor_Renderer* renderer) : Renderer(renderer) {}
    virtual ~TRastor_RendererState() = default;

    // A new state of the same class with the same fields.
    virtual std::unique_ptr<TRastor_RendererState> Clone() const;

    const TRastor_Renderer* Renderer;  // not owned
};

// The spreadsheet position: 1-based row and column of the current cell.
class TRastor_XlsxRendererState : public TRastor_RendererState {
public:
    explicit TRastor_XlsxRendererState(const TRastor_Renderer* renderer, int row = 1, int column = 1)
        : TRastor_RendererState(renderer), Row(row), Column(column) {}

    std::unique_ptr<TRastor_RendererState> Clone() const override;

    int Row;
    int Column;
};

class TRastor_RenderResult {
public:
    static constexpr int Rendered = 0;   // rendered to the end
    static constexpr int Skipped = 1;    // vetoed by OnBeforeRender
    static constexpr int Cancelled = -1; // stopped by Cancel

    explicit TRastor_RenderResult(int code = Rendered) : Code(code) {}

    int Code;
};

}  // namespace tulma
