// The article detail panel the article list, the article selection, the new stock card dialog and the
// storage place list show: labels named after the article's display properties and the read-only box
// "Evidovat kusy", filled by FillControls.
#pragma once

class QWidget;

namespace tulma {

struct TArticleDetailParts {
    bool Number = true;                    // lblArticleNumber
    bool NoteSortLifespan = true;          // lblArticleNote, lblArticleSort_cd, lblArticleLifespan
};

// The width, in characters, of the combined-name column of the article grids: a combined name (name,
// manufacturer, model, type) is often longer than the grids' usual cap for a text column.
constexpr int kArticleNameCharacters = 64;

// A new panel (objectName name) with the labels of parts; every detail control is a direct child.
QWidget* NewArticleDetail(QWidget* parent, const char* name, TArticleDetailParts parts = {});

}  // namespace tulma
