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

// A new panel (objectName name) with the labels of parts; every detail control is a direct child.
QWidget* NewArticleDetail(QWidget* parent, const char* name, TArticleDetailParts parts = {});

}  // namespace tulma
