/*
 * Collects the code and the printed lines of barcode labels for pieces, articles and storage
 * places. Each public function asks a manager for rows or objects, walks them in the order
 * delivered and turns each usable one into a label. Nothing is thrown here for an unknown article
 * or an unusable number: such entries yield no label, so the result may be empty.
 */
#include "reports/data/u_rd_Labels.h"

#include <memory>

#include "foundation/u_NumberFormats.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_ScanCode.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_Piece.h"
#include "managers/u_mgr_StoragePlace.h"

namespace tulma {

namespace {

TLabelText PieceLabel(const TModel_Article& article, const TModel_Piece& piece) {
    TLabelText label;
    label.Code = PieceScanCode(article.Number, piece.Number);
    label.Lines.push_back(FormatArticleNo(article.Number) + " / " + FormatPieceNo(piece.Number));
    // The asset number takes the second line only when it is not blank; otherwise the article's
    // name moves up to that place.
    if (!IsBlank(piece.AssetNumber)) label.Lines.push_back("Inv. č.: " + Trim(piece.AssetNumber));
    label.Lines.push_back(article.Name);
    return label;
}

}  // namespace

std::vector<TLabelText> PieceLabels(int32_t toolCribId, int32_t articleId, int32_t pieceId) {
    std::vector<TLabelText> labels;
    std::unique_ptr<TModel_Article> article = TmgrArticle::Instance().GetById(articleId);
    if (!article) return labels;
    if (pieceId != -1) {
        std::unique_ptr<TModel_Piece> piece = TmgrPiece::Instance().GetById(pieceId);
        // The piece must belong to the given article and have a number above 0. The crib and the
        // state play no part on this path.
        if (piece && piece->ArticleId == articleId && piece->Number > 0) labels.push_back(PieceLabel(*article, *piece));
        return labels;
    }
    TFilter_Piece filter;
    filter.ArticleId = articleId;
    filter.ToolCribId = toolCribId;
    filter.State = TPieceState::Discarded;
    // Turns the state condition around: with false the list holds the pieces in any state but
    // Discarded.
    filter.StateEquals = false;
    std::unique_ptr<TMemTable> pieces = TmgrPiece::Instance().List(filter);
    for (pieces->First(); !pieces->Eof(); pieces->Next()) {
        std::unique_ptr<TModel_Piece> piece = TmgrPiece::Instance().ReadRow(*pieces);
        if (piece && piece->Number > 0) labels.push_back(PieceLabel(*article, *piece));
    }
    return labels;
}

std::vector<TLabelText> ArticleLabels(const TFilter_Article& filter) {
    std::vector<TLabelText> labels;
    std::unique_ptr<TMemTable> articles = TmgrArticle::Instance().List(filter, 1);
    // The field references are taken once and follow the table's current record, so AsString gives
    // the new row's value after each Next.
    const TField& number = articles->FieldByName("artc_no");
    const TField& name = articles->FieldByName("artc_nm");
    for (articles->First(); !articles->Eof(); articles->Next()) {
        // Text that is not a number becomes 0, and the next line then drops the row together with
        // zero and negative numbers.
        const int64_t value = StrToInt64Default(Trim(number.AsString()), 0);
        if (value <= 0) continue;
        labels.push_back({ArticleScanCode(value), {FormatArticleNo(value), name.AsString()}});
    }
    return labels;
}

std::vector<TLabelText> StoragePlaceLabels(const TFilter_StoragePlace& filter) {
    std::vector<TLabelText> labels;
    std::unique_ptr<TMemTable> places = TmgrStoragePlace::Instance().List(filter);
    const TField& id = places->FieldByName("stpl_id");
    const TField& name = places->FieldByName("stpl_nm");
    const TField& description = places->FieldByName("stpl_desc");
    for (places->First(); !places->Eof(); places->Next()) {
        TLabelText label{StoragePlaceScanCode(id.AsInteger()), {name.AsString()}};
        if (!IsBlank(description.AsString())) label.Lines.push_back(description.AsString());
        labels.push_back(std::move(label));
    }
    return labels;
}

}  // namespace tulma
