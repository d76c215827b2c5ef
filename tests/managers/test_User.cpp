/*
 * Checks how accounts are read from the user table, how vouchers show the name of their issuer,
 * and what the permission list gives for known and unknown logins. The fixture stores four
 * accounts whose password and validity columns hold regular, malformed, missing and empty values,
 * so most expectations trace back to those rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "managers/u_mgr_User.h"
#include "managers/u_mgr_UserPermission.h"
#include "model/u_model_Voucher.h"
#include "support/u_TestDatabase.h"

using namespace tulma;
using namespace tulma::testsupport;

namespace {

class Users : public TTestDatabase {
protected:
    Users() {
        WriteTable(TTableId::UserHist,
                   {{{"id", "1"}, {"uid", "novak"}, {"pwd", "-123"}, {"name", "Jan Novák"}, {"desc", "mistr"}, {"valid", "T"}},
                    {{"id", "2"}, {"uid", "Novak"}, {"pwd", "55"}, {"name", "Petr Novák"}, {"valid", "t"}},
                    {{"id", "3"}, {"uid", "stary"}, {"pwd", "x"}, {"name", "Starý"}, {"valid", "F"}},
                    {{"id", "4"}, {"uid", "prazdny"}, {"name", "Prázdný"}, {"valid", ""}}});
        ReloadDatabase();
    }
};

}  // namespace

TEST_F(Users, AccountsAreFoundByExactLoginAndReadFromTheirRow) {
    struct Case { std::string login; int id; int32_t digest; bool valid; };
    // The first two logins differ only in case and must lead to different accounts. A password
    // column holding "x" or missing altogether reads as digest 0. "T" and "t" read as valid, "F"
    // and an empty value do not.
    const std::vector<Case> cases = {
        {"novak", 1, -123, true}, {"Novak", 2, 55, true}, {"stary", 3, 0, false}, {"prazdny", 4, 0, false}};
    for (const Case& c : cases) {
        auto user = TmgrUser::Instance().GetByLogin(c.login);
        ASSERT_TRUE(user) << c.login;
        EXPECT_EQ(user->Id, c.id) << c.login;
        EXPECT_EQ(user->Login, c.login);
        EXPECT_EQ(user->PasswordDigest, c.digest) << c.login;
        EXPECT_EQ(user->Valid, c.valid) << c.login;
    }
    EXPECT_FALSE(TmgrUser::Instance().GetByLogin("NOVAK"));
    EXPECT_FALSE(TmgrUser::Instance().GetById(9));
    auto user = TmgrUser::Instance().GetById(1);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->Name, "Jan Novák");
    EXPECT_EQ(user->Description, "mistr");
}

TEST_F(Users, ReadingAnEmptyTableGivesNone) {
    TMemTable empty;
    // CopyStructure brings the columns without the rows, so ReadRow has no current record to read.
    empty.CopyStructure(Database().mdUserHist());
    EXPECT_FALSE(TmgrUser::Instance().ReadRow(empty));
}

TEST_F(Users, VouchersFindTheirIssuerOnceTheLookupsAreInstalled) {
    TModel_EntryVoucher voucher;
    voucher.UserId = 1;
    EXPECT_EQ(voucher.GetProperties().IndexOf("CreatorName"), -1);
    InstallModelLookups();
    EXPECT_EQ(voucher.GetProperties().TextOf("CreatorName"), "Jan Novák");
    // No account has id 42. The property is then left out altogether, not shown with an empty
    // text.
    voucher.UserId = 42;
    EXPECT_EQ(voucher.GetProperties().IndexOf("CreatorName"), -1);
}

TEST_F(Users, PermissionsOfALoginWithoutAccountAreNone) {
    // A null list means that the login has no account. An account without permissions gives an
    // empty list that still has its columns, so callers must tell the two apart.
    EXPECT_EQ(TmgrUserPermission::Instance().ListForUser("nikdo"), nullptr);
    auto list = TmgrUserPermission::Instance().ListForUser("novak");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->IsEmpty());
    EXPECT_NE(list->FindField("user_id"), nullptr);
    EXPECT_NE(list->FindField("perm_cd"), nullptr);
}
