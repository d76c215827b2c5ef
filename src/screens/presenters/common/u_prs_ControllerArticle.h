// TControllerArticle: the pictures of an article's registration kind (bulk or piece-tracked) in grids.
#pragma once

#include <string>

#include "screens/presenters/common/u_GridCell.h"

namespace tulma {

class TControllerArticle {
public:
    static TControllerArticle& Instance();

    // "ARTTYPE_BULKREGISTERED" for kind 1, "ARTTYPE_PIECEREGISTERED" for kind 2, no picture ("") otherwise.
    std::string ArticleTypePicture(int kind) const;
    // For the column "artc_type_cd" (any letter case) only: the stored value 0 gives the bulk picture, 1 the
    // piece-tracked picture; any other value, a null and every other column give no picture.
    std::string ArticleTypeCellPicture(const TGridCell& cell) const;

private:
    TControllerArticle() = default;
};

}  // namespace tulma
