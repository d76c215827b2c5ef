#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/u_Exceptions.h"
#include "store/u_TableFile.h"
#include "support/u_TestEnvironment.h"

namespace tulma {
namespace {

using testsupport::TTestEnvironment;

constexpr TPieceSplit kWhole{size_t{1} << 40, 1};
// Pieces of a few records each, on more threads than the machine may have.
constexpr TPieceSplit kTinyPieces{600, 6};

// What a load leaves: the rows as the file would hold them again, their count, and the error it raised.
struct TLoaded {
    std::string Rows;
    int Count = 0;
    std::string Error;
};

class TableFilePieces : public TTestEnvironment {
protected:
    // Vouchers with every kind of value: texts needing escapes, several lines and Czech letters, numbers,
    // dates and nulls.
    std::string VoucherFile(int count) {
        TMemTable table("mdVoucher");
        DefineTable(SchemaOf(TTableId::Voucher), table);
        for (int row = 0; row < count; ++row) {
            table.Append();
            for (int i = 0; i < table.FieldCount(); ++i) {
                TField& field = table.Fields(i);
                if ((row + i) % 7 == 0 && i > 0) continue;
                switch (field.DataType()) {
                    case TFieldType::Integer:
                    case TFieldType::Smallint: field.SetAsInteger(row * 3 + i); break;
                    case TFieldType::Float: field.SetAsFloat(row * 0.25 - i); break;
                    case TFieldType::Date: field.SetAsFloat(45000 + row); break;
                    case TFieldType::String:
                        field.SetAsString(i % 2 ? "V" : "Výdej č. " + std::to_string(row) + " <&>\nřádek");
                        break;
                }
            }
            table.Post();
        }
        const std::filesystem::path file = TempDir() / "written.xml";
        TDurableFileWriter writer(file);
        TTableFileFormat(SchemaOf(TTableId::Voucher), table).Write(writer);
        writer.Finish();
        return ReadFile(file);
    }

    TLoaded Load(const std::string& text, const TPieceSplit& split) {
        const std::filesystem::path file = WriteFile("Voucher.xml", text);
        TMemTable table("mdVoucher");
        DefineTable(SchemaOf(TTableId::Voucher), table);
        TTableFileFormat format(SchemaOf(TTableId::Voucher), table);
        format.SetPieceSplit(split);
        TXmlDocument document;
        TLoaded loaded;
        try {
            format.Load(document, file);
        } catch (const Exception& error) {
            loaded.Error = error.what();
        }
        for (int row = 0; row < table.RecordCount(); ++row) format.AppendRecordElement(loaded.Rows, row);
        loaded.Count = table.RecordCount();
        return loaded;
    }

    // The file with the element tag of the n-th record (1-based) holding content instead.
    static std::string Replaced(std::string text, const std::string& tag, int n, const std::string& content) {
        size_t at = 0;
        for (int i = 0; i < n; ++i) at = text.find("\t<voucher>", at) + 1;
        const size_t start = text.find("<" + tag, at);
        const size_t end = text.find('\n', start);
        return text.replace(start, end - start, "<" + tag + ">" + content + "</" + tag + ">");
    }
};

TEST_F(TableFilePieces, ALoadInPiecesGivesTheRowsOfAWholeLoad) {
    const std::string file = VoucherFile(120);
    const TLoaded whole = Load(file, kWhole);
    ASSERT_EQ(whole.Count, 120) << whole.Error;
    for (const TPieceSplit& split : {kTinyPieces, TPieceSplit{100, 3}, TPieceSplit{}}) {
        const TLoaded pieces = Load(file, split);
        EXPECT_EQ(pieces.Error, "");
        EXPECT_EQ(pieces.Count, whole.Count);
        EXPECT_TRUE(pieces.Rows == whole.Rows);
    }
    // Fewer records than the pieces a file could be cut into.
    const std::string one = VoucherFile(1);
    EXPECT_TRUE(Load(one, kTinyPieces).Rows == Load(one, kWhole).Rows);
}

TEST_F(TableFilePieces, ABadRecordInAnyPieceIsReportedAsAWholeLoadReportsIt) {
    const std::string file = VoucherFile(60);
    struct TCase {
        const char* Name;
        std::string Text;
        const char* Names;  // what the message names besides the file
    };
    const TCase cases[] = {
        {"an amount in the first record", Replaced(file, "in-am", 1, "abc"), ", záznam 1, element „in-am“"},
        {"an amount in a middle record", Replaced(file, "in-am", 31, "1,2,3"), ", záznam 31, element „in-am“"},
        {"a broken text in the last record", Replaced(file, "type", 60, "a\xC3"), ", záznam 60, element „type“"},
        {"bad values in two pieces", Replaced(Replaced(file, "in-am", 50, "x"), "in-am", 20, "y"), ", záznam 20,"},
        {"malformed XML midway", Replaced(file, "type", 33, "<b>"), "nelze načíst: chybný zápis XML na řádku"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        const TLoaded whole = Load(test.Text, kWhole);
        ASSERT_NE(whole.Error, "");
        EXPECT_NE(whole.Error.find((TempDir() / "Voucher.xml").string()), std::string::npos) << whole.Error;
        EXPECT_NE(whole.Error.find(test.Names), std::string::npos) << whole.Error;
        const TLoaded pieces = Load(test.Text, kTinyPieces);
        EXPECT_EQ(pieces.Error, whole.Error);
        // The records before the refused one stay, as a whole load leaves them.
        EXPECT_EQ(pieces.Count, whole.Count);
        EXPECT_TRUE(pieces.Rows == whole.Rows);
    }
}

}  // namespace
}  // namespace tulma
