// The PDF producers of the printed reports: each report's options with the defaults a launch point would
// preset, the command line's choices applied, Execute run with the pages captured instead of previewed and
// written to the PDF file.
#include <memory>

#include "foundation/u_Exceptions.h"
#include "foundation/u_Expression.h"
#include "foundation/u_UserInteraction.h"
#include "managers/u_mgr_ArticleRecord.h"
#include "managers/u_mgr_Piece.h"
#include "model/u_model_VoucherTypes.h"
#include "reports/data/u_rd_ReportChoices.h"
#include "reports/framework/u_VELDReport.h"
#include "reports/printed/u_PageEnginePainter.h"
#include "reports/printed/u_PageEnginePreview.h"
#include "reports/printed/u_rp_Registration.h"
#include "reports/printed/u_rp_doklady.h"
#include "reports/printed/u_rp_kartapracovnika.h"
#include "reports/printed/u_rp_likvidace.h"
#include "reports/printed/u_rp_materialkobjednani.h"
#include "reports/printed/u_rp_materialovekarty.h"
#include "reports/printed/u_rp_obsahkosiku.h"
#include "reports/printed/u_rp_pracovnici.h"
#include "reports/printed/u_rp_prijmy.h"
#include "reports/printed/u_rp_skladovakarta.h"
#include "reports/printed/u_rp_stitky.h"
#include "reports/printed/u_rp_stavskladukusy.h"
#include "reports/printed/u_rp_ulozenimaterialupozice.h"
#include "reports/printed/u_rp_uloznamista.h"
#include "reports/printed/u_rp_vydejky.h"
#include "reports/printed/u_rp_vypujcky.h"
#include "reports/printed/u_rp_vypujckypoterminu.h"
#include "u_report_Producers.h"

