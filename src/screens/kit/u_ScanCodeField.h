// AcceptScanCodes: lets a number field take what a barcode scanner types as well (a TULMA code such as
// "P:1234/7", see managers/u_ScanCode.h) while typed text stays limited as before.
#pragma once

class QLineEdit;

namespace tulma {

// Allows the longest code text and, when the field checks its input or typedDigits is given, digits (at most
// typedDigits of them, 0 = any number) or a code prefix ("A:", "P:", "M:" in either case) followed by digits
// and "/".
void AcceptScanCodes(QLineEdit* field, int typedDigits = 0);

}  // namespace tulma
