/*
 * Sets an edit's length limit and, where a validator already restricts it, admits scan codes
 * beside plain numbers.
 */
#include "screens/u_ScanCodeField.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "managers/u_ScanCode.h"

namespace tulma {

void AcceptScanCodes(QLineEdit* field) {
    field->setMaxLength(kScanCodeMaxLength);
    if (field->validator() == nullptr) return;
    // Accepts 45 or a:12/3; X:1 is refused.
    static const QRegularExpression kNumberOrCode(QStringLiteral("\\s*(\\d*|[AaPpMm]:[\\d/]*)\\s*"));
    field->setValidator(new QRegularExpressionValidator(kNumberOrCode, field));
}

}  // namespace tulma
