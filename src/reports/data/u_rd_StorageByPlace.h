// The working table of "storage by place": one record per storage row whose article and place exist and
// which passes the storage, storage place and article filters, joined with its article, place, piece and
// unit, sorted by place id and article number. The printed report groups it by place, the export lists it.
#pragma once

#include <memory>

#include "store/u_MemTable.h"

namespace tulma {

class TFilter_Article;
class TFilter_Storage;
class TFilter_StoragePlace;

// The fields: every field of mdStorage, then artc_no (Integer), artc_nm (50), artc_manufacturer (30),
// artc_model (30), artc_typespec (200), artc_note (400), artc_type_cd, uom_id (Integer), artc_price (Float),
// tocr_id (Integer), stpl_nm (20), stpl_desc (200), pice_asset_no (20), uom_abbr (5), _pieceno (3), _artno
// (10) and _combined_nm (310). Per kept row the non-null values of the storage row, then of the article
// row, then of the place row fill the fields of the same name; _artno is the article number's display
// form, _combined_nm the article's combined name; a piece that exists gives _pieceno (three digits) and
// pice_asset_no, a unit that exists uom_abbr. stor_am shows ",0.000", right-aligned, width 15. Rows whose
// article or place is missing are left out. Sorted by stpl_id, then artc_no, ascending; on its first row.
// A failure while a record is filled cancels that record and propagates.
std::unique_ptr<TMemTable> BuildStorageByPlaceSet(const TFilter_Article& articleFilter,
                                                  const TFilter_StoragePlace& placeFilter,
                                                  const TFilter_Storage& storageFilter);

}  // namespace tulma
