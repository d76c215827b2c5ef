/*
 * Checks how voucher subtypes are selected by voucher type and how the stored type letter is read.
 * The fixture writes five subtypes, and the tests then ask the manager for lists by type number or
 * for single subtypes by id. List rows go back through ReadRow, so selection and reading must
 * agree on the type.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/u_Exceptions.h"
#include "managers/u_mgr_VoucherSubtype.h"
#include "support/u_TestDatabase.h"

using namespace tulma;
using namespace tulma::testsupport;

namespace {

class VoucherSubtypes : public TTestDatabase {
protected:
    VoucherSubtypes() {
        // Rows 4 and 5 are the edge cases: a lower-case letter and a blank type.
        WriteTable(TTableId::VoucherSubtype, {{{"id", "1"}, {"type", "P"}, {"name", "Nákup"}, {"prefix", "10"}},
                                              {{"id", "2"}, {"type", "K"}, {"name", "Výpůjčka"}, {"prefix", "20"}},
                                              {{"id", "3"}, {"type", "P"}, {"name", "Převod"}, {"prefix", "11"}},
                                              {{"id", "4"}, {"type", "p"}, {"name", "Malé p"}, {"prefix", "12"}},
                                              {{"id", "5"}, {"type", " "}, {"name", "Bez typu"}, {"prefix", "13"}}});
        ReloadDatabase();
    }
    // Returns "(listed)" when nothing was thrown; other exception types pass through and fail the
    // test.
    static std::string Error(int type) {
        try {
            TmgrVoucherSubtype::Instance().ListForKind(type);
        } catch (const EVELDException& error) {
            return error.Message();
        }
        return "(listed)";
    }
};

}  // namespace

TEST_F(VoucherSubtypes, ListForKindTakesTheSubtypesOfTheTypeLetterInTableOrder) {
    struct Case { int type; std::vector<std::string> names; };
    // "Malé p" is missing from type 1 because the letter must match in case. Type 6 is valid but
    // has no rows, so its list is empty, whereas 0 and 7 raise an error.
    const std::vector<Case> cases = {{1, {"Nákup", "Převod"}}, {2, {"Výpůjčka"}}, {6, {}}};
    for (const Case& c : cases) {
        auto list = TmgrVoucherSubtype::Instance().ListForKind(c.type);
        std::vector<std::string> names;
        for (list->First(); !list->Eof(); list->Next()) {
            auto subtype = TmgrVoucherSubtype::Instance().ReadRow(*list);
            EXPECT_EQ(subtype->VoucherType, c.type);
            names.push_back(subtype->Name);
        }
        EXPECT_EQ(names, c.names) << c.type;
    }
    EXPECT_EQ(Error(0), "Neočekávaná hodnota");
    EXPECT_EQ(Error(7), "Neočekávaná hodnota");
}

TEST_F(VoucherSubtypes, GetByIdReadsTheRowAndRefusesABlankType) {
    auto subtype = TmgrVoucherSubtype::Instance().GetById(3);
    ASSERT_TRUE(subtype);
    EXPECT_EQ(subtype->VoucherType, vtEntry);
    EXPECT_EQ(subtype->Prefix, "11");
    // An unknown letter reads as vtNone, an unknown id gives null, and a blank type raises.
    EXPECT_EQ(TmgrVoucherSubtype::Instance().GetById(4)->VoucherType, vtNone);
    EXPECT_FALSE(TmgrVoucherSubtype::Instance().GetById(9));
    try {
        TmgrVoucherSubtype::Instance().GetById(5);
        ADD_FAILURE() << "a subtype without type was read";
    } catch (const EVELDException& error) {
        EXPECT_EQ(error.Message(), "Neočekávaná hodnota");
    }
}
