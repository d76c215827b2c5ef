// The one description of the stored tables: per table its names, file, XML tags and fields, and per
// field how it is read from and written to the table file. Table definitions, loaders and writers all
// derive from it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "store/u_MemTable.h"

namespace tulma {

// The tables in table order: every walk over all tables follows it.
enum class TTableId {
    Article, ArticleRecord, Cart, CartItem, Category, Department, Model, Permdef, Piece, Storage,
    StoragePlace, StorageMove, Toolcrib, Uom, UserHist, UserPerm, Voucher, VoucherNote, VoucherSubtype,
    VouchersBatch, VouchersRltd, Worker,
    // Tables added after the original 22 come last, so every older table keeps its position; a data
    // directory without their files loads them empty.
    ArticleMinimum,
};
constexpr int kTableCount = 23;

// How a field element's text becomes the field's value.
enum class TReadRule {
    Text,             // the field's text setter: empty gives null, bad numbers and dates raise
    Amount,           // decimal number with "," or "."; blank gives 0, other bad text raises
    Int0,             // decimal integer; text that does not parse (or does not fit) gives 0
    ArticleSortCode,  // Int0, and the article's sort name is derived from the code
    NotRead,          // written, never read
};

struct TFieldDefinition {
    const char* Name;
    TFieldType Type;
    int Size;  // characters of a String field, 0 otherwise
};

// One element of a record in the file, in writing order.
struct TColumnSchema {
    const char* Tag;
    const char* Field;
    TReadRule Rule = TReadRule::Text;
    bool ZeroDateWrittenEmpty = false;  // the zero date is written as an empty element, as null is
};

// A value assigned through the text setter to every new record before its elements are read.
struct TLoadDefault {
    const char* Field;
    const char* Text;
};

struct TTableSchema {
    TTableId Id;
    const char* TableName;   // "mdArticle"
    const char* FileName;    // "Article.xml"
    const char* LogName;     // "Article", as the load log line names the table
    const char* StoreName;   // "Article", the table part of the writer's name Store_Article
    const char* RootTag;
    const char* RecordTag;
    bool ChecksRecordTag;    // false: every child of the root is a record, whatever its tag
    std::vector<TFieldDefinition> Fields;   // definition order = field order of the table
    std::vector<TColumnSchema> Columns;     // the file's elements in writing order
    std::vector<TLoadDefault> Defaults;
};

// A field of one table naming the row identity (the first field) of another table.
struct TRelation {
    TTableId From;
    const char* Field;
    TTableId To;
    bool Required;  // false: the field may be empty (null, or -1 as the program writes "none")
};

// Every relation between the tables, grouped by From in table order.
const std::vector<TRelation>& TableRelations();

// The position of the named field in the schema's definition order. A name the table does not define raises
// Exception naming the field and the table, so a misspelt name fails where it is first resolved.
int SchemaFieldIndex(const TTableSchema& schema, std::string_view field);

// Every table's description, in table order.
const std::array<TTableSchema, kTableCount>& TableSchemas();
const TTableSchema& SchemaOf(TTableId id);

// The names of the article sort codes 0..4, derived into artc_sort_desc when loading.
extern const std::array<const char*, 5> ArticleSortNames;
// The name of a sort code; an empty text for a code outside 0..4.
std::string ArticleSortName(int code);

// Adds the schema's fields, in definition order, to an empty table and opens it.
void DefineTable(const TTableSchema& schema, TMemTable& table);

}  // namespace tulma
