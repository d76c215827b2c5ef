/*
 * Supplies the fixed raw material for a demonstration: materials, departments, worker names and
 * place names. Each function builds its list on the first call inside a function-local static,
 * which C++ initialises once even when threads race, and then hands out a const reference to that
 * same list. A caller may therefore keep the reference, or an index into the list, for as long as
 * the program runs. Three lists are literal tables, while the worker names are combined from two
 * shorter lists.
 */
#include "managers/u_DemoCatalog.h"

namespace tulma {

const std::vector<TDemoMaterial>& DemoMaterials() {
    // Values follow the field order of TDemoMaterial, so the helmet row reads price 189.0, sort 3,
    // piece-tracked, 208 weeks (four years), six pieces per receipt. In these rows sorts 1 and 3
    // are always tracked, 2 and 4 never, and sort 0 has both; only sorts 2 and 3 carry a nonzero
    // lifespan. Row order matters: the first seven rows already cover all five sorts, so add new
    // rows without grouping them by kind.
    static const std::vector<TDemoMaterial> materials = {
        {"Rukavice pracovní máčené", "Ardon", "nitril, vel. 10", "pár", 45.0, 2, false, 4, 120},
        {"Vrtačka aku 18 V", "Makita", "DDF484Z", "ks", 4590.0, 1, true, 0, 3},
        {"Vrták HSS 8 mm", "Narex", "DIN 338", "ks", 38.9, 0, false, 0, 50},
        {"Přilba ochranná", "Červa", "EN 397, bílá", "ks", 189.0, 3, true, 208, 6},
        {"Řezný kotouč 125 × 1,0 mm", "Klingspor", "A 60 TZ", "ks", 24.5, 0, false, 0, 100},
        {"Posuvné měřítko 150 mm", "Mitutoyo", "digitální", "ks", 2150.0, 1, true, 0, 4},
        {"Kabel CYKY 3×2,5", "Kabelovna Kabex", "", "m", 32.0, 4, false, 0, 200},
        {"Brýle ochranné čiré", "Červa", "EN 166", "ks", 89.0, 2, false, 26, 30},
        {"Postroj zachycovací", "Singing Rock", "EN 361", "ks", 2390.0, 3, true, 260, 4},
        {"Olej řezný", "Paramo", "emulzní", "l", 118.0, 4, false, 0, 60},
        {"Úhlová bruska 125 mm", "Bosch", "GWS 12-125", "ks", 2890.0, 1, true, 0, 3},
        {"Šroub M8 × 30", "Šroubárna Kyjov", "DIN 933, 8.8", "bal", 165.0, 0, false, 0, 20},
        {"Respirátor FFP2", "3M", "8822", "ks", 35.0, 2, false, 1, 200},
        {"Momentový klíč 40–200 Nm", "Gedore", "DREMOMETER", "ks", 6350.0, 1, true, 0, 2},
        {"Svářecí drát 1,0 mm", "Esab", "OK Autrod 12.51", "kg", 96.0, 0, false, 0, 45},
        {"Plynová maska s filtrem", "Sigma", "CM-6, filtr A2", "ks", 1450.0, 3, true, 104, 5},
        {"Ruční svítilna nabíjecí", "Narex", "LED 1000 lm", "ks", 890.0, 0, true, 0, 5},
        {"Pracovní obuv S3", "Bennon", "kotníková", "pár", 1190.0, 2, false, 52, 12},
        {"Mazivo plastické", "Mogul", "LV 2-3", "kg", 142.0, 4, false, 0, 25},
        {"Žebřík hliníkový 3×8", "Alve", "EN 131", "ks", 5490.0, 1, true, 0, 2},
        {"Zátkové chrániče sluchu", "3M", "1100", "pár", 6.5, 2, false, 0, 400},
        {"Brusný papír P120", "Klingspor", "PS 22 K", "bal", 210.0, 0, false, 0, 15},
        {"Svářečská kukla samostmívací", "Esab", "Savage A40", "ks", 3290.0, 3, true, 156, 3},
        {"Technický líh", "Severochema", "", "l", 64.0, 4, false, 0, 40},
        {"Vrták do betonu 12 mm", "Bosch", "SDS plus", "ks", 79.0, 0, false, 0, 30},
        {"Mikrometr 0–25 mm", "Mitutoyo", "třmenový", "ks", 3180.0, 1, true, 0, 2},
        {"Matice M8", "Šroubárna Kyjov", "DIN 934", "bal", 98.0, 0, false, 0, 20},
        {"Sada klíčů očkoplochých", "Gedore", "6–22 mm, 12 dílů", "ks", 1690.0, 0, true, 0, 4},
        {"Lepicí páska izolační", "Tesa", "19 mm × 20 m", "ks", 29.0, 4, false, 0, 80},
        {"Prodlužovací kabel 25 m", "Emos", "3×1,5 mm²", "ks", 890.0, 1, true, 0, 4},
        {"Čisticí utěrky", "Tork", "W4", "bal", 320.0, 4, false, 0, 12},
        {"Elektroda 2,5 mm", "Esab", "OK 46.00", "kg", 138.0, 0, false, 0, 30},
        {"Laserový dálkoměr", "Bosch", "GLM 50-27", "ks", 3490.0, 1, true, 0, 2},
        {"Hadice tlaková 1/2\"", "Hadimex", "20 bar", "m", 56.0, 4, false, 0, 100},
        {"Reflexní vesta", "Červa", "EN ISO 20471", "ks", 69.0, 2, false, 52, 40},
        {"Kleště kombinované", "Knipex", "180 mm", "ks", 545.0, 0, true, 0, 6},
    };
    return materials;
}

const std::vector<TDemoDepartment>& DemoDepartments() {
    // Abbreviations are three letters, but "ÚDR" and "NÁS" take four bytes in UTF-8, so measure
    // them in characters rather than bytes.
    static const std::vector<TDemoDepartment> departments = {
        {"VYR", "Výroba"},           {"ÚDR", "Údržba"},        {"NÁS", "Nástrojárna"},
        {"SKL", "Sklad a logistika"}, {"KVA", "Kontrola kvality"}, {"ENE", "Energetika"},
    };
    return departments;
}

const std::vector<std::pair<std::string, std::string>>& DemoWorkerNames() {
    // The lambda runs once, during the static's initialisation, so the two source lists are
    // temporary and only the combined pairs remain. Men and women are kept apart because Czech
    // surnames differ by gender, and mixing the lists would produce wrong forms.
    static const std::vector<std::pair<std::string, std::string>> names = [] {
        const std::vector<std::pair<std::string, std::string>> men = {
            {"Jan", "Novák"},      {"Petr", "Svoboda"},   {"Josef", "Novotný"},   {"Pavel", "Dvořák"},
            {"Martin", "Černý"},   {"Tomáš", "Procházka"}, {"Jaroslav", "Kučera"}, {"Miroslav", "Veselý"},
            {"Zdeněk", "Horák"},   {"Karel", "Němec"},    {"Lukáš", "Pokorný"},   {"Michal", "Marek"},
            {"Jiří", "Pospíšil"},  {"Václav", "Hájek"},   {"David", "Jelínek"},   {"Ondřej", "Král"},
            {"Milan", "Růžička"},  {"Roman", "Beneš"},    {"Radek", "Fiala"},     {"Aleš", "Sedláček"},
        };
        const std::vector<std::pair<std::string, std::string>> women = {
            {"Jana", "Nováková"}, {"Marie", "Svobodová"}, {"Eva", "Dvořáková"},  {"Hana", "Černá"},
            {"Lenka", "Kučerová"}, {"Petra", "Veselá"},   {"Lucie", "Horáková"}, {"Kateřina", "Němcová"},
        };
        std::vector<std::pair<std::string, std::string>> all;
        // Every first name with every last name of its list, interleaved so that a prefix stays varied.
        for (size_t round = 0; round < men.size(); ++round) {
            // The surname index shifts by one each round and wraps. Round 0 gives Jan Novák, round
            // 1 gives Jan Svoboda, and in round 1 the last man, Aleš, wraps to Novák. Twenty
            // rounds of twenty men give 400 different pairs.
            for (size_t i = 0; i < men.size(); ++i) all.emplace_back(men[i].first, men[(i + round) % men.size()].second);
            // The modulus is the women's own list size, 8, so their pairs start repeating after
            // eight rounds. A round adds 28 entries, which makes the first 224 entries of the list
            // distinct.
            for (size_t i = 0; i < women.size(); ++i)
                all.emplace_back(women[i].first, women[(i + round) % women.size()].second);
        }
        return all;
    }();
    return names;
}

const std::vector<std::string>& DemoPlaceNames() {
    static const std::vector<std::string> places = {
        "Regál A1", "Regál A2", "Skříň OOP", "Klec nářadí", "Regál B1", "Sklad kabelů", "Sklad olejů", "Regál A3",
        "Regál B2", "Kalibrační skříň", "Regál C1", "Regál C2",
    };
    return places;
}

}  // namespace tulma
