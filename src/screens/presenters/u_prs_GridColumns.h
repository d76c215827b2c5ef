// The columns a catalog screen's grid shows of its result table: field, caption and whether it is shown.
#pragma once

#include <string>
#include <vector>

namespace tulma {

struct TGridColumn {
    std::string Field;
    std::string Caption;
    bool Visible = true;
};

using TGridColumns = std::vector<TGridColumn>;

}  // namespace tulma
