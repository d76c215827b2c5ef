// Reading and writing one table file as its table description says: the loader maps element tags to
// fields once per table and applies each field's read rule; the writer streams the records as XML text.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "store/u_MemTable.h"
#include "store/u_TableSchema.h"

namespace tulma {

class TDurableFileWriter;
class TXmlDocument;

// Appends text to out as XML character data: "&", "<", ">" and carriage returns escaped, everything else
// as it is. The one escaping routine of the table files and the commit record.
void AppendXmlEscaped(std::string& out, std::string_view text);

// A table's description bound to the fields of one table, made once and reused for every load.
class TTableFileFormat {
public:
    TTableFileFormat(const TTableSchema& schema, TMemTable& table);

    const TTableSchema& Schema() const { return *schema_; }

    // Appends the records of the file at path to the table (emptied by the caller, hooks removed). A missing
    // file adds nothing. A file that cannot be read or parsed, or a value its field does not accept, raises
    // Exception naming the file, the record number and (through the field's message) the field; the records
    // read before the error stay.
    // The document is the caller's, reused from file to file; it is cleared afterwards.
    void Load(TXmlDocument& document, const std::filesystem::path& path) const;

    // Writes the whole table as the file's text, records in table order, fields in writing order.
    void Write(TDurableFileWriter& writer) const;

private:
    struct TBinding {
        std::string_view Tag;
        int Field;             // index in the table, -1 when the column is not read
        TReadRule Rule;
        bool ZeroDateWrittenEmpty;
    };
    struct TDefault {
        TField* Field;
        std::string Text;
    };

    int BindingOf(std::string_view tag, size_t& expected) const;
    void ApplyRule(const TBinding& binding, std::string_view text) const;
    void AppendValue(std::string& out, const TBinding& binding, int row) const;

    const TTableSchema* schema_;
    TMemTable* table_;
    std::vector<TBinding> bindings_;
    std::vector<TDefault> defaults_;
    TField* sortDescription_ = nullptr;
};

}  // namespace tulma
