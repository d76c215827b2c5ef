/*
 * Turns one command line into one import run: the --map pairs are split off first, the file is
 * read into a table, the proposed column mapping is adjusted by those pairs and printed, and only
 * then is a write session opened on the data. Preview and Import get the same table, mapping and
 * options, so the refusals printed are the ones that decide whether Import is called at all. The
 * mapping runs parallel to the table's columns: entry c holds the field name for column c, and an
 * empty entry means that column is not loaded.
 */
#include "u_admin_Import.h"

#include <filesystem>

#include "foundation/u_Exceptions.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_Import.h"
#include "reports/data/u_rd_ReportChoices.h"
#include "store/u_dmDatabase.h"
#include "u_admin_Options.h"
#include "u_admin_Session.h"

namespace tulma::admin {

namespace {

// The "--map COLUMN=FIELD" pairs taken out of args (the option may repeat, which the common option reader
// refuses), the rest left in args.
std::vector<std::pair<std::string, std::string>> TakeMapOptions(std::vector<std::string>& args) {
    // Arguments other than --map pairs keep their order in rest, so TAdminOptions sees them as
    // typed. The caller's args is replaced only at the end, so an exception leaves it unchanged.
    std::vector<std::pair<std::string, std::string>> maps;
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--map") {
            rest.push_back(args[i]);
            continue;
        }
        if (i + 1 >= args.size()) throw EAdminUsageError("Volba --map vyžaduje hodnotu SLOUPEC=POLE.");
        const std::string& value = args[++i];
        // Splitting at the last "=" lets a column title contain one: "A=B=name" gives column "A=B"
        // and field "name". A value whose only "=" comes first has no column and is refused; with
        // nothing after the "=", the field is empty and ApplyMapOptions leaves the column out.
        const size_t equals = value.rfind('=');
        if (equals == std::string::npos || equals == 0)
            throw EAdminUsageError("Hodnota volby --map musí mít tvar SLOUPEC=POLE, ne „" + value + "“.");
        maps.emplace_back(Trim(value.substr(0, equals)), Trim(value.substr(equals + 1)));
    }
    args = std::move(rest);
    return maps;
}

std::string KindWords() {
    std::vector<std::string> words;
    for (TImportKind kind : ImportKinds()) words.push_back(ImportKindWord(kind));
    return JoinStrings(words, ", ");
}

// The field a user names by its name or its caption (letter case and accents aside); "" for none.
const TImportField* FieldNamed(TImportKind kind, const std::string& name) {
    // The result points into the list that ImportFields hands out, so it must not be used beyond
    // the life of that list.
    for (const auto& field : ImportFields(kind))
        if (field.Name == name || SearchForm(field.Caption) == SearchForm(name)) return &field;
    return nullptr;
}

void ApplyMapOptions(TImportKind kind, const TImportTable& table, TImportMapping& mapping,
                     const std::vector<std::pair<std::string, std::string>>& maps) {
    // Pairs are applied in the order given, on top of the proposal, so a later pair wins when two
    // of them name the same column or field.
    for (const auto& [column, fieldName] : maps) {
        // An index equal to the column count means "not found yet" and keeps both loops running.
        // The exact title is tried over all columns before the looser SearchForm comparison, so a
        // title typed exactly is never lost to an earlier column that merely looks alike.
        size_t index = table.Columns.size();
        for (size_t c = 0; c < table.Columns.size() && index == table.Columns.size(); ++c)
            if (table.Columns[c] == column) index = c;
        for (size_t c = 0; c < table.Columns.size() && index == table.Columns.size(); ++c)
            if (SearchForm(table.Columns[c]) == SearchForm(column)) index = c;
        if (index == table.Columns.size()) throw EAdminUsageError("Soubor nemá sloupec „" + column + "“.");
        if (fieldName.empty()) {
            mapping[index].clear();
            continue;
        }
        const TImportField* field = FieldNamed(kind, fieldName);
        if (field == nullptr)
            throw EAdminUsageError("Neznámé pole „" + fieldName + "“; pole druhu " + ImportKindWord(kind) +
                                   " vypíše „tulma-admin import --help“.");
        // The field moves to this column: the one that had it by the proposal gives it up.
        for (auto& other : mapping)
            if (other == field->Name) other.clear();
        // Must follow the clearing loop: if this column already held the field, the loop has just
        // emptied it, and this line puts the name back.
        mapping[index] = field->Name;
    }
}

