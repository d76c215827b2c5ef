// TBusyCursor: the wait cursor for the lifetime of the object, the previous cursor back afterwards, also
// when the work raises.
#pragma once

#include <QApplication>
#include <QCursor>

namespace tulma {

class TBusyCursor {
public:
    TBusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

}  // namespace tulma
