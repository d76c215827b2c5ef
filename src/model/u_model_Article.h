// TModel_Article: a material catalog entry (mdArticle), with the article code tables: registration
// (bulk or piece-tracked) and sorts.
#pragma once

#include <vector>

#include "model/u_model_UnitOfMeasure.h"

namespace tulma {

// Registration as the object holds it; the table stores 0 for bulk and 1 for piece-tracked.
enum TArticleRegistration : int {
    arUnknown = 0,  // a stored value other than 0 and 1 was read
    arBulk = 1,     // only amounts are recorded
    arPieces = 2,   // every piece has its own row
};

// Sort codes; also the order of every choice list of sorts.
enum TArticleSort : int {
    asNoRevision = 0,       // "Bez revize"
    asRevision = 1,         // "S revizí"
    asPpeNoExpiry = 2,      // "OOP bez expirace"
    asPpeExpiry = 3,        // "OOP s expirací"
    asOther = 4,            // "ostatní"
    asUnknown = 5,          // any stored code outside 0..4
};

class TModel_Article : public TPersistentModel {
public:
    // Copies every field and replaces UnitOfMeasure by a copy of the source's unit (or none).
    void Assign(const TObjectEx& source) override;
    // CombinedName.
    std::string ToString() const override;
    // GetProperties("").
    TValueList GetProperties() const override;
    // Keys, each preceded by prefix: "ArticleNumber" (display form), "ArticleName", "ArticleManufacturer",
    // "ArticleModel", "ArticleTypeSpec", "ArticleNote", "ArticlePrice" ("%.2f"), "ArticleSort_cd" (the sort
    // name), "ArticleLifespan" (texts), "ArticleType" (boolean: piece-tracked), and "ArticleUnitOfMeasure"
    // (the unit's abbreviation) only when there is a unit.
    TValueList GetProperties(std::string_view prefix) const override;

    // "name;manufacturer;model;typespec" without the blank parts at its end ("Vrták;;;" is "Vrták",
    // "Vrták;;Bosch;" is "Vrták;;Bosch"); for display only, the stored fields are not combined.
    std::string CombinedName() const;
    // The name of the article's own sort.
    std::string SortName() const;

    const TModel_UnitOfMeasure* UnitOfMeasure() const { return unitOfMeasure_.get(); }
    TModel_UnitOfMeasure* UnitOfMeasure() { return unitOfMeasure_.get(); }
    // Frees the unit held before and takes unit (which may be none).
    void SetUnitOfMeasure(std::unique_ptr<TModel_UnitOfMeasure> unit);

    // Appends the names of the sorts 0..4, in code order, to list.
    static void SortNames(std::vector<std::string>& list);
    // The name of a sort code; "xxxxxxxxxxx" for any code outside 0..4.
    static std::string SortNameOf(int sort);
    // Whether a sort forces piece tracking (revision, protective equipment with expiry).
    static bool RequiresPieces(int sort);
    // Whether the pieces of a sort carry an expiry or revision date that is asked about and warned of
    // (revision, protective equipment with expiry).
    static bool PiecesCarryExpiry(int sort);
    // The sort of a stored artc_sort_cd: itself for 0..4, asUnknown for anything else.
    static TArticleSort SortFromCode(int stored);
    // The registration of a stored artc_type_cd: 0 (also null) is bulk, 1 piece-tracked, else arUnknown.
    static TArticleRegistration RegistrationFromCode(int stored);
    // The stored artc_type_cd: 1 for piece-tracked, 0 for any other value.
    static int RegistrationToCode(int registration);
    // The filter and report wording: "hromadně evidovaný", "kusově evidovaný"; empty for arUnknown.
    static std::string RegistrationName(int registration);

    // Article number; 0 or less = not yet numbered.
    int64_t Number = 0;
    std::string Name;
    std::string Manufacturer;
    std::string ModelName;
    std::string TypeSpec;
    std::string Note;
    double Price = 0;
    TArticleRegistration Registration = arBulk;
    TArticleSort Sort = asNoRevision;
    // Lifespan in weeks.
    int32_t Lifespan = 0;

protected:
    std::unique_ptr<TModel> NewInstance() const override;

private:
    std::unique_ptr<TModel_UnitOfMeasure> unitOfMeasure_;
};

}  // namespace tulma
