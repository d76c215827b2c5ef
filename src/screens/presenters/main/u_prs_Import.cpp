/*
 * Takes an import through its stages: load a table, match its columns to fields, preview the rows,
 * then write them. Kind, crib, table, mapping and update flag are shared state, and a change to
 * one of them ends in DropPreview. Import refuses to run without a preview, so it works with the
 * same choices the preview was computed from. TmgrImport does the reading, checking and writing;
 * what it throws during those steps is caught here and shown as an error dialog.
 */
#include "screens/presenters/main/u_prs_Import.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "foundation/u_ErrorDisplay.h"
#include "foundation/u_TextUtils.h"
#include "foundation/u_UserInteraction.h"
#include "managers/u_ImportFile.h"
#include "screens/presenters/common/u_WindowsSyncer.h"
#include "screens/presenters/common/u_prs_ControllerToolCrib.h"

namespace tulma {

namespace {

constexpr const char* kCannotRead = "Soubor nelze načíst!";
constexpr const char* kCannotImport = "Import nelze provést!";
constexpr const char* kCaption = "Import ze souboru";
// The preview's texts are the file's cells as they would be stored; none is longer than a note field.
constexpr int kPreviewTextLength = 4000;

// Decides by the last extension alone, in either letter case: "Sklad.XLSX" is a workbook,
// "sklad.xlsx.csv" is not. The content is not looked at.
bool IsWorkbook(const std::string& path) {
    return LowerCase(std::filesystem::path(path).extension().string()) == ".xlsx";
}

// What each kind of import changes, for the other windows' lists.
std::vector<TSyncCategory> ChangedCategories(TImportKind kind) {
    switch (kind) {
        case TImportKind::Articles: return {TSyncCategory::Articles};
        // The worker lists show the departments' abbreviations.
        case TImportKind::Workers:
        case TImportKind::Departments: return {TSyncCategory::Workers};
        case TImportKind::StoragePlaces: return {TSyncCategory::StoragePlaces};
        case TImportKind::OpeningStock:
            return {TSyncCategory::ArticleRecords, TSyncCategory::Storage, TSyncCategory::Pieces,
                    TSyncCategory::Vouchers};
    }
    // Reached only by a value that has no case above; the empty list then means that no window is
    // told of a change.
    return {};
}

// Every field is text, so callers convert numbers before storing them. The fields have to be
// complete before Open.
std::unique_ptr<TMemTable> StringTable(const std::vector<std::string>& fields) {
    auto table = std::make_unique<TMemTable>();
    for (const std::string& field : fields) table->AddField(field, TFieldType::String, kPreviewTextLength);
    table->Open();
    return table;
}

}  // namespace

TprsImport::TprsImport() {
    TControllerToolCrib::Instance().FillList(cribs_, false);
    // Also builds the first, empty preview tables. Without this call PreviewRows and RefusedRows
    // would dereference null pointers.
    DropPreview();
}

// The names keep the order of ImportKinds, so a position in this list is the index ChooseKind
// expects.
std::vector<std::string> TprsImport::KindNames() {
    std::vector<std::string> names;
    for (TImportKind kind : ImportKinds()) names.push_back(ImportKindName(kind));
    return names;
}

TImportKind TprsImport::Kind() const { return ImportKinds()[static_cast<size_t>(kindIndex_)]; }

void TprsImport::ChooseKind(int index) {
    // Choosing the current kind again is ignored, which keeps a mapping edited by hand and a
    // finished preview.
    if (index < 0 || index >= static_cast<int>(ImportKinds().size()) || index == kindIndex_) return;
    kindIndex_ = index;
    // kindIndex_ must already be set here, because Kind() reads it and the proposal depends on the
    // fields of the new kind.
    mapping_ = TmgrImport::Instance().ProposeMapping(Kind(), table_.Columns);
    DropPreview();
}

bool TprsImport::CribVisible() const {
    return Kind() == TImportKind::StoragePlaces || Kind() == TImportKind::OpeningStock;
}

void TprsImport::ChooseCrib(int index) {
    if (index < 0 || index >= static_cast<int>(cribs_.size()) || index == cribIndex_) return;
    cribIndex_ = index;
    DropPreview();
}

bool TprsImport::OpenFile(const std::string& path) {
    const std::string trimmed = Trim(path);
    try {
        if (trimmed.empty()) throw Exception("Není zadán soubor.");
        std::vector<std::string> sheets;
        if (IsWorkbook(trimmed)) sheets = XlsxSheetNames(trimmed);
        // A file that is not a workbook has no sheets and is read with an empty sheet name.
        // Reading into a local first means an exception leaves the members untouched.
        TImportTable table = TmgrImport::Instance().ReadFile(trimmed, sheets.empty() ? std::string() : sheets.front());
        LoadTable(std::move(table), trimmed, std::move(sheets), 0);
        return true;
    } catch (const std::exception& error) {
        ShowError(kCannotRead, &error, true);
        return false;
    }
}

bool TprsImport::ChooseSheet(int index) {
    if (index < 0 || index >= static_cast<int>(sheets_.size()) || index == sheetIndex_) return false;
    try {
        TImportTable table = TmgrImport::Instance().ReadFile(path_, sheets_[static_cast<size_t>(index)]);
        // path_ and sheets_ are passed by value, so LoadTable moves from copies and never from the
        // members it is assigning to.
        LoadTable(std::move(table), path_, sheets_, index);
        return true;
    } catch (const std::exception& error) {
        ShowError(kCannotRead, &error, true);
        return false;
    }
}

// Called only after a successful read, so table, path, sheets and sheet index change together. The
// mapping comes after table_ because it is proposed from the new columns.
void TprsImport::LoadTable(TImportTable table, std::string path, std::vector<std::string> sheets, int sheetIndex) {
    table_ = std::move(table);
    path_ = std::move(path);
    sheets_ = std::move(sheets);
    sheetIndex_ = sheetIndex;
    mapping_ = TmgrImport::Instance().ProposeMapping(Kind(), table_.Columns);
    DropPreview();
}

std::string TprsImport::FileSummary() const {
    if (!HasFile()) return {};
    return "Řádků: " + std::to_string(table_.Rows.size()) + ", sloupců: " + std::to_string(table_.Columns.size());
}

std::vector<std::string> TprsImport::FieldChoices() const {
    std::vector<std::string> choices{NotImportedText};
    for (const TImportField& field : ImportFields(Kind())) choices.push_back(field.Caption + (field.Required ? " *" : ""));
    return choices;
}

int TprsImport::MappedChoice(size_t column) const {
    // Choice 0 stands for "not imported", so field positions are shifted by one: a column mapped
    // to fields[2] answers 3. A name the current kind does not have also answers 0.
    if (column >= mapping_.size() || mapping_[column].empty()) return 0;
    const auto& fields = ImportFields(Kind());
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].Name == mapping_[column]) return static_cast<int>(i) + 1;
    return 0;
}

