// The import dialog's rules without a window: the file and its proposed mapping, the refusal of a mapping
// before anything is read, the preview that changes nothing, the import in one commit (or only the good
// rows when the clerk says so), update or skip, the refused rows file, sheets and the progress step.
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <fstream>

#include "managers/u_ImportFile.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_StoragePlace.h"
#include "screens/presenters/common/u_WindowsSyncer.h"
#include "screens/presenters/main/u_prs_Import.h"
#include "store/u_TableSchema.h"
#include "support/u_CatalogFixture.h"

namespace tulma::testsupport {
namespace {

// Each test gets a new fixture object and so a new presenter without file or preview. It starts at
// the kind Articles, which is why the article tests never call ChooseKind. The stored articles
// come from the catalog fixture; number 100, "Vrták 8 mm", is the one the files collide with.
class ImportPresenter : public TCatalogFixture {
protected:
    // The syncer outlives a test. A stamp left by an earlier one would satisfy the checks that a
    // category's stamp differs from TDateTime() even if this import had set none.
    ImportPresenter() { GetWindowsSyncer().Reset(); }

    // Binary mode keeps the line ends as the test wrote them. The temporary stream closes at the
    // end of its statement, so the file is complete before its path is handed out.
    std::string WriteFile(const std::string& name, const std::string& text) {
        const auto path = TempDir() / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // Articles 500 and 600 are new, 100 is stored; row 3 has a unit that does not exist, row 5 a price that
    // is no number.
    std::string ArticlesFile() {
        // The heading counts as row 1, so article 500 stands in row 2, 600 in row 3, 100 in row 4
        // and 700 in row 5. The fifth column matches no article field.
        return WriteFile("materiál.csv",
                         "Číslo;Název;MJ;Cena;Sloupec navíc\r\n"
                         "500;Pilník;ks;12.5;x\r\n"
                         "600;Kleště;kg;10;\r\n"
                         "100;Vrták 8 mm nový;ks;3;\r\n"
                         "700;Dláto;ks;deset;\r\n");
    }
    int Articles() { return CountRows(TTableId::Article); }
    // Texts pile up over the whole test, so a check for one error after an earlier refusal has to
    // call ClearMessages first.
    std::vector<std::string> Errors() { return Interaction().TextsOf(TMessageKind::Error); }
    std::vector<std::string> Infos() { return Interaction().TextsOf(TMessageKind::Info); }

    TprsImport import_;
};

TEST_F(ImportPresenter, AFileGetsTheMappingProposedFromItsColumnNames) {
    ASSERT_TRUE(import_.OpenFile(ArticlesFile()));
    EXPECT_EQ(import_.Columns(), (std::vector<std::string>{"Číslo", "Název", "MJ", "Cena", "Sloupec navíc"}));
    const std::vector<std::string> choices = import_.FieldChoices();
    // MappedChoice(column) answers an index into this list, both counted from zero, so 0 means
    // that the column is left out.
    EXPECT_EQ(choices[0], TprsImport::NotImportedText);
    EXPECT_EQ(choices[import_.MappedChoice(1)], "Název *") << "the required field is marked";
    EXPECT_EQ(choices[import_.MappedChoice(0)], "Číslo");
    EXPECT_EQ(choices[import_.MappedChoice(2)], "Měrná j.");
    EXPECT_EQ(choices[import_.MappedChoice(3)], "Cena za MJ");
    EXPECT_EQ(import_.MappedChoice(4), 0) << "an unknown column is not imported";
    EXPECT_EQ(import_.MissingFieldsText(), "");
    EXPECT_EQ(import_.FileSummary(), "Řádků: 4, sloupců: 5");
    EXPECT_TRUE(import_.SheetNames().empty());
}

TEST_F(ImportPresenter, AMappingWithoutARequiredFieldOrWithAFieldTwiceIsRefusedBeforeAnythingIsRead) {
    ASSERT_TRUE(import_.OpenFile(ArticlesFile()));
    const int before = Articles();
    // MapColumn takes the column and then the choice: column 1 (Název) goes to choice 0 and the
    // required field loses its only source.
    import_.MapColumn(1, 0);
    EXPECT_EQ(import_.MissingFieldsText(), "Povinná pole bez sloupce: Název");
    EXPECT_FALSE(import_.MakePreview());
    EXPECT_FALSE(import_.ImportEnabled());
    ASSERT_EQ(Errors().size(), 1u);

    // Choice 2 is Název. Column 1 gets it back, so no required field is missing and the refusal
    // below can come only from column 4 naming it a second time.
    import_.MapColumn(1, 2);  // Název
    import_.MapColumn(4, 2);  // Název again
    Interaction().ClearMessages();
    EXPECT_FALSE(import_.MakePreview());
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Articles(), before);
}

TEST_F(ImportPresenter, ThePreviewChangesNothingAndTheImportOfOnlyTheGoodRowsIsTheClerksChoice) {
    ASSERT_TRUE(import_.OpenFile(ArticlesFile()));
    const int before = Articles();
    ASSERT_TRUE(import_.MakePreview());
    EXPECT_EQ(Articles(), before);
    // Row 2 is new, row 4 is stored already and updating is off, rows 3 and 5 are refused: 1 + 0 +
    // 1 + 2 makes the four rows of the file.
    EXPECT_EQ(import_.PreviewSummary(), "Nové: 1, změní se: 0, přeskočí se: 1, odmítnuto: 2");
    EXPECT_EQ(import_.PreviewCaptions().front(), "Řádek");
    EXPECT_EQ(import_.PreviewCaptions().back(), "Akce");
    TMemTable& rows = import_.PreviewRows();
    // Skipped rows are listed with the accepted ones, so rows 2 and 4 are here and the refused
    // ones have a table of their own.
    ASSERT_EQ(rows.RecordCount(), 2);
    rows.First();
    // Field f0 holds the row number in the file; the article's fields follow in the order of the
    // choices, so f2 is Název, and the action comes last.
    EXPECT_EQ(rows.FieldByName("f0").AsString(), "2");
    EXPECT_EQ(rows.FieldByName("f2").AsString(), "Pilník");
    TMemTable& refused = import_.RefusedRows();
    ASSERT_EQ(refused.RecordCount(), 2);
    refused.First();
    EXPECT_EQ(refused.FieldByName("row").AsString(), "3");
    EXPECT_EQ(refused.FieldByName("column").AsString(), "Měrná j.");
    EXPECT_FALSE(refused.FieldByName("reason").AsString().empty());
    refused.Next();
    EXPECT_EQ(refused.FieldByName("row").AsString(), "5");

    // The answer has to be queued before the call, because Import asks its question while it runs.
    // A "no" stores nothing and keeps the preview, so the second Import below needs no new one.
    Interaction().QueueAnswer(false);
    EXPECT_FALSE(import_.Import());
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Confirm),
              std::vector<std::string>{"Řádků odmítnutých: 2. Importovat jen ostatní řádky?"});
    EXPECT_EQ(Articles(), before);
    EXPECT_TRUE(import_.HasPreview());

