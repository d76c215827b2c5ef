#include "managers/u_mgr_Article.h"

#include <array>
#include <utility>

#include "foundation/u_Exceptions.h"
#include "foundation/u_NumberFormats.h"
#include "foundation/u_Settings.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_ArticleRecord.h"
#include "managers/u_mgr_Piece.h"
#include "managers/u_mgr_RowLookup.h"
#include "managers/u_mgr_UnitOfMeasure.h"
#include "store/u_TableUtils.h"
#include "store/u_dmDatabase.h"

namespace tulma {

// ---------------------------------------------------------------------------------------------------------
// TFilter_Article

std::unique_ptr<TObjectEx> TFilter_Article::Clone() const {
    auto copy = std::make_unique<TFilter_Article>();
    copy->Assign(*this);
    return copy;
}

void TFilter_Article::Assign(const TObjectEx& source) {
    TFiltr_Base::Assign(source);
    auto* s = dynamic_cast<const TFilter_Article*>(&source);
    if (s == nullptr || s == this) return;
    number_ = CopyExpression(s->number_);
    name_ = CopyExpression(s->name_);
    manufacturer_ = CopyExpression(s->manufacturer_);
    model_ = CopyExpression(s->model_);
    typeSpec_ = CopyExpression(s->typeSpec_);
    note_ = CopyExpression(s->note_);
    registration_ = CopyExpression(s->registration_);
    price_ = CopyExpression(s->price_);
    sort_ = CopyExpression(s->sort_);
    lifespan_ = CopyExpression(s->lifespan_);
}

namespace {

// "<label><operator> <text>": the registration and sort sections name their operand whatever the operator.
void AddNamedSection(TFilterDescription& description, std::string_view label, const TExpression* condition,
                     const std::string& valueName) {
    if (condition == nullptr || condition->Operator() == nullptr) return;
    description.AddSection(std::string(label) + condition->Operator()->Name() + " " + valueName);
}

}  // namespace

std::string TFilter_Article::GetDescription() const {
    TFilterDescription description;
    description.Add("Číslo ", number_.get(), IntegerOperandText);
    description.Add("Název ", name_.get(), QuotedTextOperand);
    description.Add("Výrobce ", manufacturer_.get(), QuotedTextOperand);
    description.Add("Model ", model_.get(), QuotedTextOperand);
    description.Add("Typ ", typeSpec_.get(), QuotedTextOperand);
    description.Add("Poznámka ", note_.get(), QuotedTextOperand);
    if (registration_) {
        const bool pieces = WholeOperand(registration_.get(), 1).value_or(0) == 1;
        AddNamedSection(description, "Druh ", registration_.get(),
                        TModel_Article::RegistrationName(pieces ? arPieces : arBulk));
    }
    if (sort_) {
        const int64_t code = WholeOperand(sort_.get(), 1).value_or(-1);
        AddNamedSection(description, "Evidence ", sort_.get(),
                        TModel_Article::SortNameOf(code >= 0 && code <= asOther ? static_cast<int>(code) : -1));
    }
    description.Add("Cena ", price_.get(), FloatOperandFormat("0.00"));
    description.Add("Životnost ", lifespan_.get(), FloatOperandFormat("0"));
    return description.Text();
}

std::optional<int64_t> WholeOperand(const TExpression* expression, int n) {
    if (expression == nullptr) return std::nullopt;
    const TObjectEx* operand = expression->Operand(n);
    if (auto* i = dynamic_cast<const TInteger*>(operand)) return i->Value;
    if (auto* l = dynamic_cast<const TInt64*>(operand)) return l->Value;
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------------------
// Listing helpers shared with the stock card listing

void AddJoinedArticleColumns(TMemTable& table) {
    AddField(table, "artc_no", TFieldType::String, 10);
    AddField(table, "artc_nm", TFieldType::String, 50);
    AddField(table, "artc_manufacturer", TFieldType::String, 30);
    AddField(table, "artc_model", TFieldType::String, 30);
    AddField(table, "artc_typespec", TFieldType::String, 200);
    AddField(table, "artc_note", TFieldType::String, 400);
    AddField(table, "artc_type_cd", TFieldType::Integer);
    AddField(table, "uom_id", TFieldType::Integer);
    AddField(table, "artc_price", TFieldType::Float);
    AddField(table, "artc_lifespan", TFieldType::Integer);
    AddField(table, "artc_sort_cd", TFieldType::Integer);
}

void AddUnitColumns(TMemTable& table) {
    AddField(table, "uom_nm", TFieldType::String, 20);
    AddField(table, "uom_abbr", TFieldType::String, 5);
    AddField(table, "uom_pieces", TFieldType::String, 1);
    AddField(table, "uom_default", TFieldType::String, 1);
}

void SortArticleListing(TMemTable& table, int sortMode) {
    table.SortOn(sortMode == 2 ? "artc_nm;_artno" : "_artno", true);
}

bool LocateArticleNumber(TMemTable& table, int64_t number) {
    if (table.IsEmpty()) return false;
    return table.Locate("artc_no", TLocateValue{std::to_string(number)});
}

// ---------------------------------------------------------------------------------------------------------
// TmgrArticle

namespace {

// Lower case as the name suggestions compare: ASCII letters and the Czech capitals; nothing else changes.
std::string LowerCzech(std::string_view text) {
    static const std::array<std::pair<std::string_view, std::string_view>, 15> kCapitals = {{
        {"Á", "á"}, {"É", "é"}, {"Í", "í"}, {"Ó", "ó"}, {"Ú", "ú"}, {"Ů", "ů"}, {"Ý", "ý"}, {"Č", "č"},
        {"Ď", "ď"}, {"Ě", "ě"}, {"Ň", "ň"}, {"Ř", "ř"}, {"Š", "š"}, {"Ť", "ť"}, {"Ž", "ž"},
    }};
    std::string lowered;
    lowered.reserve(text.size());
    for (std::string_view character : Utf8Characters(text)) {
        if (character.size() == 1) {
            char c = character[0];
            lowered += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            continue;
        }
        std::string_view replacement = character;
        for (const auto& [capital, small] : kCapitals) {
            if (character == capital) {
                replacement = small;
                break;
            }
        }
        lowered += replacement;
    }
    return lowered;
}

// The registration and sort conditions compare their operand for equality whatever the operator.
bool MatchesCode(const TExpression* condition, int64_t value) {
    if (condition == nullptr) return true;
    auto wanted = WholeOperand(condition, 1);
    return !wanted || *wanted == value;
}

// A number the article number column can hold without losing digits.
void CheckNumberFits(int64_t number) {
    if (number > TmgrArticle::MaxNumber || number < -TmgrArticle::MaxNumber / 10)
        throw EVELDException("Materiál musí mít zadáno platné číslo !");
}

}  // namespace

void TmgrArticle::NewId(TModel_Article& article) {
    article.Id = NextIntegerValue(GetDatabase().mdArticle(), "artc_id");
}

void TmgrArticle::NewNumber(TModel_Article& article) { article.Number = NextNumber(); }

int64_t TmgrArticle::NextNumber() const {
    const TMemTable& table = GetDatabase().mdArticle();
    const int field = table.FieldByName("artc_no").Index();
    int64_t highest = 0;
    for (int row = 0, count = table.RecordCount(); row < count; ++row) {
        if (table.CellIsNull(row, field)) continue;
        const int64_t number = StrToInt64Default(table.CellText(row, field), 0);
        if (number > highest) highest = number;
    }
    return highest + 1;
}

int TmgrArticle::AppendArticle(const TModel_Article& article) {
    TMemTable& table = GetDatabase().mdArticle();
    AppendRow(table, [&](TMemTable& t) {
        t.FieldByName("artc_id").SetAsInteger(article.Id);
        t.FieldByName("artc_no").SetAsString(std::to_string(article.Number));
        t.FieldByName("artc_nm").SetAsString(article.Name);
        t.FieldByName("artc_manufacturer").SetAsString(article.Manufacturer);
        t.FieldByName("artc_model").SetAsString(article.ModelName);
        t.FieldByName("artc_typespec").SetAsString(article.TypeSpec);
        t.FieldByName("artc_note").SetAsString(article.Note);
        t.FieldByName("artc_type_cd").SetAsInteger(TModel_Article::RegistrationToCode(article.Registration));
        t.FieldByName("artc_price").SetAsFloat(article.Price);
        t.FieldByName("artc_lifespan").SetAsInteger(article.Lifespan);
        t.FieldByName("artc_sort_cd").SetAsInteger(article.Sort);
        t.FieldByName("artc_sort_desc").SetAsString(article.SortName());
        if (article.UnitOfMeasure() != nullptr) t.FieldByName("uom_id").SetAsInteger(article.UnitOfMeasure()->Id);
    });
    return table.RecNo();
}

void TmgrArticle::Insert(TModel_Article& article, bool createCards,
                         const std::vector<std::unique_ptr<TModel_ToolCrib>>* toolCribs) {
    const int64_t number = article.Number > 0 ? article.Number : NextNumber();
    CheckNumberFits(number);
    ChangeAndCommit([&] {
        if (article.Id == -1) NewId(article);
        article.Number = number;
        const int recNo = AppendArticle(article);
        if (createCards && toolCribs != nullptr) {
            for (const auto& crib : *toolCribs) {
                if (!crib) continue;
                TModel_ArticleRecord card;
                card.ToolCribId = crib->Id;
                card.SetArticle(CopyOwned(&article));
                TmgrArticleRecord::Instance().InsertNoCommit(card, -1);
            }
        }
        GetDatabase().ArticleNoIndex().Add(std::to_string(article.Number), recNo);
    });
}

void TmgrArticle::ValidateUpdate(const TModel_Article& newArticle, const TModel_Article* stored) {
    if (stored == nullptr) throw EVELDException("Chyba integrity dat!");
    if (newArticle.Number == 0) throw EVELDException("Materiál musí mít zadáno platné číslo !");
    if (newArticle.Number != stored->Number) {
        CheckNumberFits(newArticle.Number);
        if (GetByNumber(newArticle.Number)) throw EVELDException("Materiál se zadaným číslem již existuje !");
    }
    if (stored->Registration == arPieces && newArticle.Registration != arPieces &&
        TmgrPiece::Instance().ArticleHasPieces(stored->Id))
        throw EVELDException("Nelze změnit na hromadně evidovaný materiál - existují kusy!");
    if (stored->Registration != arPieces && newArticle.Registration == arPieces &&
        TmgrArticleRecord::Instance().ArticleHasStock(stored->Id))
        throw EVELDException("Nelze změnit na kusově evidovaný mat. - existuje množství na skl. kartě!");
}

void TmgrArticle::Update(const TModel_Article& article) {
    std::unique_ptr<TModel_Article> stored = GetById(article.Id);
    ValidateUpdate(article, stored.get());
    ChangeAndCommit([&] { UpdateNoCommit(article, *stored); });
}

void TmgrArticle::UpdateNoCommit(const TModel_Article& newArticle, const TModel_Article& stored) {
    TMemTable& table = GetDatabase().mdArticle();
    if (!LocateInteger(table, "artc_id", stored.Id)) return;
    const int recNo = table.RecNo();
    const std::string oldKey = table.FieldByName("artc_no").AsString();
    const bool numberChanged = newArticle.Number != stored.Number;
    const TModel_UnitOfMeasure* oldUnit = stored.UnitOfMeasure();
    const TModel_UnitOfMeasure* newUnit = newArticle.UnitOfMeasure();
    const bool unitChanged = oldUnit != nullptr ? !oldUnit->Equals(newUnit) : newUnit != nullptr;
    EditCurrentRow(table, [&](TMemTable& t) {
        auto writeText = [&](const char* field, const std::string& now, const std::string& before) {
            if (now != before) t.FieldByName(field).SetAsString(now);
        };
        if (numberChanged) t.FieldByName("artc_no").SetAsString(std::to_string(newArticle.Number));
        writeText("artc_nm", newArticle.Name, stored.Name);
        writeText("artc_manufacturer", newArticle.Manufacturer, stored.Manufacturer);
        writeText("artc_model", newArticle.ModelName, stored.ModelName);
        writeText("artc_typespec", newArticle.TypeSpec, stored.TypeSpec);
        writeText("artc_note", newArticle.Note, stored.Note);
        if (unitChanged) {
            if (newUnit != nullptr) t.FieldByName("uom_id").SetAsInteger(newUnit->Id);
            else t.FieldByName("uom_id").Clear();
        }
        if (newArticle.Price != stored.Price) t.FieldByName("artc_price").SetAsFloat(newArticle.Price);
        if (newArticle.Lifespan != stored.Lifespan) t.FieldByName("artc_lifespan").SetAsInteger(newArticle.Lifespan);
        if (newArticle.Sort != stored.Sort) {
            t.FieldByName("artc_sort_cd").SetAsInteger(newArticle.Sort);
            t.FieldByName("artc_sort_desc").SetAsString(newArticle.SortName());
        }
        if (newArticle.Registration != stored.Registration)
            t.FieldByName("artc_type_cd").SetAsInteger(TModel_Article::RegistrationToCode(newArticle.Registration));
    });
    if (numberChanged) GetDatabase().ArticleNoIndex().ChangeKey(oldKey, std::to_string(newArticle.Number), recNo);
}

void TmgrArticle::ValidateDelete(const TModel_Article& article) {
    if (TmgrArticleRecord::Instance().ArticleHasCards(article.Id))
        throw EVELDException("Nelze zrušit materiál, ke kterému existuje skladová karta");
}

void TmgrArticle::Delete(const TModel_Article& article) {
    ValidateDelete(article);
    ChangeAndCommit([&] {
        TMemTable& table = GetDatabase().mdArticle();
        if (!LocateInteger(table, "artc_id", article.Id)) return;
        const int recNo = table.RecNo();
        table.Delete();
        GetDatabase().ArticleNoIndex().RemoveRecNo(recNo);
    });
}

std::unique_ptr<TModel_Article> TmgrArticle::GetById(int32_t id) {
    TMemTable& table = GetDatabase().mdArticle();
    if (!MoveToRecord(table, RecordOf(id))) return nullptr;
    return ReadRow(table);
}

int TmgrArticle::RecordOf(int32_t id) { return records_.Find(GetDatabase().mdArticle(), id); }

std::unique_ptr<TModel_Article> TmgrArticle::GetByNumber(int64_t number) {
    TMemTable& table = GetDatabase().mdArticle();
    if (table.IsEmpty() || !table.Locate("artc_no", TLocateValue{std::to_string(number)})) return nullptr;
    return ReadRow(table);
}

TArticleColumns::TArticleColumns(const TMemTable& table)
    : id_(table.FieldByName("artc_id")), number_(table.FieldByName("artc_no")), name_(table.FieldByName("artc_nm")),
      manufacturer_(table.FieldByName("artc_manufacturer")), model_(table.FieldByName("artc_model")),
      typeSpec_(table.FieldByName("artc_typespec")), note_(table.FieldByName("artc_note")),
      price_(table.FieldByName("artc_price")), lifespan_(table.FieldByName("artc_lifespan")),
      sort_(table.FieldByName("artc_sort_cd")), registration_(table.FieldByName("artc_type_cd")) {}

void TArticleColumns::Read(TModel_Article& article) const {
    article.Id = id_.AsInteger();
    article.Number = FieldAsInt64(number_);
    article.Name = name_.AsString();
    article.Manufacturer = manufacturer_.AsString();
    article.ModelName = model_.AsString();
    article.TypeSpec = typeSpec_.AsString();
    article.Note = note_.AsString();
    article.Price = price_.AsFloat();
    article.Lifespan = lifespan_.AsInteger();
    article.Sort = TModel_Article::SortFromCode(sort_.AsInteger());
    article.Registration = TModel_Article::RegistrationFromCode(registration_.AsInteger());
}

void TmgrArticle::ReadFields(const TMemTable& table, TModel_Article& article) { TArticleColumns(table).Read(article); }

std::unique_ptr<TModel_Article> TmgrArticle::ReadRow(const TMemTable& table) const {
    if (table.IsEmpty()) return nullptr;
    auto article = std::make_unique<TModel_Article>();
    ReadFields(table, *article);
    const TField& unit = table.FieldByName("uom_id");
    if (!unit.IsNull()) article->SetUnitOfMeasure(TmgrUnitOfMeasure::Instance().GetById(unit.AsInteger()));
    return article;
}

bool TmgrArticle::Matches(const TFilter_Article& filter, const TModel_Article& article) const {
    return MatchesCode(filter.RegistrationCriterion(), article.Registration == arPieces ? 1 : 0) &&
           MatchesInteger(filter.NumberCriterion(), article.Number) &&
           MatchesFloat(filter.PriceCriterion(), article.Price, false) &&
           MatchesFloat(filter.LifespanCriterion(), article.Lifespan, false) &&
           MatchesCode(filter.SortCriterion(), article.Sort) &&
           MatchesText(filter.NameCriterion(), article.Name) &&
           MatchesText(filter.ManufacturerCriterion(), article.Manufacturer) &&
           MatchesText(filter.ModelCriterion(), article.ModelName) &&
           MatchesText(filter.TypeSpecCriterion(), article.TypeSpec) &&
           MatchesText(filter.NoteCriterion(), article.Note);
}

bool TmgrArticle::RowMatches(const TFilter_Article& filter) {
    const TMemTable& table = GetDatabase().mdArticle();
    if (table.IsEmpty()) return false;
    TModel_Article article;
    ReadFields(table, article);
    return Matches(filter, article);
}

std::unique_ptr<TMemTable> TmgrArticle::List(const TFilter_Article& filter, int sortMode) {
    TdmDatabase& db = GetDatabase();
    TMemTable& articles = db.mdArticle();
    TMemTable& units = db.mdUom();

    auto result = std::make_unique<TMemTable>();
    result->CopyStructure(articles);
    AddUnitColumns(*result);
    AddField(*result, "_artno", TFieldType::String, GetSettings().ArtNoMaskLength());
    AddField(*result, "_combined_nm", TFieldType::String, 310);
    TField& artNo = result->FieldByName("_artno");
    TField& combinedName = result->FieldByName("_combined_nm");

    // An exact number is answered by the index; any other filter walks the catalog.
    std::vector<int> candidates;
    const TExpression* number = filter.NumberCriterion();
    auto exactNumber = WholeOperand(number, 1);
    const bool indexed = number != nullptr && number->Operator() == &TExpressionOperator::Equal() && exactNumber;
    if (indexed) {
        candidates = db.ArticleNoIndex().FindAll(std::to_string(*exactNumber));
    } else {
        candidates.reserve(static_cast<size_t>(articles.RecordCount()));
        for (int recNo = 1; recNo <= articles.RecordCount(); ++recNo) candidates.push_back(recNo);
    }

    const TRowLookup unitRows(units, "uom_id");
    const TArticleColumns columns(articles);
    const TFieldCopier articleCopier(articles, *result);
    const TFieldCopier unitCopier(units, *result);
    const TField& unit = articles.FieldByName("uom_id");
    TModel_Article article;
    for (int recNo : candidates) {
        if (recNo < 1 || recNo > articles.RecordCount()) continue;
        articles.SetRecNo(recNo);
        columns.Read(article);
        if (!Matches(filter, article)) continue;
        AppendRow(*result, [&](TMemTable&) {
            articleCopier.Copy();
            if (!unit.IsNull() && MoveToRecord(units, unitRows.Find(unit.AsInteger()))) unitCopier.Copy();
            combinedName.SetAsString(article.CombinedName());
            artNo.SetAsString(FormatArticleNo(article.Number));
        });
    }

    if (!result->IsEmpty()) {
        SetFieldFormat(*result, "artc_price", ",0.00", 14, true);
        SortArticleListing(*result, sortMode);
    }
    result->First();
    return result;
}

std::vector<std::string> TmgrArticle::NameSuggestions(std::string_view prefix, int maxCount) {
    const std::string wanted = LowerCzech(prefix);
    const int length = Utf8Length(prefix);
    const TMemTable& table = GetDatabase().mdArticle();
    const int field = table.FieldByName("artc_nm").Index();
    std::vector<std::string> names;
    std::vector<std::string> loweredNames;
    for (int row = 0, count = table.RecordCount(); row < count; ++row) {
        if (maxCount > 0 && static_cast<int>(names.size()) >= maxCount) break;
        std::string_view name = table.CellText(row, field);
        if (LowerCzech(Utf8Left(name, length)) != wanted) continue;
        std::string lowered = LowerCzech(name);
        bool known = false;
        for (const auto& existing : loweredNames) known = known || existing == lowered;
        if (known) continue;
        names.emplace_back(name);
        loweredNames.push_back(std::move(lowered));
    }
    return names;
}

bool TmgrArticle::NameExists(std::string_view name) {
    const std::string wanted = LowerCzech(name);
    const TMemTable& table = GetDatabase().mdArticle();
    const int field = table.FieldByName("artc_nm").Index();
    for (int row = 0, count = table.RecordCount(); row < count; ++row) {
        if (LowerCzech(table.CellText(row, field)) == wanted) return true;
    }
    return false;
}

}  // namespace tulma
