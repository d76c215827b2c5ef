// The Czech words the reference dataset is made of: kinds of material with their variants, units and price
// ranges, manufacturers, first and last names, departments, notes and discard reasons.
#pragma once

#include <string>
#include <vector>

namespace tulma::bench {

// One kind of material: every article of the kind is named Name + " " + one of Variants.
struct TMaterialKind {
    std::string Name;
    std::vector<std::string> Variants;
    std::string Uom;                         // abbreviation of its unit of measure ("ks", "pár", "m" ...)
    bool Pieces = false;                     // tracked piece by piece
    int Sort = 0;                            // article sort code 0..4
    double PriceLow = 0, PriceHigh = 0;      // unit price range in CZK
    std::vector<int> Lifespans;              // lifespan in weeks to choose from ({0} = none)
    std::string TypeSpec;                    // type designation (artc_typespec)
    const std::vector<std::string>* Manufacturers = nullptr;
};

struct TUnitOfMeasure {
    std::string Name, Abbreviation;
    bool CountedInPieces, IsDefault;
};

struct TDepartmentName {
    std::string Abbreviation, Name;
};

struct TSurname {
    std::string Male, Female;
};

// Every kind, bulk-registered ones first; each list is fixed and never empty.
const std::vector<TMaterialKind>& MaterialKinds();
const std::vector<TUnitOfMeasure>& UnitsOfMeasure();
const std::vector<TDepartmentName>& DepartmentNames();
const std::vector<std::string>& MaleFirstNames();
const std::vector<std::string>& FemaleFirstNames();
const std::vector<TSurname>& Surnames();
// Article notes; some hold commas, quotes and a line break, as real notes do.
const std::vector<std::string>& ArticleNotes();
const std::vector<std::string>& PieceNotes();
const std::vector<std::string>& StorageNotes();
const std::vector<std::string>& VoucherNotes();
const std::vector<std::string>& DiscardReasons();

}  // namespace tulma::bench
