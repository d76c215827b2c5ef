/*
 * Builds the starting data in two stages. The constructor first writes the crib, places, units and
 * user straight into tables, reloads the database and logs the user in. Departments, workers and
 * articles then go through the managers, departments before workers because each worker is given
 * its department. Tests add articles and cards by the same route, count stored rows, and can make
 * commits throw for a while.
 */
#include "support/u_CatalogFixture.h"

#include <stdexcept>

#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_ArticleRecord.h"
#include "managers/u_mgr_Department.h"
#include "managers/u_mgr_Login.h"
#include "managers/u_mgr_UnitOfMeasure.h"
#include "managers/u_mgr_Worker.h"

namespace tulma::testsupport {

namespace {

// departmentId has to name a department inserted earlier, because it is looked up here and not
// stored as a bare number.
void AddWorker(const std::string& last, const std::string& first, int32_t number, int32_t departmentId, bool valid) {
    TModel_Worker worker;
    worker.LastName = last;
    worker.FirstName = first;
    worker.Number = number;
    worker.Valid = valid;
    worker.SetDepartment(TmgrDepartment::Instance().GetById(departmentId));
    TmgrWorker::Instance().Insert(worker);
}

void AddDepartment(const std::string& abbreviation, const std::string& name) {
    TModel_Department department;
    department.Abbreviation = abbreviation;
    department.Name = name;
    TmgrDepartment::Instance().Insert(department);
}

}  // namespace

TCatalogFixture::TCatalogFixture() {
    WriteTable(TTableId::Toolcrib, {{{"id", "1"}, {"number", "10"}, {"desc", "Hlavní"}}});
    WriteTable(TTableId::StoragePlace, {{{"id", "1"}, {"name", "Neumístěno"}, {"tocr-id", "1"}},
                                        {{"id", "2"}, {"name", "Regál A"}, {"tocr-id", "1"}, {"desc", "U okna"}},
                                        {{"id", "3"}, {"name", "regál B"}, {"tocr-id", "1"}},
                                        {{"id", "4"}, {"name", "Skříň"}, {"tocr-id", "1"}}});
    WriteTable(TTableId::Uom, {{{"id", "1"}, {"name", "kus"}, {"abbrev", "ks"}, {"pieces", "T"}, {"default", "T"}},
                               {{"id", "2"}, {"name", "metr"}, {"abbrev", "m"}, {"pieces", "F"}, {"default", "F"}}});
    // The stored digest is made from the same password that Login gets below; changing one of the
    // two alone breaks the login.
    const int32_t digest = TmgrLogin::Instance().PasswordDigestOf("heslo", false);
    WriteTable(TTableId::UserHist, {{{"id", "5"}, {"uid", "sklad"}, {"pwd", std::to_string(digest)},
                                     {"name", "Skladník"}, {"valid", "T"}}});
    ReloadDatabase();
    TmgrLogin::Instance().Login("sklad", "heslo");
    AddDepartment("DIL", "Dílna");
    AddDepartment("SKL", "Sklad");
    AddWorker("Novák", "Jan", 7, 1, true);
    AddWorker("Nováková", "Eva", 8, 2, true);
    AddWorker("Svoboda", "Petr", 3, 1, false);
    AddArticle("Vrták 8 mm", 100, 1);
    AddArticle("ŠROUBOVÁK plochý", 150, 1);
    AddArticle("šroub M8", 200, 2);
    AddArticle("Kabel", 300, 2);
}

// The caller owns the answered object, which is the same one that went through Insert.
std::unique_ptr<TModel_Article> TCatalogFixture::AddArticle(const std::string& name, int64_t number, int32_t unitId,
                                                            TArticleRegistration registration) {
    auto article = std::make_unique<TModel_Article>();
    article->Name = name;
    article->Number = number;
    article->Registration = registration;
    article->SetUnitOfMeasure(TmgrUnitOfMeasure::Instance().GetById(unitId));
    TmgrArticle::Instance().Insert(*article);
    return article;
}

// Both amounts get the same total, so a card of 5 starts with all 5 available. The place is not
// set on the card but handed to Insert beside it.
void TCatalogFixture::AddCard(const TModel_Article& article, double total, int32_t placeId) {
    TModel_ArticleRecord card;
    card.ToolCribId = 1;
    card.SetArticle(CopyOwned(&article));
    card.TotalAmount = total;
    card.AvailableAmount = total;
    TmgrArticleRecord::Instance().Insert(card, placeId);
}

int TCatalogFixture::CountRows(TTableId table) { return Database().Table(table).RecordCount(); }

void TCatalogFixture::FailCommits() {
    // Only the FileStaged step throws; other steps pass. The hook stays in place until
    // RestoreCommits sets an empty one.
    Database().SetCommitFaultHook([](const TCommitStep& step) {
        if (step.Kind == TCommitStepKind::FileStaged) throw std::runtime_error("disk full");
    });
}

void TCatalogFixture::RestoreCommits() { Database().SetCommitFaultHook({}); }

}  // namespace tulma::testsupport
