// The import through its manager: the mapping proposed and checked, every row checked before anything is
// written, every refusal reason, all or nothing, skip or update of stored records, the opening stock as
// receipts, and the refused rows written out to be fixed and imported again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/u_Exceptions.h"
#include "foundation/u_ProgressBroker.h"
#include "managers/u_mgr_ArticleRecord.h"
#include "managers/u_mgr_Import.h"
#include "managers/u_mgr_Piece.h"
#include "managers/u_mgr_StoragePlace.h"
#include "managers/u_mgr_Worker.h"
#include "store/u_dmDatabase.h"
#include "support/u_CribDatabase.h"

using namespace tulma;
using namespace tulma::testsupport;

namespace {

// The two-crib crib of the fixtures (articles 101..104, workers 12 and 7, places "Regál A" and "Regál B" in
// crib 1 and "Sklad 2" in crib 2) with the departments "VÝR" and "ÚDR".
class Import : public TCribDatabase {
protected:
    // The departments are written before LoadAndLogInClerk, so that the load takes them in.
    // Imports of workers look departments up by these abbreviations.
    Import() {
        WriteTwoCribsFourArticles();
        WriteTable(TTableId::Department, {{{"id", "1"}, {"abbrev", "VÝR"}, {"name", "Výroba"}},
                                          {{"id", "2"}, {"abbrev", "ÚDR"}, {"name", "Údržba"}}});
        LoadAndLogInClerk();
    }
    static TmgrImport& Mgr() { return TmgrImport::Instance(); }
    // ToolCribId and ImportAcceptedRows keep their defaults. With those, one refused row stops the
    // whole import; the tests that want otherwise set the fields on the returned object.
    static TImportOptions Options(TImportKind kind, bool update = false) {
        TImportOptions options;
        options.Kind = kind;
        options.UpdateExisting = update;
        return options;
    }
    // The CSV text as a table, mapped as proposed.
    static TImportTable Csv(const std::string& text) { return ParseCsvText(text); }
    // The mapping has one entry per column, in column order, holding a field name or an empty
    // string for a column that is not imported.
    static TImportMapping Proposed(TImportKind kind, const TImportTable& table) {
        return Mgr().ProposeMapping(kind, table.Columns);
    }
    // Parses, maps and imports in one go. Refusals are not returned but thrown by Import, so
    // callers either expect a clean file or wrap the call in ErrorOf.
    TImportResult Run(TImportKind kind, const std::string& text, bool update = false) {
        const TImportTable table = Csv(text);
        return Mgr().Import(table, Proposed(kind, table), Options(kind, update));
    }
    // Returns the text of the refusal, or "(nic)" if nothing was thrown, so that a refusal that
    // fails to come shows up as a mismatch. Exceptions of other types pass through and fail the
    // test.
    std::string ErrorOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const Exception& error) {
            return error.Message();
        }
        return "(nic)";
    }
    // Counts the rows of the loaded table. It speaks for the files only after ReloadDatabase.
    int Rows(TTableId id) { return Database().Table(id).RecordCount(); }
};

TEST_F(Import, TheMappingIsProposedFromCaptionsFieldNamesAndKnownNames) {
    // Matching ignores capitals and the closing colon, and accepts a field name such as uom_abbr
    // as well as a caption. The second "Název" gets no field, because a field given to two columns
    // would be refused.
    const std::vector<std::string> columns = {"ČÍSLO MATERIÁLU:", "Název", "cena", "Něco navíc", "uom_abbr", "Název", "Druh evidence"};
    EXPECT_EQ(Mgr().ProposeMapping(TImportKind::Articles, columns),
              (TImportMapping{"artc_no", "artc_nm", "artc_price", "", "uom_abbr", "", "artc_sort_cd"}))
        << "a second column of one name stays unmapped";
    EXPECT_EQ(Mgr().ProposeMapping(TImportKind::Workers, {"Osobní číslo", "Příjmení", "Jméno", "Útvar"}),
              (TImportMapping{"wrkr_no", "wrkr_last_nm", "wrkr_first_nm", "dept_abbr"}));
}

