// The table files of a demonstration directory load into the same rows whether a file is read whole or cut
// into pieces read on several threads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/u_Exceptions.h"
#include "foundation/u_Settings.h"
#include "managers/u_DataDirSetup.h"
#include "store/u_TableFile.h"
#include "store/u_TableSchema.h"
#include "support/u_TestDatabase.h"

namespace tulma::testsupport {
namespace {

namespace fs = std::filesystem;

class DemoTablesInPieces : public TTestDatabase {
protected:
    // The rows of a table file as the file would hold them again, with any error after them.
    static std::string Loaded(const TTableSchema& schema, const fs::path& file, const TPieceSplit& split) {
        TMemTable table(schema.TableName);
        DefineTable(schema, table);
        TTableFileFormat format(schema, table);
        format.SetPieceSplit(split);
        TXmlDocument document;
        std::string rows;
        try {
            format.Load(document, file);
        } catch (const Exception& error) {
            rows = error.what();
        }
        for (int row = 0; row < table.RecordCount(); ++row) format.AppendRecordElement(rows, row);
        return rows;
    }
};

TEST_F(DemoTablesInPieces, EveryTableLoadsAlikeWholeAndInPieces) {
    const fs::path dir = TempDir() / "demo";
    const TTULMASettings parameters{fs::path()};
    CreateDemoDirectory(dir, TDemoSize::Small, kDemoLogin, "Demo1234", parameters);
    ASSERT_GT(fs::file_size(dir / "Voucher.xml"), 100000u);
    for (const TTableSchema& schema : TableSchemas()) {
        SCOPED_TRACE(schema.FileName);
        const std::string whole = Loaded(schema, dir / schema.FileName, {size_t{1} << 40, 1});
        EXPECT_TRUE(Loaded(schema, dir / schema.FileName, {4096, 5}) == whole);
    }
}

}  // namespace
}  // namespace tulma::testsupport