void TprsImport::MapColumn(size_t column, int choice) {
    const auto& fields = ImportFields(Kind());
    if (column >= mapping_.size() || choice < 0 || choice > static_cast<int>(fields.size())) return;
    // The reverse of MappedChoice: choice 3 stores the name of fields[2], and choice 0 stores an
    // empty name. Other columns are not compared, so two columns can hold the same field name
    // here.
    mapping_[column] = choice == 0 ? std::string() : fields[static_cast<size_t>(choice - 1)].Name;
    DropPreview();
}

std::string TprsImport::MissingFieldsText() const {
    if (!HasFile()) return {};
    std::vector<std::string> missing;
    for (const TImportField& field : ImportFields(Kind()))
        if (field.Required && std::find(mapping_.begin(), mapping_.end(), field.Name) == mapping_.end())
            missing.push_back(field.Caption);
    return missing.empty() ? std::string() : "Povinná pole bez sloupce: " + JoinStrings(missing, ", ");
}

void TprsImport::SetUpdateExisting(bool update) {
    if (update == updateExisting_) return;
    updateExisting_ = update;
    DropPreview();
}

// Built afresh from the current choices for both preview and import. The crib id is filled in for
// every kind, even when CribVisible is false.
TImportOptions TprsImport::Options() const {
    TImportOptions options;
    options.Kind = Kind();
    options.UpdateExisting = updateExisting_;
    options.ToolCribId = ChoiceIdAt(cribs_, cribIndex_);
    return options;
}

// With ProgressRowCount at 1000, a table of 999 rows runs directly and one of 1000 goes through
// RunLong if that is set. The steps capture the caller's locals by reference and their results are
// used right afterwards, so RunLong must not return before the step has finished.
void TprsImport::RunStep(const std::string& caption, const std::string& text, const std::function<void()>& step) {
    if (RunLong && table_.Rows.size() >= ProgressRowCount) RunLong(caption, text, step);
    else step();
}

bool TprsImport::MakePreview() {
    // Dropped before any check, so a failed attempt cannot leave an older preview behind that
    // Import would accept.
    DropPreview();
    if (!HasFile()) {
        ShowWarning("Nejprve zvolte soubor.");
        return false;
    }
    try {
        TmgrImport& import = TmgrImport::Instance();
        import.CheckMapping(Kind(), mapping_, table_.Columns.size());
        auto preview = std::make_unique<TImportPreview>();
        RunStep(kCaption, "Kontrola řádků souboru...", [&] { *preview = import.Preview(table_, mapping_, Options()); });
        // preview_ is set only once the whole check has succeeded; after an exception it stays
        // null and ImportEnabled answers false.
        preview_ = std::move(preview);
    } catch (const std::exception& error) {
        ShowError("Náhled nelze vytvořit!", &error, true);
        return false;
    }
    FillPreviewTables();
    return true;
}