TEST_F(Import, AMappingWithoutARequiredFieldOrWithAFieldTwiceIsRefusedBeforeReading) {
    const TImportTable table = Csv("Název;Cena;Jiné\nŠroub;1\n");
    struct TCase {
        TImportMapping Mapping;
        const char* Message;
    };
    // The cases are a required field left out, one field used twice, an unknown field, and a
    // mapping of one entry for a table of three columns.
    for (const TCase& c : {TCase{{"", "artc_price", ""}, "Povinné pole „Název“ není přiřazeno žádnému sloupci."},
                           TCase{{"artc_nm", "artc_nm", ""}, "Pole „Název“ je přiřazeno více sloupcům."},
                           TCase{{"artc_nm", "artc_cena", ""}, "Neznámé pole „artc_cena“."},
                           TCase{{"artc_nm"}, "Přiřazení sloupců neodpovídá souboru."}}) {
        SCOPED_TRACE(c.Message);
        // Preview and Import must refuse with the same text, so a mapping that passes the preview
        // is not turned down for its shape later.
        EXPECT_EQ(ErrorOf([&] { Mgr().Preview(table, c.Mapping, Options(TImportKind::Articles)); }), c.Message);
        EXPECT_EQ(ErrorOf([&] { Mgr().Import(table, c.Mapping, Options(TImportKind::Articles)); }), c.Message);
    }
    EXPECT_EQ(Rows(TTableId::Article), 4);
}

