// The row codec of every stored table that has an entity: which field holds which value of the entity, and
// how codes and related entities are stored. Each is checked against the table description when first used.
#pragma once

#include "model/u_model_Article.h"
#include "model/u_model_ArticleRecord.h"
#include "model/u_model_Cart.h"
#include "model/u_model_CartItem.h"
#include "model/u_model_Department.h"
#include "model/u_model_Piece.h"
#include "model/u_model_RowCodec.h"
#include "model/u_model_StockMinimum.h"
#include "model/u_model_Storage.h"
#include "model/u_model_StorageMove.h"
#include "model/u_model_StoragePlace.h"
#include "model/u_model_ToolCrib.h"
#include "model/u_model_UnitOfMeasure.h"
#include "model/u_model_User.h"
#include "model/u_model_UserPermission.h"
#include "model/u_model_Voucher.h"
#include "model/u_model_VoucherSubtype.h"
#include "model/u_model_Worker.h"

namespace tulma {

// mdArticle; the unit is a relation, artc_sort_desc is written from the sort code.
const TRowCodec<TModel_Article>& ArticleCodec();
// mdArticleRecord; the article is a relation.
const TRowCodec<TModel_ArticleRecord>& ArticleRecordCodec();
const TRowCodec<TModel_Cart>& CartCodec();
// mdCartItem; a null piece reads -1.
const TRowCodec<TModel_CartItem>& CartItemCodec();
const TRowCodec<TModel_Department>& DepartmentCodec();
// mdPiece; crib, article and state are written when the piece is stored, and change only through the stock
// operations, never through an update.
const TRowCodec<TModel_Piece>& PieceCodec();
// mdArticleMinimum; a null order amount reads as none.
const TRowCodec<TStockMinimum>& StockMinimumCodec();
// mdStorage; place, article and piece are relations; the reserved amount is never written from an object,
// the note never read back.
const TRowCodec<TModel_Storage>& StorageCodec();
const TRowCodec<TModel_StorageMove>& StorageMoveCodec();
// mdStoragePlace; the crib is a relation written when the place is stored.
const TRowCodec<TModel_StoragePlace>& StoragePlaceCodec();
const TRowCodec<TModel_ToolCrib>& ToolCribCodec();
// mdUom; the default flag is read only (SetDefault moves it).
const TRowCodec<TModel_UnitOfMeasure>& UnitOfMeasureCodec();
const TRowCodec<TModel_User>& UserCodec();
// mdPermdef; the user of a permission is not a column of it.
const TRowCodec<TModel_UserPermission>& PermissionCodec();
// mdVoucher for every voucher class: the fields a class lacks are written empty (dates) or 0 (amounts);
// the type letter is written, the class to read into is chosen by the caller.
const TRowCodec<TModel_Voucher>& VoucherCodec();
const TRowCodec<TModel_VoucherSubtype>& VoucherSubtypeCodec();
// mdWorker; the flags are true only for the exact text "T"; the department is a relation.
const TRowCodec<TModel_Worker>& WorkerCodec();

// Builds every codec above, so a field map that does not fit its table fails at once.
void CheckTableCodecs();

}  // namespace tulma
