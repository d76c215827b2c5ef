/*
 * Implements CloneShared for each renderer exception by copy-constructing its own class, so a copy
 * made through an Exception reference keeps its concrete type.
 */
#include "reports/spreadsheet/u_rastor_Exceptions.h"

namespace tulma {

// A new exception class needs its own override like this one, because the copied type is named
// explicitly.
std::shared_ptr<Exception> ERastor_ColNameException::CloneShared() const {
    return std::make_shared<ERastor_ColNameException>(*this);
}
std::shared_ptr<Exception> ERastor_DuplicateDefinition::CloneShared() const {
    return std::make_shared<ERastor_DuplicateDefinition>(*this);
}
std::shared_ptr<Exception> ERastor_DuplicateReportDef::CloneShared() const {
    return std::make_shared<ERastor_DuplicateReportDef>(*this);
}
std::shared_ptr<Exception> ERastor_ExcelUnreachable::CloneShared() const {
    return std::make_shared<ERastor_ExcelUnreachable>(*this);
}
std::shared_ptr<Exception> ERastor_UnknownDefType::CloneShared() const {
    return std::make_shared<ERastor_UnknownDefType>(*this);
}

}  // namespace tulma
