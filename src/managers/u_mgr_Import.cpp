/*
 * Turns the rows of a spreadsheet table into stored records, for several kinds of list, with one
 * flow driven by static field tables. A mapping of columns to field names is proposed or given,
 * checked, and translated into column positions; a planner made for the kind then sees the rows in
 * a fixed order of calls: Prescan for all rows, Plan row by row, Apply once. Preview and Import
 * share the first two phases through Analyse, and only Import goes on to Apply, inside one commit.
 * The manager keeps nothing between calls, so table, mapping and options are handed in each time.
 */
#include "managers/u_mgr_Import.h"

#include <algorithm>

#include "foundation/u_Exceptions.h"
#include "foundation/u_FileIo.h"
#include "foundation/u_ProgressBroker.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_ImportPlanners.h"

namespace tulma {

namespace {

struct TKindInfo {
    TImportKind Kind;
    const char* Name;
    const char* Word;
};

// The single table behind the names, words and order of the kinds. A new kind needs a row here and
// a case in ImportFields, otherwise the lookups below raise for it.
const std::vector<TKindInfo>& KindInfos() {
    static const std::vector<TKindInfo> kinds = {
        {TImportKind::Articles, "Materiál", "articles"},
        {TImportKind::Workers, "Pracovníci", "workers"},
        {TImportKind::Departments, "Organizační jednotky", "departments"},
        {TImportKind::StoragePlaces, "Skladová místa", "places"},
        {TImportKind::OpeningStock, "Počáteční stav", "stock"},
    };
    return kinds;
}

const TKindInfo& InfoOf(TImportKind kind) {
    for (const auto& info : KindInfos())
        if (info.Kind == kind) return info;
    throw EVELDException("Neočekávaná hodnota");
}

// Steps between two progress notifications while rows are checked or stored.
constexpr int kProgressStep = 500;

// A column name as the mapping compares it: trimmed, without a trailing ":", in search form.
std::string ColumnKey(std::string_view name) {
    // The second Trim matters for blanks before the colon: " Název : " becomes "Název :", then
    // "Název " and finally "Název". The loop takes off several colons, and a name made only of
    // colons ends up empty.
    std::string key = Trim(name);
    while (!key.empty() && key.back() == ':') key.pop_back();
    return SearchForm(Trim(key));
}

// Compares the exact field name, with letter case, unlike the forgiving comparison of
// ProposeMapping. The pointer leads into a static list, so it stays valid; null means the kind has
// no such field.
const TImportField* FindField(TImportKind kind, std::string_view name) {
    for (const auto& field : ImportFields(kind))
        if (field.Name == name) return &field;
    return nullptr;
}

// The column of each of the kind's fields under mapping, -1 for a field no column fills.
std::vector<int> ColumnsOfFields(TImportKind kind, const TImportMapping& mapping) {
    const auto& fields = ImportFields(kind);
    // The result is indexed by the position in ImportFields and holds positions in the mapping.
    // For articles, the mapping {"artc_nm", "", "artc_no"} gives columns[0] = 2, columns[1] = 0
    // and -1 for the rest. Were a field mapped twice, the last column would win, which is why
    // CheckMapping has to run first.
    std::vector<int> columns(fields.size(), -1);
    for (size_t c = 0; c < mapping.size(); ++c)
        for (size_t f = 0; f < fields.size(); ++f)
            if (!mapping[c].empty() && mapping[c] == fields[f].Name) columns[f] = static_cast<int>(c);
    return columns;
}

// Czech plural of the count: "1 řádek", "3 řádky", "5 řádků". Zero and numbers such as 22 take the
// last form too.
std::string RowsText(size_t count) {
    const std::string number = std::to_string(count);
    if (count == 1) return number + " řádek";
    if (count >= 2 && count <= 4) return number + " řádky";
    return number + " řádků";
}

// What checking every row gives: the preview, and the planner holding the accepted rows.
struct TAnalysis {
    TImportPreview Preview;
    // Kept beside the preview so that Import stores exactly what this pass accepted, without
    // checking the rows a second time.
    std::unique_ptr<TImportPlanner> Planner;
};

}  // namespace

const std::vector<TImportKind>& ImportKinds() {
    static const std::vector<TImportKind> kinds = [] {
        std::vector<TImportKind> all;
        for (const auto& info : KindInfos()) all.push_back(info.Kind);
        return all;
    }();
    return kinds;
}

std::string ImportKindName(TImportKind kind) { return InfoOf(kind).Name; }
std::string ImportKindWord(TImportKind kind) { return InfoOf(kind).Word; }

// Case is ignored for ASCII letters, so "Articles" finds the same kind as "articles". An unknown
// word is an ordinary answer here, not an exception.
std::optional<TImportKind> ImportKindOfWord(std::string_view word) {
    for (const auto& info : KindInfos())
        if (SameTextIgnoringAsciiCase(word, info.Word)) return info.Kind;
    return std::nullopt;
}

// The order of each list carries meaning: it numbers the entries of ColumnsOfFields, orders the
// preview's captions, and decides which field is tried first when a column name fits several.
// Names and captions are compared before aliases, so an alias may equal another field's caption,
// as "Materiál" and similar words show across the kinds.
const std::vector<TImportField>& ImportFields(TImportKind kind) {
    // The captions are those of the screens' forms; the aliases are what plants' own lists tend to call
    // the same columns, and the table files' element names.
    static const std::vector<TImportField> articles = {
        {"artc_no", "Číslo", false, {"Číslo materiálu", "Číslo mat.", "number"}},
        {"artc_nm", "Název", true, {"Materiál", "name"}},
        {"artc_manufacturer", "Výrobce", false, {"manufacturer"}},
        {"artc_model", "Model", false, {"model"}},
        {"artc_typespec", "Typ", false, {"typespec"}},
        {"artc_note", "Poznámka", false, {"note"}},
        {"uom_abbr", "Měrná j.", false, {"MJ", "Měrná jednotka", "uom_nm", "uom-id"}},
        {"artc_price", "Cena za MJ", false, {"Cena", "Cena/MJ", "Cena / MJ", "price"}},
        {"artc_sort_cd", "Druh evidence", false, {"artc_sort_desc", "sort_code"}},
        {"artc_type_cd", "Evidovat jednotlivé kusy", false, {"Evidence kusů", "Kusová evidence", "type-code"}},
        {"artc_lifespan", "Životnost", false, {"Životnost (týdny)", "lifespan"}},
    };
    static const std::vector<TImportField> workers = {
        {"wrkr_no", "Číslo", false, {"Číslo pracovníka", "Osobní číslo", "Os. číslo", "number"}},
        {"wrkr_last_nm", "Příjmení", true, {"lastname"}},
        {"wrkr_first_nm", "Jméno", false, {"firstname"}},
        {"dept_abbr", "Org. jednotka", false, {"Organizační jednotka", "Útvar", "Oddělení", "dept-id"}},
        {"wrkr_foreman_ind", "Mistr", false, {"foreman"}},
        {"wrkr_external_ind", "Externí pracovník", false, {"Externí", "external"}},
        {"wrkr_valid", "Platný", false, {"valid"}},
    };
    static const std::vector<TImportField> departments = {
        {"dept_abbr", "Zkratka", true, {"abbrev"}},
        {"dept_nm", "Název", false, {"name"}},
    };
    static const std::vector<TImportField> places = {
        {"stpl_nm", "Název", true, {"Místo", "Místo uložení", "name"}},
        {"stpl_desc", "Popis", false, {"desc"}},
        {"tocr_no", "Výdejna", false, {"Číslo výdejny", "tocr-id"}},
    };
    static const std::vector<TImportField> stock = {
        {"artc_no", "Číslo materiálu", true, {"Číslo mat.", "Číslo", "artc-id"}},
        {"tocr_no", "Výdejna", false, {"Číslo výdejny", "tocr-id"}},
        {"stpl_nm", "Místo uložení", false, {"Místo", "stpl-id"}},
        {"vouc_in_am", "Přijaté množství", true, {"Množství", "Počet", "in-am"}},
        {"pice_no", "Číslo kusu", false, {"Kus"}},
        {"pice_asset_no", "Inventární číslo", false, {"asset-no"}},
        {"pice_serial_no", "Výrobní číslo", false, {"serial-no"}},
        {"pice_exp_dt", "Datum expirace/revize", false, {"Expirace", "Datum expirace", "Revize", "exp-date"}},
        {"pice_toexp_no", "Upozornění před expirací/revizí", false, {"Upozornění", "exp-no"}},
        {"artc_price", "Cena za MJ", false, {"Cena", "Nová cena", "price"}},
        {"vouc_note", "Poznámka", false, {"note"}},
    };
    switch (kind) {
        case TImportKind::Articles: return articles;
        case TImportKind::Workers: return workers;
        case TImportKind::Departments: return departments;
        case TImportKind::StoragePlaces: return places;
        case TImportKind::OpeningStock: return stock;
    }
    // Reached only by a value outside the enumeration, since each case above returns.
    throw EVELDException("Neočekávaná hodnota");
}

std::string ImportActionName(TImportAction action) {
    switch (action) {
        case TImportAction::Insert: return "nový";
        case TImportAction::Update: return "změní se";
        case TImportAction::Skip: return "přeskočí se";
    }
    return {};
}

TImportTable TmgrImport::ReadFile(const std::filesystem::path& path, const std::string& sheetName) const {
    return ReadImportFile(path, sheetName);
}

// Two passes over the columns, each giving a field away at most once. For articles with the
// columns "Materiál" and "Název", the first pass gives artc_nm to "Název" by its caption; in the
// second, "Materiál" matches an alias of the same field, finds it taken and stays unmapped.
TImportMapping TmgrImport::ProposeMapping(TImportKind kind, const std::vector<std::string>& columns) const {
    const auto& fields = ImportFields(kind);
    TImportMapping mapping(columns.size());
    std::vector<bool> taken(fields.size(), false);
    // Captions and field names first, aliases after them, so "Číslo" of an article list goes to the number
    // even when an earlier column is called by one of the number's other names.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t c = 0; c < columns.size(); ++c) {
            if (!mapping[c].empty()) continue;
            const std::string key = ColumnKey(columns[c]);
            // A column without a usable name stays unmapped.
            if (key.empty()) continue;
            for (size_t f = 0; f < fields.size() && mapping[c].empty(); ++f) {
                if (taken[f]) continue;
                bool match = pass == 0 ? (key == ColumnKey(fields[f].Caption) || key == ColumnKey(fields[f].Name)) : false;
                if (pass == 1)
                    for (const auto& alias : fields[f].Aliases) match = match || key == ColumnKey(alias);
                if (match) {
                    mapping[c] = fields[f].Name;
                    taken[f] = true;
                }
            }
        }
    }
    return mapping;
}

