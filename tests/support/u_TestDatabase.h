// A test fixture with a fresh data store: table files written into the test's data folder, then loaded,
// so each test starts from exactly the data it states.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "store/u_dmDatabase.h"
#include "u_TestEnvironment.h"

namespace tulma::testsupport {

// One record of a table file: (element tag, text) pairs in the order written.
using TRecordXml = std::vector<std::pair<std::string, std::string>>;

class TTestDatabase : public TTestEnvironment {
protected:
    TTestDatabase();
    ~TTestDatabase() override;

    // The data store of the test (a fresh instance, unloaded until ReloadDatabase).
    TdmDatabase& Database() { return GetDatabase(); }

    // Writes fileName in the data folder with the given bytes.
    void WriteTableFile(const std::string& fileName, const std::string& bytes) const;
    // Writes a table's file from records, with the table's root and record tags; values are escaped.
    void WriteTable(TTableId id, const std::vector<TRecordXml>& records) const;
    // A UTF-8 document with root and record tags around the records.
    static std::string TableXml(const std::string& rootTag, const std::string& recordTag,
                                const std::vector<TRecordXml>& records);
    // The bytes of a file in the data folder, or "" when it is missing.
    std::string ReadTableFile(const std::string& fileName) const;
    bool TableFileExists(const std::string& fileName) const;

    // Drops the current data store without writing and loads a fresh one from the data folder.
    void ReloadDatabase(TOpenMode mode = TOpenMode::ReadWrite);
};

}  // namespace tulma::testsupport
