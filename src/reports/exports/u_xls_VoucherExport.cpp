#include "reports/exports/u_xls_VoucherExport.h"

#include "foundation/u_Clock.h"
#include "foundation/u_TextUtils.h"
#include "reports/data/u_rd_ReportTexts.h"

namespace tulma {

void TXLSVoucherExport::AddLabelLines() {
    AddLabelLine("PFiltr", "Filtr:", VoucherFilterText(*options_.VoucherFilter));
    AddLabelLine("PRazeni", "Řazení:", VoucherOrderName(options_.OrderBy));
    AddLabelLine("PZpracovano", "Zpracováno:", ProcessedAtText());
    AddLabelLine("PSestava", "Sestava:", reportId_);
}

std::string ProcessedAtText() { return DateTimeText(dmCommon().CurrentDateTime()); }

}  // namespace tulma
