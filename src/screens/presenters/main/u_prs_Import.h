// TprsImport, what the import dialog ("Import ze souboru") decides: the kind and crib, the file and its
// sheet, the mapping of the file's columns to fields, the update-or-skip choice, the preview that comes
// before anything is written, the import in one commit and the saving of the refused rows.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "managers/u_mgr_Import.h"
#include "screens/presenters/common/u_ChoiceItems.h"
#include "store/u_MemTable.h"

namespace tulma {

class TprsImport {
public:
    // The entry of a column not imported, first in every column's list.
    static constexpr const char* NotImportedText = "(nenačítat)";
    // A file with at least this many rows previews and imports under the progress dialog.
    static constexpr size_t ProgressRowCount = 1000;

    // Runs a long step: caption and text for the progress dialog, the step itself. The default runs it
    // directly; the dialog installs the progress dialog (progress comes from TmgrImport::Instance()).
    using TRunLong = std::function<void(const std::string& caption, const std::string& text, const std::function<void()>&)>;
    TRunLong RunLong;
    // Runs right after the preview tables were replaced (a new preview, or one dropped by a change) and
    // before the ones they replace are freed: the grids take the new ones.
    std::function<void()> OnPreviewReplaced;

    // The first kind, the crib list filled, no file.
    TprsImport();

    // --- Kind and crib
    static std::vector<std::string> KindNames();
    int KindIndex() const { return kindIndex_; }
    TImportKind Kind() const;
    // Another kind: the mapping is proposed anew for the file's columns and the preview is dropped.
    void ChooseKind(int index);
    // The crib list is offered for storage places and the opening stock only.
    bool CribVisible() const;
    const TChoiceItems& Cribs() const { return cribs_; }
    int CribIndex() const { return cribIndex_; }
    void ChooseCrib(int index);

    // --- File and sheet
    // Reads the file (.csv, or the first sheet of an .xlsx workbook); the mapping is proposed for its
    // columns. A file that cannot be read shows the error and keeps what was loaded before; false then.
    bool OpenFile(const std::string& path);
    bool HasFile() const { return !path_.empty(); }
    const std::string& FilePath() const { return path_; }
    // The workbook's sheets (empty for a .csv file); the sheet list is enabled with more than one.
    const std::vector<std::string>& SheetNames() const { return sheets_; }
    int SheetIndex() const { return sheetIndex_; }
    // Reads another sheet of the workbook; on failure the error is shown and the sheet shown stays.
    bool ChooseSheet(int index);
    // "N řádků, M sloupců" of the file read, or empty without one.
    std::string FileSummary() const;

    // --- Mapping
    const std::vector<std::string>& Columns() const { return table_.Columns; }
    // The entries of every column's list: NotImportedText, then the kind's field captions in their order,
    // a required field's marked with " *".
    std::vector<std::string> FieldChoices() const;
    // The entry of column's list that is chosen (0: not imported).
    int MappedChoice(size_t column) const;
    void MapColumn(size_t column, int choice);
    // "Povinná pole bez sloupce: ..." while a required field has no column, else empty.
    std::string MissingFieldsText() const;

    // --- Existing records
    bool UpdateExisting() const { return updateExisting_; }
    void SetUpdateExisting(bool update);

    // --- Preview and import
    // Checks the mapping and every row as the import would, changing nothing. A refused mapping shows its
    // Czech error; false then (no preview).
    bool MakePreview();
    bool HasPreview() const { return preview_ != nullptr; }
    // The preview's captions ("Řádek", the kind's fields, "Akce") and its rows as table f0, f1 ...
    const std::vector<std::string>& PreviewCaptions() const { return previewCaptions_; }
    TMemTable& PreviewRows() { return *previewRows_; }
    // The refused rows: fields "row", "column", "reason".
    TMemTable& RefusedRows() { return *refusedRows_; }
    // "Nové: N, změní se: N, přeskočí se: N, odmítnuto: N" of the preview, or empty without one.
    std::string PreviewSummary() const;
    bool HasRefusals() const { return preview_ && !preview_->Refusals.empty(); }
    // "&Importovat" needs a preview of the choices as they stand.
    bool ImportEnabled() const { return HasPreview(); }
    // Imports in one commit. With refused rows the clerk is asked whether to import only the other rows
    // (No as default: nothing is written). On success tells the other windows, shows how many records were
    // stored and drops the preview (an import again would find them stored). True when written.
    bool Import();
    // Writes the refused rows with their reasons as a .csv file the import reads again; an error is shown.
    bool SaveRefusedRows(const std::string& path);

private:
    void LoadTable(TImportTable table, std::string path, std::vector<std::string> sheets, int sheetIndex);
    TImportOptions Options() const;
    void DropPreview();
    void FillPreviewTables();
    void RunStep(const std::string& caption, const std::string& text, const std::function<void()>& step);

    int kindIndex_ = 0;
    TChoiceItems cribs_;
    int cribIndex_ = 0;
    std::string path_;
    std::vector<std::string> sheets_;
    int sheetIndex_ = 0;
    TImportTable table_;
    TImportMapping mapping_;
    bool updateExisting_ = false;
    std::unique_ptr<TImportPreview> preview_;
    std::vector<std::string> previewCaptions_;
    std::unique_ptr<TMemTable> previewRows_;
    std::unique_ptr<TMemTable> refusedRows_;
};

}  // namespace tulma
