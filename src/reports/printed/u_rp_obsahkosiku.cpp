/*
 * Prints the contents of one user's cart as a landscape list with a box to tick by hand on each
 * line. Execute settles which user is meant, fetches that user's cart, and either stops with a
 * message or loads the items into a framed report and previews it. The factory at the end hands
 * the report object out through its base type.
 */
#include "reports/printed/u_rp_obsahkosiku.h"

#include "foundation/u_UserInteraction.h"
#include "managers/u_mgr_Cart.h"
#include "managers/u_mgr_Login.h"
#include "reports/data/u_rd_ReportTexts.h"
#include "reports/printed/u_rp_ReportKit.h"
#include "store/u_TableUtils.h"

namespace tulma {

namespace {

class TReportObsahKosiku : public TPrintedReport {
public:
    TReportObsahKosiku()
        : TPrintedReport("TUL-000-kos", "Obsah košíku", TReportOptionsClass::Of<TqrpOptionsObsahKosiku>(), DialogClassOf<TdlgReportOptionsObsahKosiku>()) {}

    void Execute(TVELDReportOptions& baseOptions) override {
        auto& options = dynamic_cast<TqrpOptionsObsahKosiku&>(baseOptions);
        int32_t userId = options.UserId;
        // An explicit UserId wins; -1 is replaced by the logged-in user's id. With nobody logged
        // in it stays -1 and the lookup below is skipped.
        if (userId == -1 && TmgrLogin::Instance().CurrentUser() != nullptr) userId = TmgrLogin::Instance().CurrentUser()->Id;
        auto cart = userId == -1 ? nullptr : TmgrCart::Instance().GetByUser(userId);
        // No user and a user without a cart end the same way: a message and no preview.
        if (!cart) {
            ShowInfo("Košík je prázdný.");
            return;
        }
        TStandardFrameTexts texts = FrameTexts();
        texts.HeaderFields = {{"Výdejna:", ToolCribText(cart->ToolCribId)}};
        TFramedReport framed(QPageLayout::Landscape, texts);
        auto items = TmgrCart::Instance().ItemList(cart->Id);
        // The format must be set before the table is moved into the report, because items is null
        // after the move.
        SetFieldFormat(*items, "citm_am", ",0.000", 15, true);
        framed.Report().SetOwnedDataSet(std::move(items));
        using A = TTextAlign;
        AddColumns(framed.Report(),
                   FitColumns({FieldColumn("Č. materiálu", "_artno", 20),
                               FieldColumn("Materiál", "_combined_nm", 80, A::Left, true),
                               FieldColumn("Množství", "citm_am", 20, A::Right), FieldColumn("MJ", "uom_abbr", 10),
                               FieldColumn("Kus", "_pieceno", 10, A::Center),
                               FieldColumn("Inventární číslo", "pice_asset_no", 30),
                               FieldColumn("Výrobní číslo", "pice_serial_no", 30),
                               FieldColumn("Úložné místo", "stpl_nm", 30),
                               ElementColumn("", TColumnKind::TickBox, "shpTick", 6)},
                              framed.Width()));
        framed.Preview(options.PageCount);
    }
};

}  // namespace

std::unique_ptr<TVELDReport> CreateObsahKosikuReport() { return std::make_unique<TReportObsahKosiku>(); }

}  // namespace tulma