void TmgrImport::CheckMapping(TImportKind kind, const TImportMapping& mapping, size_t columnCount) const {
    // Positions in the mapping are used as column numbers later, so the lengths must agree before
    // the names are worth looking at.
    if (mapping.size() != columnCount) throw EVELDException("Přiřazení sloupců neodpovídá souboru.");
    std::vector<std::string> used;
    for (const std::string& name : mapping) {
        if (name.empty()) continue;
        const TImportField* field = FindField(kind, name);
        if (field == nullptr) throw EVELDException("Neznámé pole „" + name + "“.");
        if (std::find(used.begin(), used.end(), name) != used.end())
            throw EVELDException("Pole „" + field->Caption + "“ je přiřazeno více sloupcům.");
        used.push_back(name);
    }
    // Runs after the loop because only then is the set of used fields complete. The first missing
    // required field, in list order, is the one reported.
    for (const auto& field : ImportFields(kind))
        if (field.Required && std::find(used.begin(), used.end(), field.Name) == used.end())
            throw EVELDException("Povinné pole „" + field.Caption + "“ není přiřazeno žádnému sloupci.");
}

namespace {

// The source is only the identity under which progress is reported. The mapping must have passed
// CheckMapping, because nothing is checked again here.
TAnalysis Analyse(const void* source, const TImportTable& table, const TImportMapping& mapping,
                  const TImportOptions& options) {
    TProgressBroker& progress = GetProgressBroker();
    const std::vector<int> columns = ColumnsOfFields(options.Kind, mapping);
    TAnalysis analysis;
    analysis.Planner = CreateImportPlanner(options);
    TImportPreview& preview = analysis.Preview;
    for (const auto& field : ImportFields(options.Kind)) preview.Captions.push_back(field.Caption);
    preview.Captions.push_back("Akce");
    progress.SetMax(source, static_cast<int>(table.Rows.size()));
    progress.SetText(source, "Kontroluji řádky souboru...");
    // A full pass of its own, so the planner has met all rows, including those refused below for
    // too many values, before it decides on the first one.
    for (size_t r = 0; r < table.Rows.size(); ++r)
        analysis.Planner->Prescan(TImportRow(table.Rows[r], columns, table.RowNumbers[r]));
    std::vector<std::string> display;
    for (size_t r = 0; r < table.Rows.size(); ++r) {
        const int rowNumber = table.RowNumbers[r];
        // Overflow lists row numbers of the file, not indexes into Rows, hence the search by
        // rowNumber. Such a row never reaches Plan and so cannot be stored.
        if (std::find(table.Overflow.begin(), table.Overflow.end(), rowNumber) != table.Overflow.end()) {
            preview.Refusals.push_back({rowNumber, {}, "Řádek má více hodnot, než má soubor pojmenovaných sloupců."});
            continue;
        }
        // Only a refusal of the row is caught, and the loop goes on to the next row. Other
        // exceptions end the whole analysis.
        try {
            const TImportAction action = analysis.Planner->Plan(TImportRow(table.Rows[r], columns, rowNumber), display);
            (action == TImportAction::Insert ? preview.Inserted : action == TImportAction::Update ? preview.Updated : preview.Skipped)++;
            // Counts rows kept, not rows read, so refused rows do not use up the limit. With 0 no
            // rows are kept, while the counters and refusals still cover the whole table.
            if (static_cast<int>(preview.Rows.size()) < options.PreviewRowCount) {
                // The same vector serves all rows, so Plan has to fill it afresh each time, or
                // this action name would carry over into the next row.
                display.push_back(ImportActionName(action));
                preview.Rows.push_back(display);
                preview.RowNumbers.push_back(rowNumber);
            }
        } catch (const EImportRowRefused& refused) {
            preview.Refusals.push_back({rowNumber, refused.Column, refused.Message()});
        }
        if ((r + 1) % kProgressStep == 0) progress.SetPosition(source, static_cast<int>(r + 1));
    }
    // Closes the gap the steps leave: 1200 rows report 500 and 1000 in the loop, then 1200 here.
    progress.SetPosition(source, static_cast<int>(table.Rows.size()));
    return analysis;
}

}  // namespace

