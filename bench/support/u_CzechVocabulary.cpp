/*
 * Supplies the fixed word lists from which dataset records get their texts, units and prices. The
 * material kinds are the centre: their size variants are partly computed by small helpers, and
 * each kind points to a shared list of manufacturers and names its unit by abbreviation. Every
 * accessor builds its list on the first call and then hands out the same constant object, so
 * references stay valid until the program ends. The order of entries is fixed, and inserting one
 * shifts the index of those after it.
 */
#include "u_CzechVocabulary.h"

#include <cstdio>

namespace tulma::bench {
namespace {

using Words = std::vector<std::string>;

// The kinds store the addresses of these manufacturer lists, not copies, so the lists must outlive
// them and stay at namespace scope. They are filled during static initialisation: reading a kind's
// manufacturers from another file's static initialiser could come too early.
const Words kPowerTools = {"Narex", "Bosch", "Makita", "Metabo", "Hilti", "DeWalt", "Festool", "Extol Premium"};
const Words kCuttingTools = {"Bučovice Tools", "Narex Bystřice", "Würth", "Gühring", "Dormer Pramet", "Kinex"};
const Words kFasteners = {"Würth", "Fischer", "Ferona", "Šroubárna Kyjov", "Böllhoff"};
const Words kElectro = {"Kopos Kolín", "Prakab Pražská kabelovna", "Varta", "OEZ Letohrad", "Emos", "Schneider"};
const Words kChemicals = {"Mogul", "Paramo", "Shell", "Würth", "WD-40 Company", "Den Braven"};
const Words kProtective = {"Červa", "Ardon Safety", "Reis", "3M Česko", "Uvex", "Moldex", "Bennon"};
const Words kMeasuring = {"Kinex", "Mitutoyo", "Somet", "Fluke", "Extol Premium", "Mesit"};
const Words kWelding = {"ESAB", "Kühtreiber", "Fronius", "Lincoln Electric", "Migatronic"};
const Words kEquipment = {"Alve", "Hailo", "Krause", "Tona", "Motorola"};

// "1 mm", "1,5 mm" ... with the Czech decimal comma.
Words Millimetres(double from, double to, double step) {
    Words list;
    // The small tolerance keeps the upper end in the list when repeated addition overshoots it
    // slightly. From 1 to 16 by 0.5 gives 31 sizes, from 4 to 20 by 2 gives 9.
    for (double value = from; value <= to + 1e-9; value += step) {
        int whole = static_cast<int>(value);
        // Adding 0.5 before the cast rounds to the nearest tenth instead of cutting off: 1.5
        // leaves 0.5 after the whole part, then 5.5, then 5, written "1,5 mm". The steps in use,
        // 0.5 and 2, are exact in binary, so no size rounds up to ten tenths.
        int tenths = static_cast<int>((value - whole) * 10 + 0.5);
        char text[32];
        // Whole part and tenth are printed as two integers, so the comma does not depend on the
        // locale. Whole sizes drop the decimal, giving "2 mm" and not "2,0 mm".
        if (tenths != 0) std::snprintf(text, sizeof text, "%d,%d mm", whole, tenths);
        else std::snprintf(text, sizeof text, "%d mm", whole);
        list.emplace_back(text);
    }
    return list;
}

// Lists prefix plus number from from to to, the end included when a step lands on it: 48 to 62 by
// 2 gives eight sizes. The prefix brings its own trailing space, as in "vel. ", and step must be
// positive for the loop to end.
Words Sizes(const std::string& prefix, int from, int to, int step = 1) {
    Words list;
    for (int size = from; size <= to; size += step) {
        std::string text = prefix;
        text.append(std::to_string(size));
        list.push_back(std::move(text));
    }
    return list;
}

// Pairs each thread with the lengths of at least twice its diameter, which leaves out stubby
// screws. M8 starts at 16 and keeps all eight lengths, M10 starts at 20, and M16 needs 32 and so
// starts at 40. In total 41 sizes come out, from "M5x16" to "M16x80", grouped by thread.
Words ScrewSizes() {
    Words list;
    for (int thread : {5, 6, 8, 10, 12, 16})
        for (int length : {16, 20, 25, 30, 40, 50, 60, 80})
            if (length >= 2 * thread) {
                char text[16];
                std::snprintf(text, sizeof text, "M%dx%d", thread, length);
                list.emplace_back(text);
            }
    return list;
}

// Each row fills TMaterialKind by position: name, variants, unit, piece tracking, sort, lowest and
// highest price, lifespans, type designation, manufacturers. A new field in the middle of the
// struct would shift the values. The unit must be spelled exactly like an abbreviation in
// UnitsOfMeasure. Prices are for one such unit, so a screw's 80 to 600 is for a "bal" of 100, and
// a cable's 18 to 95 for one metre. Rows that are not tracked by piece must stay ahead of those
// that are, as the header promises.
std::vector<TMaterialKind> BuildKinds() {
    // A list holding a single 0 rather than an empty one, so that a choice from Lifespans has
    // something to take. Other values are weeks: 52 is about a year, and the 260 of the safety
    // harness matches the five years in its type designation.
    const std::vector<int> none = {0};
    return {
        // Bulk-registered consumables (sort 0 "Bez revize").
        {"Vrták HSS", Millimetres(1, 16, 0.5), "ks", false, 0, 25, 450, none, "DIN 338, úhel špičky 118°, broušený", &kCuttingTools},
        {"Vrták do betonu SDS-plus", {"6x110 mm", "8x160 mm", "10x210 mm", "12x260 mm", "14x310 mm"}, "ks", false, 0, 60, 380, none, "Dvoubřitý, tvrdokovová destička", &kCuttingTools},
        {"Závitník strojní", {"M3", "M4", "M5", "M6", "M8", "M10", "M12", "M16", "M20"}, "ks", false, 0, 120, 900, none, "DIN 371, HSS-E, tvar B", &kCuttingTools},
        {"Fréza stopková válcová", Millimetres(4, 20, 2), "ks", false, 0, 300, 2500, none, "Tvrdokov, 4 břity, povlak TiAlN", &kCuttingTools},
        {"Kotouč řezný na kov", {"115x1,0 mm", "125x1,0 mm", "125x1,6 mm", "230x1,9 mm"}, "ks", false, 0, 18, 90, none, "Pro úhlové brusky, max. 80 m/s", &kCuttingTools},
        {"Kotouč brusný", {"125x6 mm", "150x6 mm", "230x6 mm"}, "ks", false, 0, 40, 150, none, "Zrnitost 24, vypouklý", &kCuttingTools},
        {"List pilový na kov", {"300 mm HSS", "300 mm bimetal", "450 mm strojní"}, "ks", false, 0, 30, 240, none, "Rozteč zubů 1,8 mm", &kCuttingTools},
        {"Šroub šestihranný", ScrewSizes(), "bal", false, 0, 80, 600, none, "DIN 933, pevnost 8.8, pozinkovaný, balení 100 ks", &kFasteners},
        {"Matice šestihranná", {"M4", "M5", "M6", "M8", "M10", "M12", "M16", "M20"}, "bal", false, 0, 40, 300, none, "DIN 934, pevnost 8, pozinkovaná, balení 100 ks", &kFasteners},
        {"Podložka plochá", {"4,3", "5,3", "6,4", "8,4", "10,5", "13", "17"}, "bal", false, 0, 20, 150, none, "DIN 125A, pozinkovaná, balení 100 ks", &kFasteners},
        {"Hmoždinka nylonová", {"6x30", "8x40", "10x50", "12x60"}, "bal", false, 0, 60, 260, none, "Balení 50 ks", &kFasteners},
        {"Páska izolační PVC", {"černá", "modrá", "žlutozelená", "červená", "bílá"}, "ks", false, 0, 25, 60, none, "19 mm x 20 m", &kElectro},
        {"Kabel CYKY", {"3x1,5", "3x2,5", "5x1,5", "5x2,5", "5x4"}, "m", false, 0, 18, 95, none, "Instalační kabel 450/750 V", &kElectro},
        {"Pásky stahovací", {"2,5x100 mm", "3,6x200 mm", "4,8x300 mm", "7,6x450 mm"}, "bal", false, 0, 30, 160, none, "Polyamid, černé, balení 100 ks", &kElectro},
        {"Pojistka nožová", {"PN00 16 A", "PN00 32 A", "PN00 63 A", "PN1 100 A"}, "ks", false, 0, 45, 180, none, "gG, 500 V", &kElectro},
        {"Baterie alkalická", {"AA", "AAA", "9 V", "C", "D"}, "ks", false, 0, 8, 60, none, "Balení po 4 ks rozbalovat", &kElectro},
        {"Elektroda svařovací rutilová", {"2,5 mm", "3,2 mm", "4,0 mm"}, "kg", false, 0, 120, 260, none, "E 42 0 RC 11", &kWelding},
        {"Drát svařovací SG2", {"0,8 mm", "1,0 mm", "1,2 mm"}, "kg", false, 0, 60, 120, none, "Cívka 15 kg, poměděný", &kWelding},
        // Bulk-registered others (sort 4 "ostatní").
        {"Olej hydraulický", {"HM 32", "HM 46", "HM 68"}, "l", false, 4, 60, 140, none, "ISO VG, sud 200 l", &kChemicals},
        {"Mazivo plastické", {"LV 2-3", "lithné EP 2", "grafitové"}, "kg", false, 4, 150, 400, none, "Kartuše 400 g", &kChemicals},
        {"Čisticí prostředek průmyslový", {"1 l", "5 l", "10 l"}, "ks", false, 4, 90, 620, none, "Odmašťovač na kovové povrchy", &kChemicals},
        {"Sprej mazací", {"200 ml", "400 ml"}, "ks", false, 4, 90, 210, none, "Víceúčelový, s aplikační trubičkou", &kChemicals},
        {"Silikon sanitární", {"bílý", "transparentní", "šedý"}, "ks", false, 4, 90, 180, none, "Kartuše 310 ml", &kChemicals},
        {"Hadr čisticí bavlněný", {"bílý", "barevný"}, "kg", false, 4, 35, 70, none, "Balík 10 kg", &kChemicals},
        // Bulk-registered protective equipment (sorts 2 "OOP bez expirace" and 3 "OOP s expirací").
        {"Rukavice pracovní kožené", Sizes("vel. ", 8, 11), "pár", false, 2, 45, 180, {4, 6, 8}, "ČSN EN 388 (2121X), kozinková useň", &kProtective},
        {"Rukavice nitrilové máčené", Sizes("vel. ", 7, 11), "pár", false, 2, 25, 70, {2, 4}, "ČSN EN 388 (4121X)", &kProtective},
        {"Rukavice protipořezové", Sizes("vel. ", 8, 10), "pár", false, 2, 150, 420, {8, 12}, "ČSN EN 388 (4X42C)", &kProtective},
        {"Brýle ochranné", {"čiré", "tmavé", "UV 5-2,5", "uzavřené"}, "ks", false, 2, 60, 350, {26}, "ČSN EN 166, zorník z polykarbonátu", &kProtective},
        {"Obuv pracovní kotníková S3", Sizes("vel. ", 39, 47), "pár", false, 2, 900, 2500, {52}, "ČSN EN ISO 20345, ocelová špička", &kProtective},
        {"Kalhoty montérkové", Sizes("vel. ", 48, 62, 2), "ks", false, 2, 450, 1200, {52}, "65 % polyester, 35 % bavlna", &kProtective},
        {"Bunda pracovní zimní", {"vel. M", "vel. L", "vel. XL", "vel. XXL"}, "ks", false, 2, 1200, 3200, {104}, "Zateplená, reflexní pruhy", &kProtective},
        {"Chrániče sluchu mušlové", {"SNR 27 dB", "SNR 32 dB"}, "ks", false, 2, 180, 900, {52}, "ČSN EN 352-1", &kProtective},
        {"Respirátor FFP2", {"bez ventilku", "s ventilkem"}, "ks", false, 3, 15, 60, {0}, "ČSN EN 149+A1", &kProtective},
        {"Filtr k masce", {"A2", "ABEK1", "P3", "A2P3"}, "ks", false, 3, 250, 900, {0}, "Závit EN 148-1", &kProtective},
        {"Přilba ochranná", {"bílá", "žlutá", "modrá", "červená"}, "ks", false, 3, 180, 650, {208}, "ČSN EN 397, páskový kříž", &kProtective},
        // Piece-tracked tools and equipment.
        {"Vrtačka příklepová", {"710 W", "850 W", "1 100 W"}, "ks", true, 1, 2500, 9000, {0}, "230 V, sklíčidlo 13 mm, revize el. nářadí po 6 měsících", &kPowerTools},
        {"Bruska úhlová", {"125 mm", "150 mm", "230 mm"}, "ks", true, 1, 1800, 8000, {0}, "230 V, revize el. nářadí po 6 měsících", &kPowerTools},
        {"Šroubovák aku", {"12 V", "18 V", "18 V bezuhlíkový"}, "ks", true, 1, 3000, 12000, {0}, "2 akumulátory, nabíječka, kufr", &kPowerTools},
        {"Klíč momentový", {"5–25 Nm", "20–100 Nm", "40–200 Nm", "60–340 Nm"}, "ks", true, 1, 2500, 9000, {0}, "Kalibrace jednou ročně", &kMeasuring},
        {"Měřítko posuvné digitální", {"150 mm", "200 mm", "300 mm"}, "ks", true, 1, 900, 4500, {0}, "Rozlišení 0,01 mm, kalibrace jednou ročně", &kMeasuring},
        {"Mikrometr třmenový", {"0–25 mm", "25–50 mm", "50–75 mm"}, "ks", true, 1, 1500, 6000, {0}, "Rozlišení 0,001 mm", &kMeasuring},
        {"Multimetr digitální", {"CAT III 600 V", "CAT IV 1000 V"}, "ks", true, 1, 1200, 9000, {0}, "Revize měřidel jednou ročně", &kMeasuring},
        {"Žebřík hliníkový", {"3 příčky", "5 příček", "8 příček"}, "ks", true, 1, 1500, 6000, {0}, "ČSN EN 131, kontrola jednou ročně", &kEquipment},
        {"Svářečka invertorová", {"160 A", "200 A"}, "ks", true, 1, 8000, 25000, {0}, "MMA/TIG, 230 V", &kWelding},
        {"Kladivo bourací", {"SDS-max 6 kg", "SDS-max 10 kg"}, "ks", true, 1, 12000, 28000, {0}, "Revize el. nářadí po 6 měsících", &kPowerTools},
        {"Postroj bezpečnostní celotělový", {"2 kotvicí body", "5 kotvicích bodů"}, "ks", true, 3, 1800, 6500, {260}, "ČSN EN 361, životnost 5 let", &kProtective},
        {"Maska celoobličejová", {"vel. M", "vel. L"}, "ks", true, 3, 3500, 9000, {260}, "ČSN EN 136, třída 2", &kProtective},
        {"Vozík plošinový", {"300 kg", "500 kg"}, "ks", true, 0, 4000, 12000, {0}, "Kola 200 mm, brzda", &kEquipment},
        {"Kufr s nářadím", {"94 dílů", "130 dílů"}, "ks", true, 0, 2500, 9000, {0}, "Gola sada 1/4\" a 1/2\"", &kPowerTools},
        {"Radiostanice ruční", {"PMR 446", "VHF"}, "ks", true, 4, 1500, 7000, {0}, "Nabíjecí stojan, klip", &kEquipment},
    };
}

}  // namespace

const std::vector<TMaterialKind>& MaterialKinds() {
    // BuildKinds runs once, on the first call; later calls return the same vector, so pointers to
    // its elements stay valid.
    static const std::vector<TMaterialKind> kinds = BuildKinds();
    return kinds;
}

const std::vector<TUnitOfMeasure>& UnitsOfMeasure() {
    // Flags follow the order CountedInPieces, IsDefault. Only "ks" is the default; metre, kilogram
    // and litre are measured amounts and so not counted in pieces, whereas pairs, packs and sets
    // are.
    static const std::vector<TUnitOfMeasure> units = {
        {"kus", "ks", true, true},      {"pár", "pár", true, false},     {"metr", "m", false, false},
        {"kilogram", "kg", false, false}, {"litr", "l", false, false}, {"balení", "bal", true, false},
        {"sada", "sada", true, false},
    };
    return units;
}

const std::vector<TDepartmentName>& DepartmentNames() {
    // Abbreviations vary in length: "BOZP" has four letters, and accented ones such as "ÚDR" take
    // more bytes than letters in UTF-8. Code that cuts or pads them must allow for both.
    static const std::vector<TDepartmentName> names = {
        {"ÚDR", "Údržba"},          {"LIS", "Lisovna"},         {"SVA", "Svařovna"},
        {"MON", "Montáž"},          {"OBR", "Obrobna"},         {"LAK", "Lakovna"},
        {"EXP", "Expedice"},        {"SKL", "Sklad"},           {"KVA", "Řízení kvality"},
        {"NÁS", "Nástrojárna"},     {"ELE", "Elektroúdržba"},   {"VÝV", "Vývoj a konstrukce"},
        {"LOG", "Logistika"},       {"ENE", "Energetika"},      {"BOZP", "BOZP a požární ochrana"},
    };
    return names;
}

const std::vector<std::string>& MaleFirstNames() {
    // These go with the Male form of a surname, as the names in FemaleFirstNames go with the
    // Female form; mixing them gives names that do not agree in gender.
    static const Words names = {"Jan", "Petr", "Josef", "Pavel", "Jiří", "Martin", "Tomáš", "Jaroslav", "Miroslav",
                                "Zdeněk", "Václav", "Michal", "František", "Karel", "Milan", "Lukáš", "Jakub",
                                "David", "Vladimír", "Ladislav", "Stanislav", "Roman", "Radek", "Aleš", "Luboš",
                                "Ondřej", "Vojtěch", "Štěpán", "Matěj", "Břetislav"};
    return names;
}

const std::vector<std::string>& FemaleFirstNames() {
    static const Words names = {"Jana", "Marie", "Eva", "Hana", "Anna", "Lenka", "Kateřina", "Věra", "Lucie",
                                "Alena", "Petra", "Jaroslava", "Ludmila", "Helena", "Veronika", "Zdeňka",
                                "Michaela", "Martina", "Jitka", "Šárka", "Dagmar", "Božena", "Renata", "Ivana",
                                "Markéta"};
    return names;
}

const std::vector<TSurname>& Surnames() {
    // Both forms are spelled out because no single suffix rule yields the female one: Novák
    // becomes Nováková, Novotný becomes Novotná, and Němec loses a vowel in Němcová. The worker
    // benchmark filters on "ová", which occurs in many female forms but also in Novák and Kovář,
    // so changing this list changes its row count.
    static const std::vector<TSurname> names = {
        {"Novák", "Nováková"},       {"Svoboda", "Svobodová"},   {"Novotný", "Novotná"},
        {"Dvořák", "Dvořáková"},     {"Černý", "Černá"},         {"Procházka", "Procházková"},
        {"Kučera", "Kučerová"},      {"Veselý", "Veselá"},       {"Horák", "Horáková"},
        {"Němec", "Němcová"},        {"Marek", "Marková"},       {"Pospíšil", "Pospíšilová"},
        {"Pokorný", "Pokorná"},      {"Hájek", "Hájková"},       {"Král", "Králová"},
        {"Jelínek", "Jelínková"},    {"Růžička", "Růžičková"},   {"Beneš", "Benešová"},
        {"Fiala", "Fialová"},        {"Sedláček", "Sedláčková"}, {"Doležal", "Doležalová"},
        {"Zeman", "Zemanová"},       {"Kolář", "Kolářová"},      {"Navrátil", "Navrátilová"},
        {"Čermák", "Čermáková"},     {"Vaněk", "Vaňková"},       {"Urban", "Urbanová"},
        {"Blažek", "Blažková"},      {"Kříž", "Křížová"},        {"Kovář", "Kovářová"},
        {"Bartoš", "Bartošová"},     {"Vlček", "Vlčková"},       {"Polák", "Poláková"},
        {"Kopecký", "Kopecká"},      {"Musil", "Musilová"},      {"Šimek", "Šimková"},
        {"Konečný", "Konečná"},      {"Malý", "Malá"},           {"Holub", "Holubová"},
        {"Štěpánek", "Štěpánková"},  {"Žák", "Žáková"},          {"Šťastný", "Šťastná"},
        {"Říha", "Říhová"},          {"Bureš", "Burešová"},      {"Ševčík", "Ševčíková"},
    };
    return names;
}

const std::vector<std::string>& ArticleNotes() {
    // The last two entries carry the awkward characters, quotation marks in one and a semicolon
    // with a line break in the other. Keep such entries when editing, so that storing and listing
    // meet them.
    static const Words notes = {
        "Objednávat v balení po 10 ks.",
        "Dodavatel: Ferona, a.s., Praha",
        "Skladovat v suchu při teplotě 5–25 °C.",
        "Vydávat pouze se souhlasem mistra.",
        "Náhrada za vyřazený typ, viz dodací list 2021/0455.",
        "Pozor: \"originální\" náhradní díly objednávat u výrobce.",
        "Minimální zásoba 20 ks;\nobjednává oddělení nákupu.",
    };
    return notes;
}

const std::vector<std::string>& PieceNotes() {
    // Dates inside these notes are plain text and do not follow the dates of the record that
    // carries them.
    static const Words notes = {"Revize provedena 03/2023", "Poškrábaný kryt, funkční", "Náhradní akumulátor v kufru",
                                "Kalibrační list v šanonu č. 4", "Vrácen z opravy"};
    return notes;
}

const std::vector<std::string>& StorageNotes() {
    static const Words notes = {"Horní police", "U vstupu", "Krabice č. 4", "Za regálem, u zdi"};
    return notes;
}

const std::vector<std::string>& VoucherNotes() {
    // Order and delivery numbers here are mere text too and refer to no record of the dataset.
    static const Words notes = {"Zakázka 2023/0412", "Oprava linky L3", "Dodací list 45871", "Výměna za poškozené",
                                "Na žádost mistra", "Údržba lisu CKW 400", "Převzato z výdejny OOP",
                                "Noční směna, převzal mistr"};
    return notes;
}

const std::vector<std::string>& DiscardReasons() {
    // Some reasons contain a comma, so a list of them cannot be joined and split again on commas.
    static const Words reasons = {"Opotřebení", "Poškozeno při práci", "Ztráta", "Nefunkční, neopravitelné",
                                  "Prošlá doba použitelnosti", "Neprošlo revizí"};
    return reasons;
}

}  // namespace tulma::bench