    Interaction().QueueAnswer(true);
    EXPECT_TRUE(import_.Import());
    EXPECT_EQ(Articles(), before + 1);
    ASSERT_NE(TmgrArticle::Instance().GetByNumber(500), nullptr);
    EXPECT_EQ(TmgrArticle::Instance().GetByNumber(100)->Name, "Vrták 8 mm") << "skipped, not updated";
    // The single text also shows that the declined attempt reported no finished import.
    EXPECT_EQ(Infos(), std::vector<std::string>{"Import je dokončen. Nově uloženo: 1, změněno: 0, přeskočeno: 1, odmítnuto: 2."});
    EXPECT_NE(GetWindowsSyncer().Stamp(TSyncCategory::Articles), TDateTime());
    EXPECT_FALSE(import_.HasPreview()) << "a second import would find the rows stored";
}

TEST_F(ImportPresenter, UpdatingExistingRecordsIsTheClerksChoiceShownInThePreview) {
    ASSERT_TRUE(import_.OpenFile(WriteFile("změny.csv", "Číslo;Název\n100;Vrták 8 mm HSS\n")));
    ASSERT_TRUE(import_.MakePreview());
    EXPECT_EQ(import_.PreviewSummary(), "Nové: 0, změní se: 0, přeskočí se: 1, odmítnuto: 0");
    // The preview was made for skipping, so the switch drops it and the rows have to be checked
    // again before an import.
    import_.SetUpdateExisting(true);
    EXPECT_FALSE(import_.HasPreview());
    ASSERT_TRUE(import_.MakePreview());
    EXPECT_EQ(import_.PreviewSummary(), "Nové: 0, změní se: 1, přeskočí se: 0, odmítnuto: 0");
    // Captions and fields run in parallel from f0, so the last caption's index names the action
    // field: with N captions it is f(N-1).
    EXPECT_EQ(import_.PreviewRows().FieldByName(("f" + std::to_string(import_.PreviewCaptions().size() - 1)).c_str()).AsString(),
              ImportActionName(TImportAction::Update));
    EXPECT_TRUE(import_.Import()) << "no refusal: no question";
    EXPECT_TRUE(Interaction().TextsOf(TMessageKind::Confirm).empty());
    EXPECT_EQ(TmgrArticle::Instance().GetByNumber(100)->Name, "Vrták 8 mm HSS");
}