TEST_F(Import, EveryRefusedRowIsNamedWithItsColumnAndReasonAndNothingIsWritten) {
    const std::string text =
        "Číslo;Název;Měrná j.;Cena za MJ;Druh evidence;Evidovat jednotlivé kusy;Životnost\n"
        "500;Kladivo;ks;250,50;Bez revize;ne;0\n"    // 2: fine
        "501;Pilník;krabice;10;;;\n"                  // 3: unknown unit
        "500;Kleště;ks;10;;;\n"                       // 4: number twice in the file
        "502;Páska;ks;deset;;;\n"                     // 5: price no number
        "503;Lano;ks;-1;;;\n"                         // 6: negative price
        "504;;ks;1;;;\n"                              // 7: no name
        "505;Zkoušečka;ks;1;S revizí;ne;\n"           // 8: a sort that needs pieces
        "506;Brusivo;ks;1;Neznámý;;\n"                // 9: unknown sort
        "abc;Svěrka;ks;1;;;\n"                        // 10: no number
        "507;Pásmo;ks;1;;snad;\n"                     // 11: neither yes nor no
        "508;Metr;ks;1;;;-3\n"                        // 12: negative lifespan
        "102;Vrtačka;ks;1;;ne;\n"                     // 13: skipped (stored, no update)
        "509;Velmi dlouhý název materiálu, který se do sloupce názvu nikdy nevejde;ks;1;;;\n";  // 14
    const TImportTable table = Csv(text);
    // Preview only checks. It collects the refusals of all rows instead of stopping at the first,
    // in file order.
    const TImportPreview preview = Mgr().Preview(table, Proposed(TImportKind::Articles, table), Options(TImportKind::Articles));
    std::vector<std::string> refusals;
    for (const auto& r : preview.Refusals) refusals.push_back(std::to_string(r.Row) + " " + r.Column + ": " + r.Reason);
    // Row 4 is refused and row 2 stays accepted: the first use of number 500 wins. Row 8 is
    // reported under the column for single pieces, although it is the sort in another column that
    // demands them.
    EXPECT_EQ(refusals, (std::vector<std::string>{
                            "3 Měrná j.: Neznámá měrná jednotka „krabice“.",
                            "4 Číslo: Číslo 500 je v souboru již na řádku 2.",
                            "5 Cena za MJ: Cena „deset“ není číslo.",
                            "6 Cena za MJ: Cena nesmí být záporná.",
                            "7 Název: Název materiálu musí být vyplněn.",
                            "8 Evidovat jednotlivé kusy: Druh evidence „S revizí“ vyžaduje evidenci jednotlivých kusů.",
                            "9 Druh evidence: Neznámý druh evidence „Neznámý“.",
                            "10 Číslo: „abc“ není platné číslo (celé číslo od 1 do 9999999999).",
                            "11 Evidovat jednotlivé kusy: „snad“ není ano ani ne.",
                            "12 Životnost: „-3“ není celé nezáporné číslo.",
                            "14 Název: Text je delší než 50 znaků.",
                        }));
    EXPECT_EQ(preview.Inserted, 1);
    // Article 102 is stored and updating is off, so row 13 counts as skipped and not as refused.
    EXPECT_EQ(preview.Skipped, 1);
    // Only rows that were not refused are listed here, and RowNumbers leads from each back to its
    // line in the file. The size is asserted because the first row is read by index below.
    ASSERT_EQ(preview.Rows.size(), 2u);
    // The cells follow the fields of the kind, not the columns of the file, so fields the file
    // lacks are empty. The price "250,50" comes back as "250.50", and the last cell tells what
    // would happen to the row.
    EXPECT_EQ(preview.Rows[0], (std::vector<std::string>{"500", "Kladivo", "", "", "", "", "ks", "250.50", "Bez revize", "ne", "0", "nový"}));
    EXPECT_EQ(preview.RowNumbers, (std::vector<int>{2, 13}));

    // The error gives the number of refused rows but details of the first one only. Row 2 alone
    // would have been fine, yet it is not stored either.
    EXPECT_EQ(ErrorOf([&] { Mgr().Import(table, Proposed(TImportKind::Articles, table), Options(TImportKind::Articles)); }),
              "Import nelze provést: 11 řádků souboru nelze uložit (první: řádek 3, sloupec Měrná j.: Neznámá měrná jednotka "
              "„krabice“). Nic nebylo uloženo.");
    EXPECT_EQ(Rows(TTableId::Article), 4);
    ReloadDatabase();
    EXPECT_EQ(Rows(TTableId::Article), 4) << "nothing reached the files either";
}

TEST_F(Import, NumbersAreAssignedAboveStoredAndGivenOnesAndReimportUpdatesOrSkips) {
    // The first and third rows have no number, one being blank and the other holding a placeholder
    // text. The given numbers must be known before any is assigned: the highest of 104 stored and
    // 900 in the file is 900, so these rows get 901 and 902.
    const TImportResult first = Run(TImportKind::Articles, "Číslo;Název;Cena\n;Pilka;10\n900;Kleště;20\nPřidělí systém;Páska;1,5\n");
    EXPECT_EQ(first.Inserted, 3);
    EXPECT_EQ(TmgrArticle::Instance().GetByNumber(901)->Name, "Pilka") << "above 900, given further down the file";
    EXPECT_EQ(TmgrArticle::Instance().GetByNumber(902)->Name, "Páska");
    EXPECT_EQ(TmgrArticle::Instance().GetByNumber(902)->UnitOfMeasure()->Abbreviation, "ks") << "the default unit";
    EXPECT_DOUBLE_EQ(TmgrArticle::Instance().GetByNumber(902)->Price, 1.5);

    const std::string again = "Číslo;Cena\n900;25\n901;11\n";
    // The name is required even though both numbers are already stored.
    EXPECT_EQ(ErrorOf([&] { Run(TImportKind::Articles, again); }), "Povinné pole „Název“ není přiřazeno žádnému sloupci.");
    const std::string renamed = "Číslo;Název;Cena\n900;Kleště štípací;25\n903;Nový;1\n";
    // Without updating, 900 keeps its old name while 903 is inserted in the same run.
    const TImportResult skipped = Run(TImportKind::Articles, renamed);
    EXPECT_EQ(skipped.Skipped, 1);
    EXPECT_EQ(TmgrArticle::Instance().GetByNumber(900)->Name, "Kleště");
    const TImportResult updated = Run(TImportKind::Articles, "Číslo;Název;Cena\n900;Kleště štípací;25\n903;Nový;2\n", true);
    // Both rows are updates now, the second because the skipping run stored 903.
    EXPECT_EQ(updated.Updated, 2) << "903 came with the run before";
    ReloadDatabase();
    auto article = TmgrArticle::Instance().GetByNumber(900);
    EXPECT_EQ(article->Name, "Kleště štípací");
    EXPECT_DOUBLE_EQ(article->Price, 25);
    EXPECT_EQ(article->UnitOfMeasure()->Abbreviation, "ks") << "columns not in the file keep their values";
    // Four articles of the fixture, three from the first run and 903 make 8. The updates add none.
    EXPECT_EQ(Rows(TTableId::Article), 8);
}

