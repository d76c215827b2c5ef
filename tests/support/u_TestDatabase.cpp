#include "u_TestDatabase.h"

#include <filesystem>

#include "model/u_model_Voucher.h"
#include "store/u_TableFile.h"

namespace tulma::testsupport {

// The model lookups a login installs are global; each test starts and ends without them.
TTestDatabase::TTestDatabase() {
    SetVoucherUserLookup({});
    ResetDatabase();
}

TTestDatabase::~TTestDatabase() {
    SetVoucherUserLookup({});
    ResetDatabase();
}

void TTestDatabase::WriteTableFile(const std::string& fileName, const std::string& bytes) const {
    // The files then hold every commit so far (not only the change journal), so the file written here
    // replaces exactly one table of the committed state, as it did when every commit rewrote its files.
    TdmDatabase& db = GetDatabase();
    std::error_code error;
    if (db.IsLoaded() && !db.IsReadOnly() && std::filesystem::equivalent(db.DataDir(), DataDir(), error)) db.Checkpoint();
    WriteFile(std::filesystem::path("data") / fileName, bytes);
}

std::string TTestDatabase::TableXml(const std::string& rootTag, const std::string& recordTag,
                                    const std::vector<TRecordXml>& records) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + rootTag + ">\n";
    for (const auto& record : records) {
        xml += "  <" + recordTag + ">";
        for (const auto& [tag, value] : record) {
            xml += "<" + tag + ">";
            AppendXmlEscaped(xml, value);
            xml += "</" + tag + ">";
        }
        xml += "</" + recordTag + ">\n";
    }
    xml += "</" + rootTag + ">\n";
    return xml;
}

void TTestDatabase::WriteTable(TTableId id, const std::vector<TRecordXml>& records) const {
    const TTableSchema& schema = SchemaOf(id);
    WriteTableFile(schema.FileName, TableXml(schema.RootTag, schema.RecordTag, records));
}

std::string TTestDatabase::ReadTableFile(const std::string& fileName) const { return ReadFile(DataDir() / fileName); }

bool TTestDatabase::TableFileExists(const std::string& fileName) const {
    return std::filesystem::exists(DataDir() / fileName);
}

void TTestDatabase::ReloadDatabase(TOpenMode mode) {
    ResetDatabase();
    GetDatabase().ReloadAll(mode);
}

}  // namespace tulma::testsupport
