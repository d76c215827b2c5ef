// The options dialog of "Excel - Uložení materiálu dle pozic": the article filter, the storage place name
// condition (operator "rovná se", "obsahuje" or "začíná na" and a text) and the page count box.
#pragma once

#include "reports/printed/u_rp_ulozenimaterialupozice.h"

namespace tulma {

class TdlgReportOptionsXLSUlozeniMaterialuPozice : public TdlgReportOptionsUlozeniMaterialuPozice {
    Q_OBJECT
public:
    explicit TdlgReportOptionsXLSUlozeniMaterialuPozice(QWidget* parent = nullptr);
};

}  // namespace tulma