void PrintMapping(TImportKind kind, const TImportTable& table, const TImportMapping& mapping, std::ostream& out) {
    out << "Přiřazení sloupců:\n";
    for (size_t c = 0; c < table.Columns.size(); ++c) {
        out << "  „" << table.Columns[c] << "“ → ";
        // Needs one mapping entry per column. The stored name is looked up again only to show its
        // caption; an empty entry is reported as a column that is not loaded.
        const TImportField* field = mapping[c].empty() ? nullptr : FieldNamed(kind, mapping[c]);
        if (field != nullptr) {
            out << field->Caption << " (" << field->Name << ")\n";
        } else {
            out << "nenačítá se\n";
        }
    }
}

int32_t CribIdOfNumber(const std::string& text) {
    int64_t number = 0;
    // The range is tested on the 64-bit value before the cast to int: 2147483647 is accepted,
    // while 2147483648 is refused instead of being changed by the narrowing.
    if (!TryParseInteger(text, number) || number < 0 || number > 2147483647)
        throw EAdminUsageError("Číslo výdejny musí být celé číslo, ne „" + text + "“.");
    return ToolCribIdOfNumber(static_cast<int>(number));
}

}  // namespace

std::string RecordCountText(int count) {
    return CzechCount(count, "záznam", "záznamy", "záznamů");
}

std::string TAdminImport::Summary() const { return "načte seznam ze souboru .csv nebo .xlsx do dat výdejny"; }

// The field lists come from the same ImportFields that FieldNamed searches, so a field added there
// appears in the help and is accepted by --map without a change here.
std::string TAdminImport::Usage() const {
    std::string text =
        "Použití: tulma-admin import DRUH SOUBOR ADRESÁŘ [--sheet LIST] [--update|--skip]\n"
        "                           [--map SLOUPEC=POLE ...] [--crib ČÍSLO] [--refused SOUBOR]\n"
        "                           [--accepted-only]\n"
        "\n"
        "Načte do dat výdejny v ADRESÁŘI seznam ze SOUBORU (.csv v kódování UTF-8 nebo windows-1250\n"
        "s oddělovačem „;“ nebo „,“, nebo .xlsx). První řádek obsahuje názvy sloupců; sloupce se\n"
        "přiřadí polím podle známých názvů (popisků na obrazovkách a názvů polí tabulek), volbou\n"
        "--map lze přiřazení změnit. Nejprve se zkontrolují všechny řádky a vypíše se každý, který\n"
        "nelze uložit (číslo řádku, sloupec, důvod). Uloží se vše najednou, nebo nic. Místo\n"
        "ADRESÁŘE lze uvést DATABÁZI PostgreSQL (postgresql:, postgres: nebo service=); seznam se do\n"
        "ní uloží jednou transakcí.\n"
        "\n"
        "DRUH:\n";
    // Each kind with its fields, wrapped under the kind's name.
    for (TImportKind kind : ImportKinds()) {
        text += "  " + ImportKindWord(kind) + std::string(12 - ImportKindWord(kind).size(), ' ') + ImportKindName(kind) + ":\n";
        std::string line = std::string(14, ' ');
        const auto& fields = ImportFields(kind);
        for (size_t i = 0; i < fields.size(); ++i) {
            const std::string item = fields[i].Name + (fields[i].Required ? "*" : "") + (i + 1 < fields.size() ? "," : "");
            // The 1 stands for the space before the item, and 92 is the longest line allowed. With
            // 80 bytes in the line, an 11-byte item still fits (80 + 11 + 1 = 92), while a 12-byte
            // item starts a new line.
            if (line.size() + item.size() + 1 > 92) {
                text += line + "\n";
                line = std::string(14, ' ');
            }
            // A size above the 14 spaces of indent shows that the line already holds an item, so
            // the first item of a line gets no extra space.
            line += (line.size() > 14 ? " " : "") + item;
        }
        text += line + "\n";
    }
    text +=
        "  (* povinné pole; počáteční stav se přijme jako příjmy materiálu)\n"
        "\n"
        "  --sheet LIST         list sešitu .xlsx (výchozí je první list)\n"
        "  --update             záznamy se stejným číslem (zkratkou, názvem místa) se změní\n"
        "  --skip               záznamy se stejným číslem se přeskočí (výchozí)\n"
        "  --map SLOUPEC=POLE   sloupec SOUBORU se načte do POLE (název pole nebo popisek);\n"
        "                       „SLOUPEC=“ sloupec vynechá; volbu lze opakovat\n"
        "  --crib ČÍSLO         výdejna skladových míst a počátečního stavu, když soubor nemá\n"
        "                       sloupec Výdejna (výchozí je jediná výdejna)\n"
        "  --refused SOUBOR     odmítnuté řádky se zapíší do SOUBORU (.csv) k opravě a novému importu\n"
        "  --accepted-only      odmítnuté řádky se vynechají a ostatní se uloží\n"
        "\n"
        "Návratový kód je 0, když se záznamy uložily, a 1, když byly odmítnuty řádky a nic se\n"
        "neuložilo.\n";
    return text;
}

