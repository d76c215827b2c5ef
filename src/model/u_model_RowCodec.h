// TRowCodec: how the rows of one stored table become entity objects and back, written once per table as a
// list of field maps checked against the table description, so a misspelt field fails where the codec is made.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/u_DateTime.h"
#include "foundation/u_Exceptions.h"
#include "store/u_MemTable.h"
#include "store/u_TableSchema.h"

namespace tulma {

// One posted cell of a table, read without moving the current record. Null reads as TField reads it: 0, the
// zero date, an empty text, false.
struct TCell {
    const TMemTable& Table;
    int Row;    // 0-based
    int Field;

    bool IsNull() const { return Table.CellIsNull(Row, Field); }
    int64_t Integer() const { return IsNull() ? 0 : Table.CellInteger(Row, Field); }
    double Float() const { return IsNull() ? 0.0 : Table.CellFloat(Row, Field); }
    TDateTime Date() const { return TDateTime(Float()); }
    std::string Text() const { return std::string(Table.CellText(Row, Field)); }
    // True when the text begins with T, t, Y or y, as TField::AsBoolean reads a String field.
    bool Boolean() const;
};

// Which of the codec's operations use a field map.
enum class TFieldUse {
    ReadWrite,   // read, written by Write and by WriteChanged
    InsertOnly,  // read, written by Write only: it changes through other operations than an update
    ReadOnly,    // read, never written
    WriteOnly,   // written by Write, never read
};

template <class E>
struct TFieldMap {
    const char* Field;
    TFieldType Type;  // Integer stands for both integer types
    TFieldUse Use;
    std::function<void(const TCell&, E&)> Read;
    std::function<void(TField&, const E&)> Write;
    std::function<bool(const E&, const E&)> Same;  // WriteChanged writes the field when false
    bool Relation = false;                          // names another entity, read only when relations are
    // The member of E the field holds (a data member, or the getter of a value E keeps otherwise), as a
    // pointer to member of E; empty when the field holds no single member.
    std::any Member = {};
};

// member as a pointer to member of E, the form a field map keeps it in; member may be declared in E, in a base
// or in a derived class of E.
template <class E, class M, class C>
M E::*ToMemberOf(M C::*member) {
    return static_cast<M E::*>(member);
}

// The position in the table description of table from's field naming a row of table to. A pair of tables
// with no such field, or with more than one, raises Exception naming both.
int RelationColumn(TTableId from, TTableId to);

template <class E>
class TRowCodec {
public:
    using TMap = TFieldMap<E>;

    // Checks every map against the description of table: a field it lacks, or of another type, raises
    // Exception naming the field and the table.
    TRowCodec(TTableId table, std::vector<TMap> maps) : table_(table), maps_(std::move(maps)) {
        const TTableSchema& schema = SchemaOf(table);
        for (const TMap& map : maps_) {
            const int index = SchemaFieldIndex(schema, map.Field);
            if (!SameFamily(schema.Fields[static_cast<size_t>(index)].Type, map.Type))
                throw Exception("Pole " + std::string(map.Field) + " tabulky " + schema.TableName + " má jiný typ");
        }
    }

    TTableId Table() const { return table_; }

    // The position of the field holding member, in the table description and so in the stored table (which
    // defines its fields in that order): a data member of E, of a base or of a derived class, or a getter
    // a field map names. A member no field map holds raises Exception. A walk over many rows resolves its
    // positions once, outside the loop.
    template <class M, class C>
    int Column(M C::*member) const {
        return SchemaFieldIndex(SchemaOf(table_), FieldOf(member));
    }
    // The same in a table holding the mapped field (the stored table or a listing built on it).
    template <class M, class C>
    int Column(const TMemTable& table, M C::*member) const {
        return table.FieldByName(FieldOf(member)).Index();
    }
    // The characters the String field holding member keeps (0 for a field of another type).
    template <class M, class C>
    int Size(M C::*member) const {
        return SchemaOf(table_).Fields[static_cast<size_t>(Column(member))].Size;
    }
    // The field of table holding member, to read or assign one value.
    template <class M, class C>
    TField& Field(TMemTable& table, M C::*member) const {
        return table.FieldByName(FieldOf(member));
    }
    // The position of the field naming a row of the related table (RelationColumn), in the stored table or
    // in a listing built on it.
    int Column(TTableId related) const { return RelationColumn(table_, related); }
    int Column(const TMemTable& table, TTableId related) const {
        return table.FieldByName(SchemaOf(table_).Fields[static_cast<size_t>(Column(related))].Name).Index();
    }

