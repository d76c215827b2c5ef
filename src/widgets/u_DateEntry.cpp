/*
 * Pairs a line edit with an arrow button that opens a popup calendar. The edit's text is the only
 * place the date is held: Date() parses it anew on each call, while SetDate() and Pick() overwrite
 * it. The calendar is built on first opening and reused after that.
 */
#include "widgets/u_DateEntry.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

#include "foundation/u_Clock.h"
#include "widgets/u_ChooserButton.h"

namespace tulma {

namespace {

const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

// Uses the program's clock, as Date() does for its year, so both agree on the current day.
QDate Today() {
    const TCalendarDate day = dmCommon().CurrentDateTime().Date();
    return QDate(day.Year, day.Month, day.Day);
}

}  // namespace

TDateEntry::TDateEntry(const QString& editName, QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), button_(new QToolButton(this)) {
    edit_->setObjectName(editName);
    edit_->setMaxLength(kDateFormat.size());
    edit_->setPlaceholderText(QStringLiteral("dd.mm.rrrr"));
    button_->setObjectName(editName + QStringLiteral("Button"));
    button_->setArrowType(Qt::DownArrow);
    button_->setToolTip(QStringLiteral("Vybrat datum v kalendáři"));
    // Comes after setToolTip, because the call appends " (F4)" to the text already there.
    AttachChooserButton(button_, {edit_});
    connect(button_, &QToolButton::clicked, this, &TDateEntry::ShowCalendar);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(edit_, 1);
    layout->addWidget(button_);
    setFocusProxy(edit_);
}

std::optional<TDateTime> TDateEntry::Date() const {
    return TDateTime::TryParseTypedDate(edit_->text().trimmed().toStdString(), dmCommon().CurrentDateTime().Date().Year);
}

void TDateEntry::SetDate(TDateTime date) { edit_->setText(QString::fromStdString(date.ShortDateText())); }

void TDateEntry::ShowCalendar() {
    if (calendar_ == nullptr) {
        calendar_ = new QCalendarWidget(this);
        calendar_->setObjectName(edit_->objectName() + QStringLiteral("Calendar"));
        calendar_->setWindowFlags(Qt::Popup);
        calendar_->setGridVisible(true);
        // A click or Enter on a day takes it; Esc closes the popup and keeps the field as it was.
        connect(calendar_, &QCalendarWidget::clicked, this, &TDateEntry::Pick);
        connect(calendar_, &QCalendarWidget::activated, this, &TDateEntry::Pick);
    }
    // Needs a full year: "5.3.2024" opens on that day, while "5.3." or an empty field falls back
    // to today.
    QDate shown = QDate::fromString(edit_->text().trimmed(), QStringLiteral("d.M.yyyy"));
    if (!shown.isValid()) shown = Today();
    calendar_->setSelectedDate(shown);
    calendar_->adjustSize();
    // A popup is a window of its own, so the edit's lower left corner must be given in screen
    // coordinates.
    calendar_->move(edit_->mapToGlobal(QPoint(0, edit_->height())));
    calendar_->show();
    calendar_->setFocus();
}

// Writes 5 March 2024 as "05.03.2024". setText emits textChanged but not textEdited, so only the
// former reports a pick.
void TDateEntry::Pick(const QDate& date) {
    calendar_->hide();
    edit_->setText(date.toString(kDateFormat));
    edit_->setFocus();
}

}  // namespace tulma