TEST_F(Import, AnUpdateTheCatalogRefusesIsARefusedRow) {
    // Gives article 102 a stored piece, which is what rules out switching it to bulk records.
    PostEntry(2, 2, 1, 1, std::make_unique<TModel_Piece>());
    const TImportTable table = Csv("Číslo;Název;Druh evidence;Evidovat jednotlivé kusy\n102;Vrtačka;Bez revize;ne\n");
    TImportOptions options = Options(TImportKind::Articles, true);
    // The catalog's own rule must already show up in the preview as a refused row, not as an
    // exception while the records are being written.
    const TImportPreview preview = Mgr().Preview(table, Proposed(TImportKind::Articles, table), options);
    ASSERT_EQ(preview.Refusals.size(), 1u);
    EXPECT_EQ(preview.Refusals[0].Reason, "Nelze změnit na hromadně evidovaný materiál - existují kusy!");
}

TEST_F(Import, WorkersFindTheirDepartmentByItsAbbreviation) {
    const std::string text = "Číslo;Příjmení;Jméno;Org. jednotka;Mistr;Externí pracovník\n"
                             ";Svoboda;Karel;výr;ano;ne\n"
                             "30;Malá;Eva;SKL;;\n"
                             "12;Novák;Jan;ÚDR;;\n";
    const TImportTable table = Csv(text);
    const TImportPreview preview = Mgr().Preview(table, Proposed(TImportKind::Workers, table), Options(TImportKind::Workers));
    ASSERT_EQ(preview.Refusals.size(), 1u);
    EXPECT_EQ(preview.Refusals[0].Row, 3);
    EXPECT_EQ(preview.Refusals[0].Reason, "Neznámá organizační jednotka „SKL“.");

    // The row with the unknown department is left out here, since it would stop the run. With
    // updating on, worker 12 is moved to another department and the row without a number becomes a
    // new worker.
    const TImportResult result = Run(TImportKind::Workers, "Číslo;Příjmení;Jméno;Org. jednotka;Mistr\n;Svoboda;Karel;výr;ano\n12;Novák;Jan;ÚDR;\n", true);
    EXPECT_EQ(result.Inserted, 1);
    EXPECT_EQ(result.Updated, 1);
    auto svoboda = TmgrWorker::Instance().GetByNumber(13);
    ASSERT_TRUE(svoboda) << "numbered after the highest, 12";
    EXPECT_TRUE(svoboda->Foreman);
    // The file has no column for this, so a new worker is valid by default.
    EXPECT_TRUE(svoboda->Valid);
    EXPECT_EQ(svoboda->Department()->Abbreviation, "VÝR");
    EXPECT_EQ(TmgrWorker::Instance().GetByNumber(12)->Department()->Abbreviation, "ÚDR");
}

