// What a demonstration tool crib is made of: Czech material names (consumables, tools with revisions,
// protective equipment with and without expiry), departments, worker names and storage places.
#pragma once

#include <string>
#include <vector>

namespace tulma {

struct TDemoMaterial {
    std::string Name;
    std::string Manufacturer;
    std::string TypeSpec;
    std::string Unit;     // abbreviation of one of the units a new data directory has
    double Price;
    int Sort;             // article sort code 0..4
    bool Pieces;          // piece-tracked
    int LifespanWeeks;
    int ReceiptAmount;    // a usual receipt: units of a bulk material, pieces of a tracked one
};

struct TDemoDepartment {
    std::string Abbreviation;
    std::string Name;
};

// Ordered so that any leading part of the list mixes bulk and piece-tracked materials of every sort.
const std::vector<TDemoMaterial>& DemoMaterials();
const std::vector<TDemoDepartment>& DemoDepartments();
// Pairs of first and last name; a leading part of the list is as varied as the whole.
const std::vector<std::pair<std::string, std::string>>& DemoWorkerNames();
const std::vector<std::string>& DemoPlaceNames();

}  // namespace tulma