TEST_F(ImportPresenter, EveryChangeOfTheChoicesDropsThePreview) {
    ASSERT_TRUE(import_.OpenFile(ArticlesFile()));
    int replaced = 0;
    import_.OnPreviewReplaced = [&] { ++replaced; };
    // Run in this order on one presenter. The kind comes last because it leaves Articles, and the
    // articles file lacks the surname that workers require.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"mapping", [&] { import_.MapColumn(4, 5); }},
        {"update", [&] { import_.SetUpdateExisting(true); }},
        {"file", [&] { import_.OpenFile(ArticlesFile()); }},
        {"kind", [&] { import_.ChooseKind(1); }},
    };
    for (const auto& [name, change] : changes) {
        // A preview has to stand before each change, or its absence afterwards would prove
        // nothing.
        ASSERT_TRUE(import_.MakePreview() || import_.Kind() != TImportKind::Articles) << name;
        // Taken after MakePreview, so tables replaced by the preview itself do not count for the
        // change.
        const int before = replaced;
        change();
        EXPECT_FALSE(import_.HasPreview()) << name;
        EXPECT_GT(replaced, before) << name << ": the grids take the new tables";
    }
    EXPECT_EQ(import_.Kind(), TImportKind::Workers);
    EXPECT_EQ(import_.PreviewCaptions()[2], "Příjmení");
    EXPECT_EQ(import_.MissingFieldsText(), "Povinná pole bez sloupce: Příjmení") << "proposed anew for workers";
}

