#include "managers/u_mgr_ToolCrib.h"

#include "foundation/u_Exceptions.h"
#include "store/u_dmDatabase.h"

namespace tulma {

void TmgrToolCrib::Update(const TModel_ToolCrib& toolCrib) {
    std::unique_ptr<TModel_ToolCrib> stored = GetById(toolCrib.Id);
    if (!stored) throw EVELDException("Chyba integrity dat!");
    // GetById has left mdToolcrib on the crib's row.
    TMemTable& table = GetDatabase().mdToolcrib();
    ChangeAndCommit([&] {
        EditCurrentRow(table, [&](TMemTable& row) {
            if (toolCrib.Number != stored->Number) row.FieldByName("tocr_no").SetAsInteger(toolCrib.Number);
            if (toolCrib.Description != stored->Description) row.FieldByName("tocr_desc").SetAsString(toolCrib.Description);
        });
    });
}

std::unique_ptr<TModel_ToolCrib> TmgrToolCrib::GetById(int32_t id) {
    TMemTable& table = GetDatabase().mdToolcrib();
    if (!LocateInteger(table, "tocr_id", id)) return nullptr;
    return ReadRow(table);
}

std::unique_ptr<TModel_ToolCrib> TmgrToolCrib::ReadRow(const TMemTable& table) const {
    if (table.IsEmpty()) return nullptr;
    auto toolCrib = std::make_unique<TModel_ToolCrib>();
    toolCrib->Id = table.FieldByName("tocr_id").AsInteger();
    toolCrib->Number = table.FieldByName("tocr_no").AsInteger();
    toolCrib->Description = table.FieldByName("tocr_desc").AsString();
    return toolCrib;
}

std::unique_ptr<TMemTable> TmgrToolCrib::List() {
    TMemTable& source = GetDatabase().mdToolcrib();
    auto result = std::make_unique<TMemTable>(source.TableName());
    result->CopyStructure(source);
    if (!source.IsEmpty()) {
        source.First();
        result->CopyCurrentRecord(source);
    }
    result->First();
    return result;
}

}  // namespace tulma
