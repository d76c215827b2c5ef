// TmgrStorageMove: moves stock from one storage place to another and records each move (mdStorageMove).
#pragma once

#include "managers/u_mgr_Parent.h"
#include "model/u_model_StorageMove.h"

namespace tulma {

class TmgrStorageMove : public TmgrParent {
public:
    static TmgrStorageMove& Instance() { return SingleInstance<TmgrStorageMove>(); }

    // Moves move's amount of its article (or its piece) from the source place to the destination place,
    // records the move with the current user and the program's "now" (the table keeps the date) and
    // commits; move's Id, Amount, UserId and MovedAt are filled in. With moveAll the amount is everything
    // free on the source place. Checks raise EVELDException before anything changes; a failure after the
    // first change rolls back and re-raises.
    void Move(TModel_StorageMove& move, bool moveAll);

    void NewId(TModel_StorageMove& move);

private:
    friend TmgrStorageMove& SingleInstance<TmgrStorageMove>();
    TmgrStorageMove() = default;
};

}  // namespace tulma
