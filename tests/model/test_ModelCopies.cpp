// Copies of entities: every class clones to its own class, copies own separate contained objects, and
// Assign copies only between compatible classes.
#include <gtest/gtest.h>

#include <functional>

#include "model/u_model_ArticleRecord.h"
#include "model/u_model_Cart.h"
#include "model/u_model_CartItem.h"
#include "model/u_model_Storage.h"
#include "model/u_model_StorageMove.h"
#include "model/u_model_UserPermission.h"
#include "model/u_model_Voucher.h"

namespace tulma {
namespace {

// Answers an owning pointer because SetDepartment takes the object over.
std::unique_ptr<TModel_Department> Department(int id, std::string abbr, std::string name) {
    auto d = std::make_unique<TModel_Department>();
    d->Id = id;
    d->Abbreviation = std::move(abbr);
    d->Name = std::move(name);
    return d;
}

std::unique_ptr<TModel_Article> Article(int id, int64_t number) {
    auto a = std::make_unique<TModel_Article>();
    a->Id = id;
    a->Number = number;
    a->Name = "Vrták";
    return a;
}

// Each maker answers its object as a plain TModel, so the loop goes through the virtual Clone. A
// class that merely inherited Clone from its parent would come back under the parent's ClassName.
// A new entity class is covered only once it has a maker in this list.
TEST(ModelCopy, EveryClassClonesToItsOwnClass) {
    std::vector<std::function<std::unique_ptr<TModel>()>> makers = {
        [] { return std::make_unique<TModel_UnitOfMeasure>(); },     [] { return std::make_unique<TModel_ToolCrib>(); },
        [] { return std::make_unique<TModel_Department>(); },        [] { return std::make_unique<TModel_Worker>(); },
        [] { return std::make_unique<TModel_User>(); },              [] { return std::make_unique<TModel_UserPermission>(); },
        [] { return std::make_unique<TModel_VoucherSubtype>(); },    [] { return std::make_unique<TModel_Article>(); },
        [] { return std::make_unique<TModel_ArticleRecord>(); },     [] { return std::make_unique<TModel_Piece>(); },
        [] { return std::make_unique<TModel_StoragePlace>(); },      [] { return std::make_unique<TModel_Storage>(); },
        [] { return std::make_unique<TModel_StorageMove>(); },       [] { return std::make_unique<TModel_Cart>(); },
        [] { return std::make_unique<TModel_CartItem>(); },          [] { return std::make_unique<TModel_Voucher>(); },
        [] { return std::make_unique<TModel_EntryVoucher>(); },      [] { return std::make_unique<TModel_UsageVoucher>(); },
        [] { return std::make_unique<TModel_LongTermLoanVoucher>(); },
        [] { return std::make_unique<TModel_ShortTermLoanVoucher>(); },
        [] { return std::make_unique<TModel_ReturnVoucher>(); },     [] { return std::make_unique<TModel_DiscardVoucher>(); },
    };
    for (const auto& make : makers) {
        auto original = make();
        auto* persistent = dynamic_cast<TPersistentModel*>(original.get());
        // A fatal check, because the next line dereferences the result of the cast.
        ASSERT_NE(persistent, nullptr);
        // Set by hand, so a Clone that only built a fresh object of the right class would not
        // pass.
        persistent->Id = 42;
        std::unique_ptr<TObjectEx> copy = original->Clone();
        EXPECT_EQ(copy->ClassName(), original->ClassName());
        // Clone answers a TObjectEx, so the copy has to be cast back before its Id can be read.
        EXPECT_EQ(dynamic_cast<TPersistentModel*>(copy.get())->Id, 42) << original->ClassName();
        EXPECT_TRUE(original->Equals(copy.get())) << original->ClassName();
    }
}

TEST(ModelCopy, WorkerCopyOwnsASeparateDepartment) {
    TModel_Worker source;
    source.Id = 7;
    source.FirstName = "Jan";
    source.LastName = "Novák";
    source.External = true;
    source.Foreman = true;
    // A new worker starts as valid, so only false can show that the flag was really copied.
    source.Valid = false;
    source.Number = 12;
    source.SetDepartment(Department(3, "VYR", "Výroba"));

    auto copy = CreateCopy<TModel_Worker>(&source);
    ASSERT_NE(copy->Department(), nullptr);
    // Comparing addresses proves that there are two departments; the checks below prove that their
    // contents agree.
    EXPECT_NE(copy->Department(), source.Department());
    EXPECT_EQ(copy->Department()->Id, 3);
    EXPECT_EQ(copy->Department()->Abbreviation, "VYR");
    EXPECT_EQ(copy->Department()->Name, "Výroba");
    EXPECT_EQ(copy->FirstName, "Jan");
    EXPECT_EQ(copy->LastName, "Novák");
    EXPECT_TRUE(copy->External);
    EXPECT_TRUE(copy->Foreman);
    EXPECT_FALSE(copy->Valid);
    EXPECT_EQ(copy->Number, 12);

    // The copy's department is first renamed and then dropped. If the two workers shared one
    // object, the source would now show "Údržba" or point to a deleted department.
    copy->Department()->Name = "Údržba";
    copy->SetDepartment(nullptr);
    ASSERT_NE(source.Department(), nullptr);
    EXPECT_EQ(source.Department()->Name, "Výroba");
}

// A missing object is copied as missing. Were the target to keep its department 1, it would end up
// as a mix of two workers.
TEST(ModelCopy, AssignFromAHolderWithoutObjectDropsTheOwnedOne) {
    TModel_Worker target;
    target.SetDepartment(Department(1, "A", "B"));
    TModel_Worker withoutDepartment;
    target.Assign(withoutDepartment);
    EXPECT_EQ(target.Department(), nullptr);
    EXPECT_EQ(CreateCopy<TModel_Worker>(&withoutDepartment)->Department(), nullptr);
}

// A null source gives a new object with its starting values, not a null pointer, so the result can
// be used without a check. The class has to be named because it cannot be deduced from nullptr.
TEST(ModelCopy, CopyFromNoneHasInitialValues) {
    auto worker = CreateCopy<TModel_Worker>(nullptr);
    EXPECT_EQ(worker->Id, -1);
    EXPECT_TRUE(worker->Valid);
    EXPECT_EQ(worker->Department(), nullptr);
}

// Tool crib and department have only their base in common, so Assign carries over the Id 5 and
// nothing else. The mismatch raises no error, and the department's own "X" stays.
TEST(ModelCopy, AssignFromAnotherClassKeepsOwnFieldsButTakesId) {
    TModel_ToolCrib crib;
    crib.Id = 5;
    crib.Number = 9;
    TModel_Department department;
    department.Abbreviation = "X";
    department.Assign(crib);
    EXPECT_EQ(department.Id, 5);
    EXPECT_EQ(department.Abbreviation, "X");
}

TEST(ModelCopy, StockCardCopyOutlivesAndIsIndependentOfTheSource) {
    auto source = std::make_unique<TModel_ArticleRecord>();
    source->ToolCribId = 2;
    source->AvailableAmount = 6;
    source->CartAmount = 1;
    source->TotalAmount = 10;
    source->SetArticle(Article(4, 123));
    auto copy = CreateCopy<TModel_ArticleRecord>(source.get());
    // The change is made through the copy while the source still exists, so a shared article would
    // show up in the next check.
    copy->Article()->Name = "jiné";
    EXPECT_EQ(source->Article()->Name, "Vrták");
    // With the source destroyed, a copy that only pointed to the source's article would read freed
    // memory below.
    source.reset();
    ASSERT_NE(copy->Article(), nullptr);
    EXPECT_EQ(copy->Article()->Id, 4);
    EXPECT_EQ(copy->ToolCribId, 2);
    // The 7 in the crib are 6 available plus 1 in a cart; the 3 lent are what remains of the total
    // of 10.
    EXPECT_DOUBLE_EQ(copy->InCribAmount(), 7);
    EXPECT_DOUBLE_EQ(copy->LentAmount(), 3);
}

// Each text differs from the others, so a field copied into the wrong place is noticed as well as
// one left out.
TEST(ModelCopy, ArticleCopyTakesEveryFieldAndItsOwnUnit) {
    TModel_Article source;
    source.Number = 77;
    source.Name = "N";
    source.Manufacturer = "M";
    source.ModelName = "Mo";
    source.TypeSpec = "T";
    source.Note = "poz";
    source.Price = 12.5;
    source.Registration = arPieces;
    source.Sort = asPpeExpiry;
    source.Lifespan = 52;
    auto unit = std::make_unique<TModel_UnitOfMeasure>();
    unit->Abbreviation = "ks";
    source.SetUnitOfMeasure(std::move(unit));

    auto copy = CreateCopy<TModel_Article>(&source);
    // One comparison covers four fields, since the combined name joins name, manufacturer, model
    // and type in that order.
    EXPECT_EQ(copy->CombinedName(), "N;M;Mo;T");
    EXPECT_EQ(copy->Number, 77);
    EXPECT_EQ(copy->Note, "poz");
    EXPECT_DOUBLE_EQ(copy->Price, 12.5);
    EXPECT_EQ(copy->Registration, arPieces);
    EXPECT_EQ(copy->Sort, asPpeExpiry);
    EXPECT_EQ(copy->Lifespan, 52);
    ASSERT_NE(copy->UnitOfMeasure(), nullptr);
    // The unit needs an address of its own too, or both articles would claim the same object.
    EXPECT_NE(copy->UnitOfMeasure(), source.UnitOfMeasure());
    EXPECT_EQ(copy->UnitOfMeasure()->Abbreviation, "ks");
}

TEST(ModelCopy, StorageAndMoveCopiesOwnAllContainedObjects) {
    TModel_Storage storage;
    storage.SetArticle(Article(1, 5));
    storage.SetPiece(std::make_unique<TModel_Piece>());
    storage.SetPlace(std::make_unique<TModel_StoragePlace>());
    // The crib belongs to the place, not to the storage row, so the copy has to go two levels
    // deep. The place must be set before this line can reach it.
    storage.Place()->SetToolCrib(std::make_unique<TModel_ToolCrib>());
    storage.Amount = 3;
    storage.CartAmount = 1;
    storage.Note = "n";
    auto storageCopy = CreateCopy<TModel_Storage>(&storage);
    EXPECT_NE(storageCopy->Article(), storage.Article());
    EXPECT_NE(storageCopy->Piece(), storage.Piece());
    EXPECT_NE(storageCopy->Place(), storage.Place());
    ASSERT_NE(storageCopy->Place()->ToolCrib(), nullptr);
    EXPECT_NE(storageCopy->Place()->ToolCrib(), storage.Place()->ToolCrib());
    // Free is the amount less what lies in carts: 3 - 1 = 2.
    EXPECT_DOUBLE_EQ(storageCopy->FreeAmount(), 2);
    EXPECT_EQ(storageCopy->Note, "n");

    TModel_StorageMove move;
    move.Id = 8;
    move.UserId = 3;
    move.Amount = 2;
    move.MovedAt = TDateTime::EncodeDate(2024, 5, 6);
    move.SetSourcePlace(std::make_unique<TModel_StoragePlace>());
    move.SetDestinationPlace(std::make_unique<TModel_StoragePlace>());
    auto moveCopy = CreateCopy<TModel_StorageMove>(&move);
    EXPECT_EQ(moveCopy->UserId, 3);
    EXPECT_EQ(moveCopy->Id, 8);
    EXPECT_EQ(moveCopy->MovedAt, move.MovedAt);
    EXPECT_NE(moveCopy->SourcePlace(), move.SourcePlace());
    EXPECT_NE(moveCopy->DestinationPlace(), move.DestinationPlace());
    // No article or piece was set on the move. The copy keeps them empty, and PieceId answers -1
    // rather than needing a piece.
    EXPECT_EQ(moveCopy->Article(), nullptr);
    EXPECT_EQ(moveCopy->PieceId(), -1);
}

TEST(ModelCopy, PermissionCopyHasItsOwnListOfToolCribs) {
    TModel_UserPermission source;
    source.Code = "VYDEJ";
    source.Description = "Výdej";
    source.UserId = 4;
    source.ToolCribIds = {"1", "3"};
    TModel_UserPermission copy;
    // The target starts with an entry of its own to show that Assign replaces the list: "9" must
    // be gone, not followed by "1" and "3".
    copy.ToolCribIds = {"9"};
    copy.Assign(source);
    EXPECT_EQ(copy.Code, "VYDEJ");
    EXPECT_EQ(copy.Description, "Výdej");
    EXPECT_EQ(copy.UserId, 4);
    EXPECT_EQ(copy.ToolCribIds, (std::vector<std::string>{"1", "3"}));
    // Growing the copy's list must leave the source at two entries.
    copy.ToolCribIds.push_back("5");
    EXPECT_EQ(source.ToolCribIds.size(), 2u);
}

// Source and target are the same object here. An Assign that dropped the owned department before
// copying it would have nothing left to copy.
TEST(ModelCopy, SelfAssignKeepsOwnedObjects) {
    TModel_Worker worker;
    worker.SetDepartment(Department(2, "D", "Dílna"));
    worker.Assign(worker);
    ASSERT_NE(worker.Department(), nullptr);
    EXPECT_EQ(worker.Department()->Name, "Dílna");
}

}  // namespace
}  // namespace tulma
