/*
 * Reads cribs into new objects and writes edited ones back. Update reads the stored crib first,
 * both to prove that it exists and to give UpdateStored something to compare with.
 */
#include "managers/u_mgr_ToolCrib.h"

#include "foundation/u_Exceptions.h"
#include "managers/u_mgr_Listing.h"
#include "model/u_model_TableCodecs.h"
#include "store/u_dmDatabase.h"

namespace tulma {

void TmgrToolCrib::Update(const TModel_ToolCrib& toolCrib) {
    std::unique_ptr<TModel_ToolCrib> stored = GetById(toolCrib.Id);
    if (!stored) throw EVELDException("Chyba integrity dat!");
    ChangeAndCommit([&] { UpdateStored(ToolCribCodec(), toolCrib, *stored); });
}

std::unique_ptr<TModel_ToolCrib> TmgrToolCrib::GetById(int32_t id) {
    return ReadStored(ToolCribCodec(), StoredRecordOf(TTableId::Toolcrib, id));
}

std::unique_ptr<TModel_ToolCrib> TmgrToolCrib::ReadRow(const TMemTable& table) const {
    return ReadCurrent(ToolCribCodec(), table);
}

std::unique_ptr<TMemTable> TmgrToolCrib::List() {
    // Build takes record numbers counted from 1, so {1} selects the first crib; an empty table
    // needs the empty vector, having no record 1.
    const bool any = !GetDatabase().mdToolcrib().IsEmpty();
    return TListing(TTableId::Toolcrib, "mdToolcrib").Build(any ? std::vector<int>{1} : std::vector<int>{});
}

}  // namespace tulma