// The planner is dropped with the rest of the analysis, so a later Import checks the rows anew
// against the data as it is then.
TImportPreview TmgrImport::Preview(const TImportTable& table, const TImportMapping& mapping, const TImportOptions& options) {
    CheckMapping(options.Kind, mapping, table.Columns.size());
    return Analyse(this, table, mapping, options).Preview;
}

TImportResult TmgrImport::Import(const TImportTable& table, const TImportMapping& mapping, const TImportOptions& options) {
    CheckMapping(options.Kind, mapping, table.Columns.size());
    TAnalysis analysis = Analyse(this, table, mapping, options);
    const TImportPreview& preview = analysis.Preview;
    // Decided before ChangeAndCommit is entered, so a refusal leaves the stored data untouched.
    if (!preview.Refusals.empty() && !options.ImportAcceptedRows) {
        const TImportRefusal& first = preview.Refusals.front();
        std::string reason = first.Reason;
        // The reason goes inside the parentheses, followed by ").", so its own full stop would be
        // doubled.
        if (!reason.empty() && reason.back() == '.') reason.pop_back();
        throw EVELDException("Import nelze provést: " + RowsText(preview.Refusals.size()) + " souboru nelze uložit (první: řádek " +
                             std::to_string(first.Row) + (first.Column.empty() ? "" : ", sloupec " + first.Column) + ": " +
                             reason + "). Nic nebylo uloženo.");
    }
    TImportResult result{preview.Inserted, preview.Updated, preview.Skipped, static_cast<int>(preview.Refusals.size())};
    const int toStore = preview.Inserted + preview.Updated;
    // A file whose rows were all skipped or refused ends here without a commit, and the counts
    // still tell what happened.
    if (toStore == 0) return result;
    TProgressBroker& progress = GetProgressBroker();
    // The scale changes from rows of the file to records to store: 3 new, 2 updated and 4 skipped
    // rows give a maximum of 5.
    progress.SetMax(this, toStore);
    progress.SetText(this, "Ukládám záznamy...");
    // The planner writes everything within this one change, so an exception from Apply passes
    // through ChangeAndCommit and the final position below is not reported.
    ChangeAndCommit([&] {
        analysis.Planner->Apply([&](int done) {
            if (done % kProgressStep == 0) progress.SetPosition(this, done);
        });
    });
    progress.SetPosition(this, toStore);
    return result;
}

