// AcceptScanCodes: lets a number field take what a barcode scanner types as well (a TULMA code such as
// "P:1234/7", see managers/u_ScanCode.h) while typed text stays limited as before. WorkerNumberEdit: the one
// worker number field of every window.
#pragma once

#include <cstdint>

class QLineEdit;
class QWidget;

namespace tulma {

// Allows the longest code text and, when the field checks its input or typedDigits is given, digits (at most
// typedDigits of them, 0 = any number) or a code prefix ("A:", "P:", "M:" in either case) followed by digits
// and "/". A field that checks its input shows a code letter only once the ":" of a code follows it, so a
// letter typed by hand leaves nothing behind.
void AcceptScanCodes(QLineEdit* field, int typedDigits = 0);

// Longest worker number.
constexpr int kWorkerNumberDigits = 4;

// A worker number field named name: whole numbers of at most kWorkerNumberDigits digits, right-aligned; a
// scanned label code comes through whole, so that its reader refuses it (RefuseScannedCode) instead of
// taking the digits in it for a worker.
QLineEdit* WorkerNumberEdit(QWidget* parent, const char* name);
// The worker number a field holds (what a chooser opens at): 0 when it holds none or a code.
int32_t TypedWorkerNumber(const QLineEdit* field);

}  // namespace tulma
