#include "screens/kit/u_ScanCodeField.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "managers/u_ScanCode.h"

namespace tulma {

void AcceptScanCodes(QLineEdit* field, int typedDigits) {
    field->setMaxLength(kScanCodeMaxLength);
    if (field->validator() == nullptr && typedDigits == 0) return;
    const QString digits = typedDigits > 0 ? QStringLiteral("\\d{0,%1}").arg(typedDigits) : QStringLiteral("\\d*");
    const QRegularExpression numberOrCode(QStringLiteral("\\s*(%1|[AaPpMm]:[\\d/]*)\\s*").arg(digits));
    field->setValidator(new QRegularExpressionValidator(numberOrCode, field));
}

}  // namespace tulma