int TAdminImport::Run(const std::vector<std::string>& arguments, std::ostream& out) {
    std::vector<std::string> args = arguments;
    // Has to run before TAdminOptions is built, because --map is not among the options passed to
    // it and would be refused as unknown.
    const auto maps = TakeMapOptions(args);
    TAdminOptions options(args, {"sheet", "crib", "refused"}, {"update", "skip", "accepted-only"});
    options.RequirePositional(3, 3, "Je třeba uvést DRUH, SOUBOR a ADRESÁŘ s daty.");
    const std::string& word = options.Positional()[0];
    const std::optional<TImportKind> kind = ImportKindOfWord(word);
    if (!kind) throw EAdminUsageError("Neznámý druh importu „" + word + "“ (" + KindWords() + ").");
    if (options.Has("update") && options.Has("skip")) throw EAdminUsageError("Volby --update a --skip se vylučují.");
    const std::filesystem::path file = options.Positional()[1];
    const std::filesystem::path dir = options.Positional()[2];

    TmgrImport& import = TmgrImport::Instance();
    // The file is read before the data directory is taken, so a file that cannot be read leaves no trace.
    const TImportTable table = import.ReadFile(file, options.ValueOr("sheet", ""));
    TImportMapping mapping = import.ProposeMapping(*kind, table.Columns);
    ApplyMapOptions(*kind, table, mapping, maps);
    // Printed before CheckMapping, so when that check fails the user has already seen the mapping
    // it objects to.
    PrintMapping(*kind, table, mapping, out);
    import.CheckMapping(*kind, mapping, table.Columns.size());

    // Opened only after the file and the mapping have passed, and held to the end of Run, so
    // Preview and Import work within one session.
    TAdminWriteSession session(dir, true);
    TImportOptions importOptions;
    importOptions.Kind = *kind;
    // False covers both --skip and neither option, since skipping is the default; --skip itself is
    // only read for the conflict with --update above.
    importOptions.UpdateExisting = options.Has("update");
    importOptions.ImportAcceptedRows = options.Has("accepted-only");
    // Without --crib the ToolCribId keeps its default. A malformed number is reported only here,
    // after the file has been read and the session opened.
    if (auto crib = options.Value("crib")) importOptions.ToolCribId = CribIdOfNumber(*crib);
    const TImportPreview preview = import.Preview(table, mapping, importOptions);
    for (const TImportRefusal& refusal : preview.Refusals)
        out << "Řádek " << refusal.Row << (refusal.Column.empty() ? "" : ", " + refusal.Column) << ": " << refusal.Reason << '\n';
    // Comes before the decision below, so the rows are written out whether the import then stops
    // or goes on. With no refusals the named file is not touched.
    if (auto refusedFile = options.Value("refused"); refusedFile && !preview.Refusals.empty()) {
        import.WriteRefusedRows(table, preview.Refusals, *refusedFile);
        out << "Odmítnuté řádky jsou zapsány v souboru " << *refusedFile << ".\n";
    }
    const int refused = static_cast<int>(preview.Refusals.size());
    // With 2 of 10 rows refused, the run ends here with status 1 and Import is not called. With
    // --accepted-only the same rows go on to Import and the status is 0, even though refusals were
    // printed.
    if (refused > 0 && !importOptions.ImportAcceptedRows) {
        out << "Odmítnuto: " << RecordCountText(refused) << ". Nic nebylo uloženo (opravte řádky, nebo je vynechte "
            << "volbou --accepted-only).\n";
        return 1;
    }
    const TImportResult result = import.Import(table, mapping, importOptions);
    out << "Nově uloženo: " << RecordCountText(result.Inserted) << "; změněno: " << RecordCountText(result.Updated)
        << "; přeskočeno: " << RecordCountText(result.Skipped) << "; odmítnuto: " << RecordCountText(result.Refused)
        << ".\n";
    return 0;
}

}  // namespace tulma::admin
