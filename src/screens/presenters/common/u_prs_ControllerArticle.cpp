/*
 * Turns an article's registration kind, or the code stored for it in a grid cell, into a picture
 * name.
 */
#include "screens/presenters/common/u_prs_ControllerArticle.h"

namespace tulma {

TControllerArticle& TControllerArticle::Instance() {
    static TControllerArticle instance;
    return instance;
}

std::string TControllerArticle::ArticleTypePicture(int kind) const {
    if (kind == 1) return "ARTTYPE_BULKREGISTERED";
    if (kind == 2) return "ARTTYPE_PIECEREGISTERED";
    return {};
}

std::string TControllerArticle::ArticleTypeCellPicture(const TGridCell& cell) const {
    if (!cell.IsColumn("artc_type_cd")) return {};
    const auto code = cell.Integer("artc_type_cd");
    if (!code || (*code != 0 && *code != 1)) return {};
    // Stored codes start at 0 and kinds at 1, so a stored 1 becomes kind 2, the piece-tracked
    // picture.
    return ArticleTypePicture(static_cast<int>(*code) + 1);
}

}  // namespace tulma
