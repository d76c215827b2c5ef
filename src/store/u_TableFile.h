// Reading and writing one table file as its table description says: the loader maps element tags to
// fields once per table and applies each field's read rule; the writer streams the records as XML text.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/u_FileIo.h"
#include "foundation/u_XmlDocument.h"
#include "store/u_MemTable.h"
#include "store/u_TableSchema.h"

namespace tulma {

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
    // The same from the file at path that the caller already holds open as fd (-1: there is no such file).
    void LoadOpened(TXmlDocument& document, const std::filesystem::path& path, int fd) const;
    // Opens the file at path for LoadOpened: -1 when there is none. Raises as Load for a symbolic link or a
    // file that cannot be opened.
    static int OpenTableFile(const std::filesystem::path& path);

    // How a large file is parsed and read into records in pieces at once (by default pieces of 2 MB or
    // more, as many as the machine has cores, at most 8); the table and any error come out the same
    // whatever it is.
    void SetPieceSplit(const TPieceSplit& split) { split_ = split; }

    // Writes the whole table as the file's text, records in table order, fields in writing order.
    void Write(TDurableFileWriter& writer) const;

    // Appends row (0-based) as the file holds it: its record element with one element per field in
    // writing order, exactly the text Write gives that record.
    void AppendRecordElement(std::string& out, int row) const;
    // The text of the row's identity (its first element) as written.
    std::string KeyText(int row) const;
    // Whether an element is a record of this table (the record tag, or any tag where the table does not
    // check record tags).
    bool IsRecordElement(TXmlElement element) const;
    // Reads a record element into the table as a load reads it (defaults first, then each element by its
    // read rule): appended when row is -1, else replacing every value of row (0-based). Unlike a file
    // load, an element the table does not have raises. Raises Exception naming the element and the field;
    // the table is then as before.
    void ApplyRecordElement(TXmlElement record, int row) const;

private:
    // The texts of a run of records as the walk over a loaded document found them: for each record its
    // bound elements in file order, as views into the document.
    struct TRecordTexts {
        struct TValue {
            int Binding;  // the element's column in bindings_
            std::string_view Text;
        };
        std::vector<TValue> Values;
        std::vector<size_t> RecordEnds;  // record r holds Values[RecordEnds[r - 1] .. RecordEnds[r])
    };

    // Loading reads and parses the file (a large one in pieces at once), then takes the records of each
    // piece in batches: their texts first (a walk over the document alone), then the table is filled from
    // them. The pieces of a large file each fill a table of their own on their own thread, joined in order.
    void LoadRecords(TXmlDocument& document, const std::filesystem::path& path) const;
    void LoadPieces(TXmlDocument& document, const std::filesystem::path& path) const;
    // Appends the records of one piece from first on. A value a field refuses cancels its record and
    // raises TRecordFailure (u_TableFile.cpp) holding the field's error; the records before it stay.
    void AppendPiece(TXmlElement first) const;
    // The number of records a piece offers at most (every child from first on).
    static int RecordCountOf(TXmlElement first);
    // Replaces texts with the records from record on, at most maxRecords of them, skipping children with
    // another tag where the table checks record tags; returns the record to continue from, none at the end.
    TXmlElement ReadRecords(TXmlElement record, size_t maxRecords, TRecordTexts& texts) const;
    // Appends the records to the table, each with the table's defaults and then its texts by their read
    // rules; raises as AppendPiece.
    void AppendRecords(const TRecordTexts& texts) const;

    struct TBinding {
        std::string_view Tag;
        int Field;             // index in the table
        TFieldType Type;
        TReadRule Rule;
        bool ZeroDateWrittenEmpty;
        std::string Open;      // "\t\t<tag>", as the writer starts the element
        std::string Close;     // "</tag>\n"
    };
    struct TDefault {
        TField* Field;
        std::string Text;
    };

    int BindingOf(TXmlElement element, size_t& expected) const;
    // Applies the binding's read rule to the pending record; an error names the element and the field.
    void ApplyRule(const TBinding& binding, std::string_view text) const;
    void ApplyRuleUnchecked(const TBinding& binding, std::string_view text) const;
    // Sets the load defaults on the pending record.
    void SetDefaults() const;
    void AppendValue(std::string& out, const TBinding& binding, int row) const;

    const TTableSchema* schema_;
    TMemTable* table_;
    std::vector<TBinding> bindings_;
    std::vector<TDefault> defaults_;
    TField* sortDescription_ = nullptr;
    TPieceSplit split_;
};

}  // namespace tulma