    // The positions of the mapped fields in a table holding them (the stored table or a listing built on it);
    // a field the table lacks raises Exception naming it.
    std::vector<int> Resolve(const TMemTable& table) const {
        std::vector<int> fields;
        fields.reserve(maps_.size());
        for (const TMap& map : maps_) fields.push_back(table.FieldByName(map.Field).Index());
        return fields;
    }

    // Reads the mapped fields of record recNo (1-based) into entity; fields come from Resolve on that table.
    // With relations, a related entity is set as an object holding only its Id (its manager completes it).
    void Read(const TMemTable& table, const std::vector<int>& fields, int recNo, E& entity,
              bool relations = true) const {
        for (size_t i = 0; i < maps_.size(); ++i)
            if (maps_[i].Read && (relations || !maps_[i].Relation))
                maps_[i].Read(TCell{table, recNo - 1, fields[i]}, entity);
    }
    void Read(const TMemTable& table, int recNo, E& entity, bool relations = true) const {
        Read(table, Resolve(table), recNo, entity, relations);
    }

    // Assigns every written field of entity to the pending record of table (Append or Edit state).
    void Write(const E& entity, TMemTable& table) const {
        for (const TMap& map : maps_)
            if (map.Write && map.Use != TFieldUse::ReadOnly) map.Write(table.FieldByName(map.Field), entity);
    }
    // Assigns the fields an update writes (ReadWrite, WriteOnly) in which now differs from stored to the
    // pending record of table.
    void WriteChanged(const E& now, const E& stored, TMemTable& table) const {
        for (const TMap& map : maps_) {
            const bool updated = map.Use == TFieldUse::ReadWrite || map.Use == TFieldUse::WriteOnly;
            if (updated && map.Write && !map.Same(now, stored)) map.Write(table.FieldByName(map.Field), now);
        }
    }

    // Field maps of plain members (the member may be declared in a base class of E).
    static TMap Integer(const char* field, int32_t E::*member, TFieldUse use = TFieldUse::ReadWrite) {
        return {field, TFieldType::Integer, use,
                [member](const TCell& c, E& e) { e.*member = static_cast<int32_t>(c.Integer()); },
                [member](TField& f, const E& e) { f.SetAsInteger(e.*member); },
                [member](const E& a, const E& b) { return a.*member == b.*member; }, false, member};
    }
    // An id that may be missing: null reads as -1, and -1 is written as null.
    static TMap OptionalId(const char* field, int32_t E::*member, TFieldUse use = TFieldUse::ReadWrite) {
        return {field, TFieldType::Integer, use,
                [member](const TCell& c, E& e) { e.*member = c.IsNull() ? -1 : static_cast<int32_t>(c.Integer()); },
                [member](TField& f, const E& e) {
                    if (e.*member == -1) f.Clear();
                    else f.SetAsInteger(e.*member);
                },
                [member](const E& a, const E& b) { return a.*member == b.*member; }, false, member};
    }
    static TMap Float(const char* field, double E::*member, TFieldUse use = TFieldUse::ReadWrite) {
        return {field, TFieldType::Float, use, [member](const TCell& c, E& e) { e.*member = c.Float(); },
                [member](TField& f, const E& e) { f.SetAsFloat(e.*member); },
                [member](const E& a, const E& b) { return a.*member == b.*member; }, false, member};
    }
    static TMap Date(const char* field, TDateTime E::*member, TFieldUse use = TFieldUse::ReadWrite) {
        return {field, TFieldType::Date, use, [member](const TCell& c, E& e) { e.*member = c.Date(); },
                [member](TField& f, const E& e) { f.SetAsDateTime(e.*member); },
                [member](const E& a, const E& b) { return (a.*member).Value() == (b.*member).Value(); }, false, member};
    }
    static TMap Text(const char* field, std::string E::*member, TFieldUse use = TFieldUse::ReadWrite) {
        return {field, TFieldType::String, use, [member](const TCell& c, E& e) { e.*member = c.Text(); },
                [member](TField& f, const E& e) { f.SetAsString(e.*member); },
                [member](const E& a, const E& b) { return a.*member == b.*member; }, false, member};
    }
    // An amount that may be missing: null reads as none, and none is written as null.
    static TMap OptionalFloat(const char* field, std::optional<double> E::*member, TFieldUse use = TFieldUse::ReadWrite) {
        return {field, TFieldType::Float, use,
                [member](const TCell& c, E& e) { e.*member = c.IsNull() ? std::nullopt : std::optional<double>(c.Float()); },
                [member](TField& f, const E& e) {
                    if (e.*member) f.SetAsFloat(*(e.*member));
                    else f.Clear();
                },
                [member](const E& a, const E& b) { return a.*member == b.*member; }, false, member};
    }
    // A flag written "T" / "F", read as true for T, t, Y, y.
    static TMap Flag(const char* field, bool E::*member, TFieldUse use = TFieldUse::ReadWrite) {
        return {field, TFieldType::String, use, [member](const TCell& c, E& e) { e.*member = c.Boolean(); },
                [member](TField& f, const E& e) { f.SetAsBoolean(e.*member); },
                [member](const E& a, const E& b) { return a.*member == b.*member; }, false, member};
    }

