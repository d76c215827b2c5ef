// The exceptions of the spreadsheet renderer. They derive from the plain Exception, not from EVELDException,
// because they report faults of a report definition or of the output file rather than a user's mistake.
#pragma once

#include <string>

#include "foundation/u_Exceptions.h"

namespace tulma {

// A column number outside 1..256 was turned into a column name; the message is the number.
class ERastor_ColNameException : public Exception {
public:
    using Exception::Exception;
    std::shared_ptr<Exception> CloneShared() const override;
};

// A definition node that already has a parent was added to another; the message is the node's class name.
class ERastor_DuplicateDefinition : public Exception {
public:
    using Exception::Exception;
    std::shared_ptr<Exception> CloneShared() const override;
};

// A renderer that has already rendered a report was asked to render another; the message is empty.
class ERastor_DuplicateReportDef : public Exception {
public:
    ERastor_DuplicateReportDef() : Exception(std::string()) {}
    std::shared_ptr<Exception> CloneShared() const override;
};

// The output file could not be created or written; the message names the file and the reason.
class ERastor_ExcelUnreachable : public Exception {
public:
    using Exception::Exception;
    std::shared_ptr<Exception> CloneShared() const override;
};

// Render met a definition node of a class it does not handle; the message is the node's class name.
class ERastor_UnknownDefType : public Exception {
public:
    using Exception::Exception;
    std::shared_ptr<Exception> CloneShared() const override;
};

}  // namespace tulma