void TmgrImport::WriteRefusedRows(const TImportTable& table, const std::vector<TImportRefusal>& refusals,
                                  const std::filesystem::path& path) const {
    std::string text = "\xEF\xBB\xBF";
    std::vector<std::string> header = table.Columns;
    header.push_back("Důvod odmítnutí");
    AppendCsvRecord(text, header);
    for (const TImportRefusal& refusal : refusals) {
        // Translates the row number of the file into an index: with RowNumbers {2, 3, 5}, refusal
        // row 5 is Rows[2]. A refusal whose number the table lacks is left out.
        auto at = std::find(table.RowNumbers.begin(), table.RowNumbers.end(), refusal.Row);
        if (at == table.RowNumbers.end()) continue;
        std::vector<std::string> row = table.Rows[static_cast<size_t>(at - table.RowNumbers.begin())];
        // Reads "řádek 5, Název: " and the reason, or "řádek 5: " and the reason when the row as a
        // whole was refused. The row is a copy, so the caller's table keeps its width.
        row.push_back("řádek " + std::to_string(refusal.Row) + (refusal.Column.empty() ? "" : ", " + refusal.Column) + ": " +
                      refusal.Reason);
        AppendCsvRecord(text, row);
    }
    // Created only once the whole text is ready, so a failure while composing it happens before
    // the writer is given the path.
    TDurableFileWriter writer(path);
    writer.Append(text);
    writer.Finish();
}

}  // namespace tulma
