/*
 * Copies renderer states polymorphically: the spreadsheet override keeps Row and Column, which the
 * base Clone would slice off.
 */
#include "reports/spreadsheet/u_rastor_RenderState.h"

namespace tulma {

std::unique_ptr<TRastor_RendererState> TRastor_RendererState::Clone() const {
    return std::make_unique<TRastor_RendererState>(*this);
}

std::unique_ptr<TRastor_RendererState> TRastor_XlsxRendererState::Clone() const {
    return std::make_unique<TRastor_XlsxRendererState>(*this);
}

}  // namespace tulma