    // A related entity held by E: get answers it (or nullptr), set takes a new one. It is written as its Id,
    // none as null.
    template <class TRelated, class TGet, class TSet>
    static TMap Related(const char* field, TGet get, TSet set, TFieldUse use = TFieldUse::ReadWrite) {
        auto idOf = [get](const E& e) -> int32_t {
            const TRelated* related = get(e);
            return related != nullptr ? related->Id : -1;
        };
        return {field, TFieldType::Integer, use,
                [set](const TCell& c, E& e) {
                    if (c.IsNull()) return;
                    auto related = std::make_unique<TRelated>();
                    related->Id = static_cast<int32_t>(c.Integer());
                    set(e, std::move(related));
                },
                [get](TField& f, const E& e) {
                    const TRelated* related = get(e);
                    if (related == nullptr) f.Clear();
                    else f.SetAsInteger(related->Id);
                },
                [get, idOf](const E& a, const E& b) {
                    return (get(a) == nullptr) == (get(b) == nullptr) && idOf(a) == idOf(b);
                },
                true};
    }

    // The same through E's getter and setter of the related entity.
    template <class TRelated, class TOwner>
    static TMap Related(const char* field, const TRelated* (TOwner::*get)() const,
                        void (TOwner::*set)(std::unique_ptr<TRelated>), TFieldUse use = TFieldUse::ReadWrite) {
        return Related<TRelated>(
            field, [get](const E& e) { return (e.*get)(); },
            [set](E& e, std::unique_ptr<TRelated> related) { (e.*set)(std::move(related)); }, use);
    }

private:
    // The name of the field holding member.
    template <class M, class C>
    const char* FieldOf(M C::*member) const {
        const auto wanted = ToMemberOf<E>(member);
        for (const TMap& map : maps_)
            if (const auto* held = std::any_cast<M E::*>(&map.Member); held != nullptr && *held == wanted)
                return map.Field;
        throw Exception("Žádné pole tabulky " + std::string(SchemaOf(table_).TableName) + " nedrží tento údaj");
    }

    static bool SameFamily(TFieldType stored, TFieldType mapped) {
        auto family = [](TFieldType t) { return t == TFieldType::Smallint ? TFieldType::Integer : t; };
        return family(stored) == family(mapped);
    }

    TTableId table_;
    std::vector<TMap> maps_;
};

}  // namespace tulma
