// TmgrToolCrib: the tool cribs (mdToolcrib). Cribs come with the data directory: they are read and edited,
// never added or removed, and the choice lists offer the first one only.
#pragma once

#include <cstdint>
#include <memory>

#include "managers/u_mgr_Parent.h"
#include "model/u_model_ToolCrib.h"

namespace tulma {

class TmgrToolCrib : public TmgrParent {
public:
    static TmgrToolCrib& Instance() { return SingleInstance<TmgrToolCrib>(); }

    // Writes the number and description where they differ from the stored crib and commits; a crib that is
    // not stored raises EVELDException "Chyba integrity dat!" and changes nothing.
    void Update(const TModel_ToolCrib& toolCrib);
    // A new crib read from its row, or none when no row has the id.
    std::unique_ptr<TModel_ToolCrib> GetById(int32_t id);
    // A new crib from the current row (tocr_id, tocr_no, tocr_desc), or none for an empty table.
    std::unique_ptr<TModel_ToolCrib> ReadRow(const TMemTable& table) const;
    // A new table with the mdToolcrib columns holding a copy of the first crib only (empty when there is
    // none), on that row.
    std::unique_ptr<TMemTable> List();

private:
    friend TmgrToolCrib& SingleInstance<TmgrToolCrib>();
    TmgrToolCrib() = default;
};

}  // namespace tulma
