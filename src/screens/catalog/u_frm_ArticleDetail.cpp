// The article detail panel.
#include "screens/catalog/u_frm_ArticleDetail.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

#include "screens/kit/u_Widgets.h"

namespace tulma {

// Builds the grid from top to bottom with one running row counter, so leaving out a part closes
// the gap. Captions take column 0 and values span columns 1 and 2. The parent owns the panel.
QWidget* NewArticleDetail(QWidget* parent, const char* name, TArticleDetailParts parts) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    auto* grid = new QGridLayout(panel);
    int row = 0;
    auto add = [&](const char* caption, const char* label) {
        grid->addWidget(Caption(panel, caption), row, 0, Qt::AlignTop);
        auto* value = DetailLabel(panel, label);
        value->setWordWrap(true);
        grid->addWidget(value, row, 1, 1, 2);
        ++row;
    };
    if (parts.Number) add("Číslo materiálu:", "lblArticleNumber");
    add("Název:", "lblArticleName");
    add("Výrobce:", "lblArticleManufacturer");
    add("Model:", "lblArticleModel");
    add("Typ:", "lblArticleTypeSpec");
    add("Měrná j.:", "lblArticleUnitOfMeasure");
    add("Cena/j.:", "lblArticlePrice");
    if (parts.NoteSortLifespan) {
        add("Pozn.:", "lblArticleNote");
        add("Druh evidence:", "lblArticleSort_cd");
        grid->addWidget(Caption(panel, "Životnost:"), row, 0);
        // The labels are created with the panel as parent and the layout only positions them, so
        // they remain direct children of the panel.
        auto* lifespan = new QHBoxLayout;
        lifespan->addWidget(DetailLabel(panel, "lblArticleLifespan"));
        lifespan->addWidget(Caption(panel, "(týdny)"));
        lifespan->addStretch();
        grid->addLayout(lifespan, row, 1, 1, 2);
        ++row;
    }
    grid->addWidget(DetailCheckBox(panel, "chbArticleType", "Evidovat kusy"), row, 0, 1, 2, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    // The counter still points at the check box row, so the spare height goes to the empty row
    // below it: row 11 with all parts, row 7 with neither.
    grid->setRowStretch(row + 1, 1);
    return panel;
}

}  // namespace tulma
