/*
 * Seeds the database tables, logs the clerk in and then gives derived tests helpers that work on
 * that state. The seed goes in as raw rows, while later articles and cards pass through the
 * manager singletons. Snapshot turns the same in-memory data into text, so a test can compare the
 * state before and after an operation, such as one that FailCommits has made to fail. All of this
 * rests on one shared database, so the order of calls within a test matters.
 */
#include "u_StockFixture.h"

#include <stdexcept>

#include "foundation/u_Exceptions.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_ArticleRecord.h"
#include "managers/u_mgr_Login.h"

namespace tulma::testsupport {

TStockFixture::TStockFixture() {
    WriteTable(TTableId::Toolcrib, {{{"id", "1"}, {"number", "10"}, {"desc", "Hlavní"}},
                                    {{"id", "2"}, {"number", "20"}, {"desc", "Dílna"}}});
    WriteTable(TTableId::StoragePlace, {{{"id", "1"}, {"name", "Neumístěno"}, {"tocr-id", "1"}},
                                        {{"id", "2"}, {"name", "Regál A"}, {"tocr-id", "1"}},
                                        {{"id", "3"}, {"name", "Neumístěno"}, {"tocr-id", "2"}},
                                        {{"id", "4"}, {"name", "Regál B"}, {"tocr-id", "2"}}});
    WriteTable(TTableId::Uom, {{{"id", "1"}, {"name", "kus"}, {"abbrev", "ks"}, {"pieces", "T"}, {"default", "T"}},
                               {{"id", "2"}, {"name", "metr"}, {"abbrev", "m"}, {"pieces", "F"}, {"default", "F"}}});
    // The login manager computes the digest itself, so the stored password matches what Login
    // works with below.
    const int32_t digest = TmgrLogin::Instance().PasswordDigestOf("heslo", false);
    WriteTable(TTableId::UserHist, {{{"id", "5"}, {"uid", "sklad"}, {"pwd", std::to_string(digest)},
                                     {"name", "Skladník"}, {"valid", "T"}}});
    // Has to follow the WriteTable calls and precede Login, which needs the user row to be there.
    ReloadDatabase();
    TmgrLogin::Instance().Login("sklad", "heslo");
}

std::unique_ptr<TModel_Article> TStockFixture::AddArticle(const std::string& name, TArticleRegistration registration,
                                                          int64_t number) {
    auto article = std::make_unique<TModel_Article>();
    article->Name = name;
    article->Number = number;
    article->Registration = registration;
    TmgrArticle::Instance().Insert(*article);
    return article;
}

void TStockFixture::AddCard(int32_t toolCribId, const TModel_Article& article, double total, int32_t placeId) {
    TModel_ArticleRecord card;
    card.ToolCribId = toolCribId;
    // The card takes ownership of what it is given, so it gets a copy and the caller keeps its own
    // article.
    card.SetArticle(CopyOwned(&article));
    card.TotalAmount = total;
    card.AvailableAmount = total;
    TmgrArticleRecord::Instance().Insert(card, placeId);
}

std::string TStockFixture::MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EVELDException& error) {
        return error.Message();
    }
    return {};
}

std::string TStockFixture::PlainMessageOf(const std::function<void()>& action) {
    // Handlers are tried in order, so EVELDException must be caught ahead of Exception.
    // ADD_FAILURE marks the test as failed without ending it, so the message is still returned.
    try {
        action();
    } catch (const EVELDException& error) {
        ADD_FAILURE() << "EVELDException instead of a plain one: " << error.Message();
        return error.Message();
    } catch (const Exception& error) {
        return error.Message();
    }
    return {};
}

std::string TStockFixture::Snapshot() {
    std::string text;
    for (const TTableSchema& schema : TableSchemas()) {
        TMemTable& table = Database().Table(schema.Id);
        text += schema.TableName;
        text += "\n";
        // Record numbers start at 1, field numbers at 0. SetRecNo moves the table's current
        // record, which Fields then reads.
        for (int recNo = 1; recNo <= table.RecordCount(); ++recNo) {
            table.SetRecNo(recNo);
            for (int field = 0; field < table.FieldCount(); ++field) {
                // A null field gives "<null>|" and an empty text just "|", so a change from one to
                // the other shows.
                text += table.Fields(field).IsNull() ? std::string("<null>") : table.Fields(field).AsString();
                text += "|";
            }
            text += "\n";
        }
    }
    // Each index entry is written as key=record number, so a stale index shows even when the rows
    // are equal.
    for (TDatabaseIndex* index : {&Database().ArticleNoIndex(), &Database().ArticleRecordIndex()}) {
        text += "index\n";
        for (int position = 0; position < index->Count(); ++position)
            text += index->KeyAt(position) + "=" + std::to_string(index->RecNoAt(position)) + "\n";
    }
    return text;
}

void TStockFixture::FailCommits() {
    Database().SetCommitFaultHook([](const TCommitStep& step) {
        if (step.Kind == TCommitStepKind::FileStaged) throw std::runtime_error("disk full");
    });
}

}  // namespace tulma::testsupport