TEST_F(ImportPresenter, TheRefusedRowsAreSavedAsAFileTheImportReadsAgain) {
    ASSERT_TRUE(import_.OpenFile(ArticlesFile()));
    EXPECT_FALSE(import_.SaveRefusedRows((TempDir() / "x.csv").string())) << "no preview yet";
    ASSERT_TRUE(import_.MakePreview());
    const std::string path = (TempDir() / "odmítnuté.csv").string();
    ASSERT_TRUE(import_.SaveRefusedRows(path));
    // Read back with the import's own reader: the file's columns keep their order and the reason
    // is added as the last one. Rows[0] is the former row 3, with its name still in column 1.
    const TImportTable again = ReadImportFile(path);
    ASSERT_EQ(again.Rows.size(), 2u);
    EXPECT_EQ(again.Columns.back(), "Důvod odmítnutí");
    EXPECT_EQ(again.Rows[0][1], "Kleště");
    // The folder does not exist, so writing fails and shows an error. It is the only one of the
    // test: the call without a preview above answered false silently.
    EXPECT_EQ(import_.SaveRefusedRows((TempDir() / "chybí" / "x.csv").string()), false);
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(ImportPresenter, AFileThatCannotBeReadShowsWhyAndKeepsTheOneLoaded) {
    const std::string good = ArticlesFile();
    ASSERT_TRUE(import_.OpenFile(good));
    // A missing file, an .ods file, an .xlsx that is no workbook and a blank path. Each shows
    // exactly one error and leaves path and columns of the good file in place.
    for (const std::string& bad : {(TempDir() / "chybí.csv").string(), WriteFile("seznam.ods", "x"),
                                   WriteFile("prázdný.xlsx", "není to sešit"), std::string("  ")}) {
        Interaction().ClearMessages();
        EXPECT_FALSE(import_.OpenFile(bad)) << bad;
        EXPECT_EQ(Errors().size(), 1u) << bad;
        EXPECT_EQ(import_.FilePath(), good);
        EXPECT_EQ(import_.Columns().size(), 5u);
    }
}

TEST_F(ImportPresenter, AWorkbookOffersItsSheets) {
    const auto path = TempDir() / "seznamy.xlsx";
    lxw_workbook* workbook = workbook_new(path.c_str());
    lxw_worksheet* articles = workbook_add_worksheet(workbook, "Materiál");
    lxw_worksheet* workers = workbook_add_worksheet(workbook, "Lidé");
    worksheet_write_string(articles, 0, 0, "Název", nullptr);
    worksheet_write_string(articles, 1, 0, "Pilník", nullptr);
    worksheet_write_string(workers, 0, 0, "Příjmení", nullptr);
    worksheet_write_string(workers, 0, 1, "Jméno", nullptr);
    worksheet_write_string(workers, 1, 0, "Černý", nullptr);
    // The library writes the file only here and frees the workbook with it, so opening has to come
    // after.
    ASSERT_EQ(workbook_close(workbook), LXW_NO_ERROR);

    ASSERT_TRUE(import_.OpenFile(path.string()));
    EXPECT_EQ(import_.SheetNames(), (std::vector<std::string>{"Materiál", "Lidé"}));
    // Opening loads the first sheet; the others wait for ChooseSheet.
    EXPECT_EQ(import_.Columns(), std::vector<std::string>{"Název"});
    // With the kind already Workers, the new sheet's headings are mapped to worker fields, which
    // is why nothing required is missing below.
    import_.ChooseKind(1);
    ASSERT_TRUE(import_.ChooseSheet(1));
    EXPECT_EQ(import_.SheetIndex(), 1);
    EXPECT_EQ(import_.Columns(), (std::vector<std::string>{"Příjmení", "Jméno"}));
    EXPECT_EQ(import_.MissingFieldsText(), "");
}

TEST_F(ImportPresenter, StoragePlacesGoIntoTheChosenCrib) {
    EXPECT_FALSE(import_.CribVisible());
    import_.ChooseKind(3);
    ASSERT_EQ(import_.Kind(), TImportKind::StoragePlaces);
    EXPECT_TRUE(import_.CribVisible());
    // No crib is chosen in this test: the only one, with id 1, is taken, and the place is looked
    // up there.
    ASSERT_EQ(import_.Cribs().size(), 1u);
    ASSERT_TRUE(import_.OpenFile(WriteFile("místa.csv", "Místo;Popis\nRegál Z;u okna\n")));
    ASSERT_TRUE(import_.MakePreview());
    ASSERT_TRUE(import_.Import());
    const auto place = TmgrStoragePlace::Instance().GetByName(1, "Regál Z");
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->Description, "u okna");
    EXPECT_NE(GetWindowsSyncer().Stamp(TSyncCategory::StoragePlaces), TDateTime());
}

// A big file checks and imports under the progress dialog; a small one at once.
TEST_F(ImportPresenter, BigFilesRunUnderTheProgressStep) {
    std::vector<std::string> steps;
    import_.RunLong = [&](const std::string& caption, const std::string& text, const std::function<void()>& step) {
        steps.push_back(caption + ": " + text);
        step();
    };
    ASSERT_TRUE(import_.OpenFile(WriteFile("malý.csv", "Název\nPilník\n")));
    ASSERT_TRUE(import_.MakePreview());
    EXPECT_TRUE(steps.empty());
    std::string big = "Název\n";
    // Exactly ProgressRowCount rows, so the limit itself already counts as big. The names differ
    // by their number, "Šroub 0" to "Šroub 999".
    for (size_t i = 0; i < TprsImport::ProgressRowCount; ++i) big += "Šroub " + std::to_string(i) + "\n";
    ASSERT_TRUE(import_.OpenFile(WriteFile("velký.csv", big)));
    ASSERT_TRUE(import_.MakePreview());
    ASSERT_TRUE(import_.Import());
    // One entry each for the check and the import; opening the big file adds none.
    EXPECT_EQ(steps, (std::vector<std::string>{"Import ze souboru: Kontrola řádků souboru...",
                                               "Import ze souboru: Probíhá import..."}));
    // Four articles of the catalog and the 1000 of the big file; Pilník from the small one was
    // only previewed.
    EXPECT_EQ(Articles(), 4 + 1000);
}

}  // namespace
}  // namespace tulma::testsupport
