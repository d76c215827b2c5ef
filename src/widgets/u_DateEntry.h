// TDateEntry, the date field a clerk types into (voucher dialogs, filters, report options): the date typed as "d.M.yyyy", or picked from a drop-down
// calendar (its button or F4) that opens on the date typed, else on today's date of the program clock.
#pragma once

#include <QWidget>
#include <optional>

#include "foundation/u_DateTime.h"

class QCalendarWidget;
class QLineEdit;
class QToolButton;

namespace tulma {

class TDateEntry : public QWidget {
    Q_OBJECT
public:
    // editName: the objectName of the line edit; the calendar is named editName + "Calendar".
    TDateEntry(const QString& editName, QWidget* parent);

    QLineEdit* Edit() const { return edit_; }
    // The date typed, read as a clerk types it (d.M.yyyy; a year of one or two digits within the hundred
    // years around the program clock's year), or none while the text is no date.
    std::optional<TDateTime> Date() const;
    // Shows date in the program's date form (dd.MM.yyyy).
    void SetDate(TDateTime date);
    // Drops the calendar down under the field (as the button and F4 do).
    void ShowCalendar();

private:
    void Pick(const QDate& date);

    QLineEdit* edit_;
    QToolButton* button_;
    QCalendarWidget* calendar_ = nullptr;
};

}  // namespace tulma