namespace tulma::report {

namespace {

// Stands in for the preview: writes the pages a report hands over to the PDF file, atomically.
class TPdfFilePreview : public TPreviewInterface {
public:
    explicit TPdfFilePreview(std::string outFile) : outFile_(std::move(outFile)) {}
    // The store is owned here only for the length of the call. ShowModal finishes the PDF before
    // it returns, so the pages may be freed right after.
    void Show(std::unique_ptr<TPageStore> store) override { ShowModal(*store); }
    void ShowModal(const TPageStore& store) override {
        WriteAtomically(outFile_, [&store](const std::string& temporary) { WritePdf(store, temporary); });
        // Set only once WriteAtomically has returned. When writing raises, the exception leaves
        // through the report's Execute and the flag stays false.
        written_ = true;
    }
    bool Written() const { return written_; }

private:
    std::string outFile_;
    bool written_ = false;
};

// Keeps the messages a report shows, so a report that shows one instead of pages can say why.
class TRecordingInteraction : public TStdErrUserInteraction {
public:
    // Information and warnings share one list in the order shown, because ProducePdf reports the
    // first of them whichever kind it was. Other interaction keeps the behaviour of the base
    // class.
    void ShowInfo(const std::string& text) override { Messages.push_back(text); }
    void ShowWarning(const std::string& text) override { Messages.push_back(text); }
    std::vector<std::string> Messages;
};

// The voucher types a launch point presets for the member of the voucher family, 0 for all.
uint32_t PresetTypes(const TVELDReportOptions& options) {
    // The concrete options class picks the preset. The result is a bit mask, so one value can
    // carry several types, as the loans do with the short-term and long-term bits joined by "|".
    // Options of any other class fall through to 0.
    if (dynamic_cast<const TqrpOptionsPrijmy*>(&options)) return TFilter_Voucher::TypeBit(vtEntry);
    if (dynamic_cast<const TqrpOptionsVypujcky*>(&options))
        return TFilter_Voucher::TypeBit(vtShortTermLoan) | TFilter_Voucher::TypeBit(vtLongTermLoan);
    if (dynamic_cast<const TqrpOptionsVydejky*>(&options)) return TFilter_Voucher::TypeBit(vtUsage);
    if (dynamic_cast<const TqrpOptionsLikvidace*>(&options)) return TFilter_Voucher::TypeBit(vtDiscard);
    return 0;
}

// The objects a report's options refer to without owning them, kept for the run.
struct TRunObjects {
    // Owns the record that the stock card options point to with a bare pointer, so it has to live
    // until Execute has returned.
    std::unique_ptr<TModel_ArticleRecord> StockCard;
};

// The label sheet's subject: the pieces of --article (or its piece --piece) in the crib, the articles (all,
// or --article), the storage places (of --crib, or all).
void ApplyLabelChoices(const std::string& reportId, TqrpOptionsStitky& labels, const TReportChoices& choices) {
    // Without --labels the sheet is for pieces, so a call that gives neither --labels nor
    // --article ends in the exception below. The words are compared exactly: "Kusy" is refused.
    const std::string subject = choices.Labels.value_or("kusy");
    if (subject == "kusy") {
        if (!choices.ArticleNumber)
            throw Exception("Sestava " + reportId + " potřebuje materiál: zadejte --article ČÍSLO (a --crib ČÍSLO).");
        labels.Subject = TLabelSubject::Pieces;
        labels.ArticleId = ArticleOfNumber(*choices.ArticleNumber)->Id;
        labels.ToolCribId = ToolCribIdOrOnly(choices);
        if (choices.PieceNumber) {
            // The piece is searched for within the article resolved above, so ArticleId must be
            // set first. PieceId is touched only when --piece was given.
            auto piece = TmgrPiece::Instance().FindByNumber(labels.ArticleId, *choices.PieceNumber);
            if (!piece) throw Exception("Kus číslo " + std::to_string(*choices.PieceNumber) + " neexistuje.");
            labels.PieceId = piece->Id;
        }
    } else if (subject == "materialy") {
        labels.Subject = TLabelSubject::Articles;
        // Without --article the filter stays as it was created. --crib and --piece are not read
        // for this subject.
        if (choices.ArticleNumber)
            labels.ArticleFilter->SetNumberCriterion(Int64Expression(TExpressionOperator::Equal(), *choices.ArticleNumber));
    } else if (subject == "mista") {
        labels.Subject = TLabelSubject::StoragePlaces;
        if (choices.CribNumber) labels.StoragePlaceFilter->ToolCribId = ToolCribIdOfNumber(*choices.CribNumber);
    } else {
        throw Exception("Hodnota volby --labels musí být kusy, materialy nebo mista.");
    }
}

// The class of the options selects a single branch, and a choice that branch does not read is
// ignored without a message: --worker changes nothing on a stock card. Options that match no
// branch get only PageCount. What the options merely point to goes into objects, which the caller
// must keep until the report has run.
void ApplyChoices(const std::string& reportId, TVELDReportOptions& options, const TReportChoices& choices,
                  TRunObjects& objects) {
    options.PageCount = choices.CountPages;
    if (auto* vouchers = dynamic_cast<TqrpOptionsVoucherReport*>(&options)) {
        // The preset is assigned first and the command line's choices are applied to the same
        // filter afterwards. PresetTypes needs the whole options object, since the report is told
        // apart by its derived class and not by the filter.
        vouchers->VoucherFilter->VoucherTypes = PresetTypes(options);
        ApplyVoucherChoices(*vouchers->VoucherFilter, choices);
    } else if (auto* stock = dynamic_cast<TqrpOptionsStavSkladu*>(&options)) {
        ApplyStockCardChoices(*stock->StockCardFilter, choices);
    } else if (auto* storage = dynamic_cast<TqrpOptionsUlozeniMaterialuPozice*>(&options)) {
        // Asks for amounts strictly above zero, so a storage record holding 0.0 does not match.
        // This is set whatever the command line says.
        storage->StorageFilter->SetAmountCriterion(FloatExpression(TExpressionOperator::Greater(), 0.0));
        ApplyStorageChoices(*storage->StorageFilter, *storage->StoragePlaceFilter, *storage->ArticleFilter, choices);
    } else if (auto* places = dynamic_cast<TqrpOptionsUloznaMista*>(&options)) {
        if (choices.CribNumber) places->StoragePlaceFilter->ToolCribId = ToolCribIdOfNumber(*choices.CribNumber);
    } else if (auto* articles = dynamic_cast<TqrpOptionsMaterialoveKarty*>(&options)) {
        ApplyArticleChoice(*articles->ArticleFilter, choices);
    } else if (auto* card = dynamic_cast<TqrpOptionsSkladovaKarta*>(&options)) {
        if (!choices.ArticleNumber)
            throw Exception("Sestava " + reportId + " potřebuje skladovou kartu: zadejte --article ČÍSLO (a --crib ČÍSLO).");
        // A stock card belongs to one crib and one article, so both must be settled before the
        // lookup. The value -1 means that no crib could be determined, and the clerk is then asked
        // for --crib.
        const int32_t crib = ToolCribIdOrOnly(choices);
        if (crib == -1) throw Exception("Sestava " + reportId + " potřebuje výdejnu: zadejte --crib ČÍSLO.");
        objects.StockCard =
            TmgrArticleRecord::Instance().GetByCribAndArticle(crib, ArticleOfNumber(*choices.ArticleNumber)->Id);
        if (!objects.StockCard)
            throw Exception("Materiál číslo " + std::to_string(*choices.ArticleNumber) + " nemá ve výdejně skladovou kartu.");
        // Borrowed pointer; objects keeps the ownership.
        card->StockCard = objects.StockCard.get();
    } else if (auto* worker = dynamic_cast<TqrpOptionsKartaPracovnika*>(&options)) {
        if (!choices.WorkerNumber)
            throw Exception("Sestava " + reportId + " potřebuje pracovníka: zadejte --worker ČÍSLO.");
        worker->Worker = WorkerOfNumber(*choices.WorkerNumber);
    } else if (auto* labels = dynamic_cast<TqrpOptionsStitky*>(&options)) {
        ApplyLabelChoices(reportId, *labels, choices);
    } else if (auto* overdue = dynamic_cast<TqrpOptionsVypujckyPoTerminu*>(&options)) {
        if (choices.CribNumber) overdue->ToolCribId = ToolCribIdOfNumber(*choices.CribNumber);
    } else if (auto* order = dynamic_cast<TqrpOptionsMaterialKObjednani*>(&options)) {
        if (choices.CribNumber) order->ToolCribId = ToolCribIdOfNumber(*choices.CribNumber);
    } else if (auto* cart = dynamic_cast<TqrpOptionsObsahKosiku*>(&options)) {
        // Without --user the cart stays the one the options were created with.
        if (choices.UserLogin) cart->UserId = UserIdOfLogin(*choices.UserLogin);
    }
}

// Runs one report with two program-wide hooks replaced: the preview, which writes the PDF, and the
// user interaction, which records messages. The choices are applied before either is replaced, so
// an error in them leaves nothing to restore. From then on both the normal and the failing path
// must put the hooks back.
void ProducePdf(TVELDReport& report, const TReportChoices& choices, const std::string& outFile) {
    auto options = report.OptionsClass().Create();
    TRunObjects objects;
    ApplyChoices(report.ReportId, *options, choices, objects);

    auto preview = std::make_unique<TPdfFilePreview>(outFile);
    // Ownership moves to the registration on the next line, so this bare pointer is the only way
    // left to ask whether pages arrived. The same holds for messages below.
    TPdfFilePreview* pdf = preview.get();
    RegisterPreviewInterface(std::move(preview));
    auto interaction = std::make_unique<TRecordingInteraction>();
    TRecordingInteraction* messages = interaction.get();
    auto previous = InstallUserInteraction(std::move(interaction));
    bool written = false;
    std::vector<std::string> shown;
    try {
        report.Execute(*options);
        // Both results are copied out while the two objects are still installed; pdf and messages
        // must not be used after the hooks are put back.
        written = pdf->Written();
        shown = messages->Messages;
    } catch (...) {
        // Catches everything, not only Exception, so that no failure leaves the recorder or the
        // PDF preview installed for later code. The error itself is passed on unchanged.
        InstallUserInteraction(std::move(previous));
        RegisterPreviewInterface(nullptr);
        throw;
    }
    InstallUserInteraction(std::move(previous));
    RegisterPreviewInterface(nullptr);
    // A normal return from Execute does not prove that a file exists, as a report may show a
    // message and hand over no pages. With the messages "A" and "B" the error reads "A"; with none
    // it is the general sentence. When a file was written, recorded messages are dropped.
    if (!written) throw Exception(shown.empty() ? "Sestava " + report.ReportId + " nevytvořila žádnou stránku." : shown.front());
}

}  // namespace

// The reports must be registered before PrintedReports is walked. Each producer captures the bare
// report pointer, so the report objects have to outlive the registered producers. Nothing is run
// here; ProducePdf starts only when a producer is called.
void RegisterPrintedReportProducers() {
    RegisterPrintedReports();
    for (TVELDReport* report : PrintedReports()) {
        RegisterFileProducer({report->ReportId, report->Title, ".pdf",
                              [report](const TReportChoices& choices, const std::string& outFile) {
                                  ProducePdf(*report, choices, outFile);
                              }});
    }
}

}  // namespace tulma::report
