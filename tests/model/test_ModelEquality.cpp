// Equality of entities: persistent models by class and Id, users by login, carts by Id.
#include <gtest/gtest.h>

#include "model/u_model_Cart.h"
#include "model/u_model_Department.h"
#include "model/u_model_ToolCrib.h"
#include "model/u_model_User.h"
#include "model/u_model_Voucher.h"

namespace tulma {
namespace {

// The id is set after default construction, so one helper serves model classes with a default
// constructor and an assignable Id. The exact class stays in the return type, which the
// comparisons between classes depend on.
template <class T>
std::unique_ptr<T> WithId(int id) {
    auto model = std::make_unique<T>();
    model->Id = id;
    return model;
}

std::unique_ptr<TModel_User> User(int id, std::string login) {
    auto user = WithId<TModel_User>(id);
    user->Login = std::move(login);
    return user;
}

TEST(ModelEquality, PersistentModelsAreEqualByClassAndId) {
    // Both sides are held as base pointers, so rows can mix classes. Side a is dereferenced and
    // must be set; b may be null.
    struct Case {
        const char* name;
        std::unique_ptr<TObjectEx> a, b;
        bool equal;
    };
    Case cases[] = {
        {"same class, same id", WithId<TModel_Department>(3), WithId<TModel_Department>(3), true},
        {"same class, other id", WithId<TModel_Department>(3), WithId<TModel_Department>(4), false},
        {"other class, same id", WithId<TModel_Department>(3), WithId<TModel_ToolCrib>(3), false},
        {"two new objects", WithId<TModel_ToolCrib>(-1), WithId<TModel_ToolCrib>(-1), true},
        {"sibling voucher classes", WithId<TModel_LongTermLoanVoucher>(1), WithId<TModel_ShortTermLoanVoucher>(1), false},
        {"base and derived voucher", WithId<TModel_Voucher>(1), WithId<TModel_EntryVoucher>(1), false},
        {"none", WithId<TModel_Department>(3), nullptr, false},
    };
    // In the "none" row get() yields null, so Equals has to answer false for a null argument. Two
    // objects with Id -1 count as equal: new objects get no special treatment.
    for (const auto& c : cases) EXPECT_EQ(c.a->Equals(c.b.get()), c.equal) << c.name;
}

TEST(ModelEquality, UsersAreEqualByExactLogin) {
    // Ids 1 and 2 differ, yet the shared login decides.
    EXPECT_TRUE(User(1, "novak")->Equals(User(2, "novak").get()));
    EXPECT_FALSE(User(1, "novak")->Equals(User(1, "Novak").get()));
    EXPECT_FALSE(User(1, "novak")->Equals(nullptr));
    EXPECT_FALSE(User(1, "")->Equals(WithId<TModel_Department>(1).get()));
}

TEST(ModelEquality, CartsAreEqualByIdAlone) {
    auto a = WithId<TModel_Cart>(5);
    auto b = WithId<TModel_Cart>(5);
    // Different owners on the two carts prove that UserId plays no part in the comparison.
    a->UserId = 1;
    b->UserId = 2;
    EXPECT_TRUE(a->Equals(b.get()));
    EXPECT_FALSE(a->Equals(WithId<TModel_Cart>(6).get()));
    EXPECT_FALSE(a->Equals(WithId<TModel_ToolCrib>(5).get()));
}

}  // namespace
}  // namespace tulma