TEST_F(Import, DepartmentsAndPlacesAreKeyedByAbbreviationAndName) {
    // "výr" is found as the stored "VÝR" and skipped, and "SKL" is added, which makes 3
    // departments.
    EXPECT_EQ(Run(TImportKind::Departments, "Zkratka;Název\nSKL;Sklad\nvýr;Výroba a montáž\n").Skipped, 1);
    EXPECT_EQ(Rows(TTableId::Department), 3);

    // Only the second row can be stored as it stands. The first names no crib while there are two,
    // the third takes a name that already exists in crib 2, and the last names an unknown crib.
    const TImportTable places = Csv("Název;Popis;Výdejna\nRegál C;nový;\nRegál A;změněný;1\nSklad 2;jinde;1\nRegál D;;7\n");
    TImportOptions options = Options(TImportKind::StoragePlaces, true);
    EXPECT_TRUE(ErrorOf([&] { Mgr().Import(places, Proposed(TImportKind::StoragePlaces, places), options); })
                    .starts_with("Import nelze provést: 3 řádky souboru nelze uložit"));
    const TImportPreview preview = Mgr().Preview(places, Proposed(TImportKind::StoragePlaces, places), options);
    std::vector<std::string> reasons;
    for (const auto& r : preview.Refusals) reasons.push_back(r.Reason);
    EXPECT_EQ(reasons, (std::vector<std::string>{"Není určena výdejna (výdejen je více).",
                                                 "Místo se zadaným názvem již existuje !", "Neznámá výdejna 7."}));
    // The option supplies the crib for rows that name none, so "Regál C" becomes acceptable. The
    // other two refusals stay, as their rows name a crib themselves.
    options.ToolCribId = 1;
    // The accepted rows are now stored despite the refused ones: one place is new, one is updated
    // and two are only counted.
    options.ImportAcceptedRows = true;
    const TImportResult result = Mgr().Import(places, Proposed(TImportKind::StoragePlaces, places), options);
    EXPECT_EQ(result.Inserted, 1);
    EXPECT_EQ(result.Updated, 1);
    EXPECT_EQ(result.Refused, 2);
    EXPECT_EQ(TmgrStoragePlace::Instance().GetByName(1, "Regál C")->Description, "nový");
    EXPECT_EQ(TmgrStoragePlace::Instance().GetByName(1, "Regál A")->Description, "změněný");
}

