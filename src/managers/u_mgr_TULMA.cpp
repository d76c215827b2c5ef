/*
 * Forwards each formatting call to the free function of the same name. The tulma:: qualifier is
 * required: without it the name would resolve to the method itself and recurse.
 */
#include "managers/u_mgr_TULMA.h"

#include "foundation/u_NumberFormats.h"

namespace tulma {

std::string TmgrTULMA::FormatArticleNo(int64_t number) const { return tulma::FormatArticleNo(number); }
std::string TmgrTULMA::FormatPieceNo(int number) const { return tulma::FormatPieceNo(number); }
std::string TmgrTULMA::FormatVoucherNo(int number) const { return tulma::FormatVoucherNo(number); }
std::string TmgrTULMA::FormatToolCribNo(int number) const { return tulma::FormatToolCribNo(number); }
std::string TmgrTULMA::FormatWorkerNo(int number) const { return tulma::FormatWorkerNo(number); }

}  // namespace tulma
