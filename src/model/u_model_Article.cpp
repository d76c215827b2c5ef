/*
 * Copies an article's fields between models and turns its codes into names and flags. SortFromCode
 * and RegistrationFromCode map codes they do not know to an unknown value; SortNameOf and
 * RequiresPieces pass through the former before indexing their tables, while PiecesCarryExpiry
 * compares the code as given. CombinedName serves as the text form, and GetProperties flattens the
 * article into prefixed name and text pairs.
 */
#include "model/u_model_Article.h"

#include <array>
#include <iterator>

#include "foundation/u_NumberFormats.h"
#include "foundation/u_TextUtils.h"
#include "store/u_TableSchema.h"

namespace tulma {
namespace {

// The name of the sort every stored code outside 0..4 reads as; 0..4 are named by the table schema.
constexpr const char* kUnknownSortName = "xxxxxxxxxxx";
// Indexed by TArticleSort value, so the entries must follow the enum's order; sorts 1 and 3
// require pieces.
constexpr std::array<bool, 6> kSortRequiresPieces = {false, true, false, true, false, false};

}  // namespace

void TModel_Article::Assign(const TObjectEx& source) {
    TPersistentModel::Assign(source);
    auto* s = dynamic_cast<const TModel_Article*>(&source);
    // A source of another class has passed on its base part by now; the article's own fields stay
    // as they were.
    if (s == nullptr) return;
    Number = s->Number;
    Name = s->Name;
    Manufacturer = s->Manufacturer;
    ModelName = s->ModelName;
    TypeSpec = s->TypeSpec;
    Note = s->Note;
    Price = s->Price;
    Registration = s->Registration;
    // The unit is owned by its article, so the copy gets a unit object of its own instead of
    // sharing the pointer.
    unitOfMeasure_ = CopyOwned(s->unitOfMeasure_.get());
    Sort = s->Sort;
    Lifespan = s->Lifespan;
}

std::string TModel_Article::ToString() const { return CombinedName(); }

TValueList TModel_Article::GetProperties() const { return GetProperties(""); }

TValueList TModel_Article::GetProperties(std::string_view prefix) const {
    std::string p(prefix);
    TValueList list;
    list.AddText(p + "ArticleNumber", FormatArticleNo(Number));
    list.AddText(p + "ArticleName", Name);
    list.AddText(p + "ArticleManufacturer", Manufacturer);
    list.AddText(p + "ArticleModel", ModelName);
    list.AddText(p + "ArticleTypeSpec", TypeSpec);
    list.AddText(p + "ArticleNote", Note);
    list.AddText(p + "ArticlePrice", FixedText(Price, 2));
    list.AddText(p + "ArticleSort_cd", SortName());
    list.AddText(p + "ArticleLifespan", std::to_string(Lifespan));
    list.AddBoolean(p + "ArticleType", Registration == arPieces);
    // Without a unit the entry is absent, not blank.
    if (unitOfMeasure_) list.AddText(p + "ArticleUnitOfMeasure", unitOfMeasure_->Abbreviation);
    return list;
}

std::string TModel_Article::CombinedName() const {
    // Blank parts at the end are left out (a clerk reads "Rukavice", not "Rukavice;;;"); a blank part before a
    // filled one keeps its place, so each part stays where the reader expects it.
    const std::string* parts[] = {&Name, &Manufacturer, &ModelName, &TypeSpec};
    size_t count = std::size(parts);
    while (count > 1 && IsBlank(*parts[count - 1])) --count;
    // The name stays even when blank, since the count stops at 1. With name "A", no manufacturer,
    // model "B" and no type, the count drops from 4 to 3 and the result is "A;;B".
    std::string combined = *parts[0];
    for (size_t i = 1; i < count; ++i) combined += ";" + *parts[i];
    return combined;
}

std::string TModel_Article::SortName() const { return SortNameOf(Sort); }

void TModel_Article::SetUnitOfMeasure(std::unique_ptr<TModel_UnitOfMeasure> unit) { unitOfMeasure_ = std::move(unit); }

void TModel_Article::SortNames(std::vector<std::string>& list) {
    // Appends in code order without clearing, so positions match the sort codes when the list
    // arrives empty.
    for (int sort = asNoRevision; sort <= asOther; ++sort) list.emplace_back(ArticleSortNames[static_cast<size_t>(sort)]);
}

std::string TModel_Article::SortNameOf(int sort) {
    TArticleSort known = SortFromCode(sort);
    return known == asUnknown ? kUnknownSortName : ArticleSortNames[static_cast<size_t>(known)];
}

bool TModel_Article::RequiresPieces(int sort) { return kSortRequiresPieces[static_cast<size_t>(SortFromCode(sort))]; }

bool TModel_Article::PiecesCarryExpiry(int sort) { return sort == asRevision || sort == asPpeExpiry; }

TArticleSort TModel_Article::SortFromCode(int stored) {
    // The range test comes before the cast, so a code such as -1 or 9 never becomes an enum value
    // that would index past a table.
    return stored >= asNoRevision && stored <= asOther ? static_cast<TArticleSort>(stored) : asUnknown;
}

TArticleRegistration TModel_Article::RegistrationFromCode(int stored) {
    switch (stored) {
        case 0: return arBulk;
        case 1: return arPieces;
        default: return arUnknown;
    }
}

// Anything but arPieces is written as 0, so arUnknown reads back as arBulk.
int TModel_Article::RegistrationToCode(int registration) { return registration == arPieces ? 1 : 0; }

std::string TModel_Article::RegistrationName(int registration) {
    switch (registration) {
        case arBulk: return "hromadně evidovaný";
        case arPieces: return "kusově evidovaný";
        default: return {};
    }
}

std::unique_ptr<TModel> TModel_Article::NewInstance() const { return std::make_unique<TModel_Article>(); }

}  // namespace tulma