TEST_F(Import, TheOpeningStockIsReceivedWithItsPiecesAndExpiries) {
    // Rows 2 to 5 are good and cover a decimal amount, a missing place, a numbered piece with a
    // written date, and a piece without a number whose date is a day number. The rest are refused
    // for the reasons noted beside them.
    const std::string text = "Číslo materiálu;Výdejna;Místo uložení;Množství;Číslo kusu;Inventární číslo;Datum expirace/revize\n"
                             "101;1;Regál A;12,5;;;\n"
                             "101;2;;3;;;\n"
                             "102;1;Regál B;1;7;INV-7;31.12.2025\n"
                             "102;1;Regál B;1;;;45366\n"
                             "102;1;Regál B;1;7;;\n"          // 6: piece 7 twice
                             "102;1;Regál B;2;;;\n"           // 7: two pieces in one row
                             "101;1;Regál A;1;3;;\n"          // 8: a bulk article with a piece
                             "999;1;Regál A;1;;;\n"           // 9: no such article
                             "104;1;Sklad 2;1;;;\n"           // 10: a place of the other crib
                             "104;1;Regál A;-1;;;\n";         // 11: negative
    const TImportTable table = Csv(text);
    TImportOptions options = Options(TImportKind::OpeningStock);
    const TImportPreview preview = Mgr().Preview(table, Proposed(TImportKind::OpeningStock, table), options);
    std::vector<std::string> refusals;
    for (const auto& r : preview.Refusals) refusals.push_back(std::to_string(r.Row) + " " + r.Column + ": " + r.Reason);
    // The amount column is called "Množství" in the file, but the refusal names it "Přijaté
    // množství", so the texts use the caption of the field and not the header of the file.
    EXPECT_EQ(refusals, (std::vector<std::string>{
                            "6 Číslo kusu: Kus číslo 7 materiálu 102 již existuje.",
                            "7 Přijaté množství: Kusově evidovaný materiál se přijímá po jednom kusu (množství 1).",
                            "8 Číslo kusu: Hromadně evidovaný materiál nemá jednotlivé kusy.",
                            "9 Číslo materiálu: Neznámý materiál číslo 999.",
                            "10 Místo uložení: Neznámé místo uložení „Sklad 2“ ve výdejně 1.",
                            "11 Přijaté množství: Nelze přijmout záporné množství!",
                        }));
    const int vouchersBefore = Rows(TTableId::Voucher);
    // Six refused rows stop the four good ones too: no voucher and no stock card may appear.
    EXPECT_THROW(Mgr().Import(table, Proposed(TImportKind::OpeningStock, table), options), EVELDException);
    EXPECT_EQ(Rows(TTableId::Voucher), vouchersBefore);
    EXPECT_EQ(Rows(TTableId::ArticleRecord), 0);

    options.ImportAcceptedRows = true;
    // The same table and mapping run again; only the option differs, so the 4 accepted rows go in.
    EXPECT_EQ(Mgr().Import(table, Proposed(TImportKind::OpeningStock, table), options).Inserted, 4);
    // The checks below read what was saved to the files, not what the import left in memory.
    ReloadDatabase();
    auto gloves = TmgrArticleRecord::Instance().GetByCribAndArticle(1, 1);
    EXPECT_DOUBLE_EQ(gloves->TotalAmount, 12.5);
    EXPECT_DOUBLE_EQ(gloves->AvailableAmount, 12.5);
    EXPECT_DOUBLE_EQ(TmgrArticleRecord::Instance().GetByCribAndArticle(2, 1)->TotalAmount, 3) << "on crib 2's system place";
    // Two rows of one piece each add up on the card of crib 1.
    EXPECT_DOUBLE_EQ(TmgrArticleRecord::Instance().GetByCribAndArticle(1, 2)->TotalAmount, 2);
    auto seven = TmgrPiece::Instance().FindByNumber(2, 7);
    ASSERT_TRUE(seven);
    EXPECT_EQ(seven->AssetNumber, "INV-7");
    EXPECT_EQ(seven->ExpiryDate, TDateTime::EncodeDate(2025, 12, 31));
    // The row without a piece number is counted on from the number 7 given in the row before it.
    auto eight = TmgrPiece::Instance().FindByNumber(2, 8);
    ASSERT_TRUE(eight) << "the unnumbered piece gets the next number";
    EXPECT_EQ(eight->ExpiryDate, TDateTime::EncodeDate(2024, 3, 15)) << "a spreadsheet's day number";
    // Each of the four rows is posted as a receipt with a voucher of its own.
    EXPECT_EQ(Rows(TTableId::Voucher), vouchersBefore + 4);
}