// Replaces both tables with empty ones instead of clearing them, since the number of columns
// follows the kind. It reads Kind(), so a new kind has to be set before the call.
void TprsImport::DropPreview() {
    preview_.reset();
    previewCaptions_ = {"Řádek"};
    for (const TImportField& field : ImportFields(Kind())) previewCaptions_.push_back(field.Caption);
    previewCaptions_.push_back("Akce");
    std::vector<std::string> fields;
    // One field per caption: a kind with three fields has five captions and gets f0 to f4.
    for (size_t i = 0; i < previewCaptions_.size(); ++i) fields.push_back("f" + std::to_string(i));
    // The old tables are held in locals until the function returns, so a grid still bound to them
    // stays valid while OnPreviewReplaced switches it over.
    std::unique_ptr<TMemTable> oldRows = std::exchange(previewRows_, StringTable(fields));
    std::unique_ptr<TMemTable> oldRefused = std::exchange(refusedRows_, StringTable({"row", "column", "reason"}));
    if (OnPreviewReplaced) OnPreviewReplaced();
}

// Expects preview_ to be set and the tables to be the empty ones DropPreview has just made,
// because rows are only appended.
void TprsImport::FillPreviewTables() {
    for (size_t r = 0; r < preview_->Rows.size(); ++r) {
        previewRows_->Append();
        previewRows_->Fields(0).SetAsString(std::to_string(preview_->RowNumbers[r]));
        const auto& row = preview_->Rows[r];
        // Cell c goes to field c + 1, as field 0 holds the row number. With five captions, cells 0
        // to 3 fill f1 to f4 and further cells are ignored.
        for (size_t c = 0; c < row.size() && c + 1 < previewCaptions_.size(); ++c)
            previewRows_->Fields(static_cast<int>(c + 1)).SetAsString(row[c]);
        previewRows_->Post();
    }
    for (const TImportRefusal& refusal : preview_->Refusals) {
        refusedRows_->Append();
        refusedRows_->FieldByName("row").SetAsString(std::to_string(refusal.Row));
        refusedRows_->FieldByName("column").SetAsString(refusal.Column);
        refusedRows_->FieldByName("reason").SetAsString(refusal.Reason);
        refusedRows_->Post();
    }
    previewRows_->First();
    refusedRows_->First();
    // DropPreview announced these tables while they were empty; this second call comes when the
    // rows are in and both cursors stand on the first one.
    if (OnPreviewReplaced) OnPreviewReplaced();
}

std::string TprsImport::PreviewSummary() const {
    if (!preview_) return {};
    return "Nové: " + std::to_string(preview_->Inserted) + ", změní se: " + std::to_string(preview_->Updated) +
           ", přeskočí se: " + std::to_string(preview_->Skipped) +
           ", odmítnuto: " + std::to_string(preview_->Refusals.size());
}

bool TprsImport::Import() {
    if (!preview_) return false;
    TImportOptions options = Options();
    if (!preview_->Refusals.empty()) {
        const std::string question = "Řádků odmítnutých: " + std::to_string(preview_->Refusals.size()) +
                                     ". Importovat jen ostatní řádky?";
        if (!Confirm(question, true)) return false;
        // Set only after the clerk agrees, and only in this local copy, so the next import asks
        // again.
        options.ImportAcceptedRows = true;
    }
    TImportResult result;
    try {
        RunStep(kCaption, "Probíhá import...", [&] { result = TmgrImport::Instance().Import(table_, mapping_, options); });
    } catch (const std::exception& error) {
        ShowError(kCannotImport, &error, true);
        return false;
    }
    // Other windows are told only after the import returned without an exception; a failed one
    // leaves their lists alone.
    for (TSyncCategory category : ChangedCategories(options.Kind)) GetWindowsSyncer().Touch(category);
    DropPreview();
    ShowInfo("Import je dokončen. Nově uloženo: " + std::to_string(result.Inserted) + ", změněno: " +
             std::to_string(result.Updated) + ", přeskočeno: " + std::to_string(result.Skipped) +
             ", odmítnuto: " + std::to_string(result.Refused) + ".");
    return true;
}

bool TprsImport::SaveRefusedRows(const std::string& path) {
    // HasRefusals also guarantees that preview_ is not null below. The refusals belong to table_,
    // because loading another table drops the preview.
    if (!HasRefusals() || IsBlank(path)) return false;
    try {
        TmgrImport::Instance().WriteRefusedRows(table_, preview_->Refusals, Trim(path));
    } catch (const std::exception& error) {
        ShowError("Odmítnuté řádky nelze uložit!", &error, true);
        return false;
    }
    ShowInfo("Odmítnuté řádky jsou uloženy v souboru " + Trim(path) + ".");
    return true;
}

}  // namespace tulma