TEST_F(Import, RefusedRowsAreWrittenOutAndImportAgainOnceFixed) {
    // The quotes keep the semicolon inside one cell; without them the row would have five cells
    // for four columns.
    const TImportTable table = Csv("Číslo;Název;Měrná j.;Poznámka\n800;Drát;ks;\"a;b\"\n801;Lepidlo;tuba;\n");
    const TImportMapping mapping = Proposed(TImportKind::Articles, table);
    const TImportPreview preview = Mgr().Preview(table, mapping, Options(TImportKind::Articles));
    const std::filesystem::path refused = TempDir() / "odmitnute.csv";
    // The refusals choose the rows to write, so the accepted row 800 is not in the new file.
    Mgr().WriteRefusedRows(table, preview.Refusals, refused);

    TImportTable back = Mgr().ReadFile(refused);
    EXPECT_EQ(back.Columns, (std::vector<std::string>{"Číslo", "Název", "Měrná j.", "Poznámka", "Důvod odmítnutí"}));
    ASSERT_EQ(back.Rows.size(), 1u);
    EXPECT_EQ(back.Rows[0][1], "Lepidlo");
    // The reason keeps the row number of the first file, 3, though the row is now the first data
    // row of the new one.
    EXPECT_EQ(back.Rows[0][4], "řádek 3, Měrná j.: Neznámá měrná jednotka „tuba“.");
    back.Rows[0][2] = "ks";
    const TImportMapping again = Proposed(TImportKind::Articles, back);
    // Because the added column stays unmapped, the corrected file can be imported without deleting
    // it.
    EXPECT_EQ(again.back(), "") << "the reason column maps to no field";
    EXPECT_EQ(Mgr().Import(back, again, Options(TImportKind::Articles)).Inserted, 1);
    EXPECT_EQ(TmgrArticle::Instance().GetByNumber(801)->Name, "Lepidlo");
}

TEST_F(Import, AFailingCommitLeavesNothingOfTheOpeningStock) {
    // The hook throws at the first commit step it is called for. Import must let that exception
    // out after undoing its receipts.
    Database().SetCommitFaultHook([](const TCommitStep&) { throw std::runtime_error("disk full"); });
    EXPECT_THROW(Run(TImportKind::OpeningStock, "Číslo materiálu;Výdejna;Místo uložení;Množství\n101;1;Regál A;5\n104;1;;2\n"),
                 std::runtime_error);
    // An empty function takes the hook off again, so later commits are not affected.
    Database().SetCommitFaultHook({});
    // Vouchers, cards and stored amounts are looked at separately, since one receipt touches all
    // three tables and none may keep a part of it.
    EXPECT_EQ(Rows(TTableId::Voucher), 0);
    EXPECT_EQ(Rows(TTableId::ArticleRecord), 0);
    EXPECT_EQ(Rows(TTableId::Storage), 0);
}

TEST_F(Import, TwentyThousandArticlesGoInOneCommitReportingTheirProgress) {
    std::string text = "Číslo;Název;Výrobce;Měrná j.;Cena za MJ\n";
    // The numbers run from 10001 to 30000, clear of the stored 101 to 104, so every row is an
    // insert.
    for (int i = 1; i <= 20000; ++i)
        text += std::to_string(10000 + i) + ";Materiál " + std::to_string(i) + ";Výrobce;ks;" + std::to_string(i % 500) + ",25\n";
    std::vector<std::string> texts;
    int lastPosition = 0, lastMax = 0;
    // The manager's address is the key under which it reports. The callbacks hold references to
    // local variables, so they must be unregistered before the test ends.
    GetProgressBroker().Register(
        &Mgr(), [&](const std::string& t) { texts.push_back(t); }, [&](int p) { lastPosition = p; }, [&](int m) { lastMax = m; });
    EXPECT_EQ(Run(TImportKind::Articles, text).Inserted, 20000);
    GetProgressBroker().Unregister(&Mgr());
    // Two phases are reported, checking first and storing second, with one text for each.
    EXPECT_EQ(texts, (std::vector<std::string>{"Kontroluji řádky souboru...", "Ukládám záznamy..."}));
    EXPECT_EQ(lastMax, 20000);
    EXPECT_EQ(lastPosition, 20000);
    ReloadDatabase();
    // The 4 articles of the fixture plus the 20000 imported ones, counted after reading the files
    // again.
    EXPECT_EQ(Rows(TTableId::Article), 20004);
    EXPECT_EQ(TmgrArticle::Instance().GetByNumber(30000)->Name, "Materiál 20000");
}

}  // namespace
