#include "screens/kit/u_ScanCodeField.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <utility>

#include "foundation/u_TextUtils.h"
#include "managers/u_ScanCode.h"
#include "screens/kit/u_Widgets.h"

namespace tulma {

namespace {

bool IsCodeLetter(const QString& text) {
    return text.size() == 1 && QStringLiteral("AaPpMm").contains(text.at(0));
}

// Holds back a code letter typed where a code may start (an empty field, or one whose whole text is
// selected) until the next key: ":" makes it the start of a code, anything else drops it. A scanner types
// the code's ":" right after its letter; a clerk's stray letter never shows.
class TCodeLetterKeys : public QObject {
public:
    explicit TCodeLetterKeys(QLineEdit* field) : QObject(field), field_(field) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) pending_.clear();
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (!pending_.isEmpty()) {
            const QString letter = std::exchange(pending_, QString());
            if (text == QStringLiteral(":")) {
                field_->insert(letter + text);
                return true;
            }
        } else if (IsCodeLetter(text) && (field_->text().isEmpty() || field_->selectedText() == field_->text())) {
            pending_ = text;
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit* field_;
    QString pending_;
};

}  // namespace

void AcceptScanCodes(QLineEdit* field, int typedDigits) {
    field->setMaxLength(kScanCodeMaxLength);
    if (field->validator() == nullptr && typedDigits == 0) return;
    const QString digits = typedDigits > 0 ? QStringLiteral("\\d{0,%1}").arg(typedDigits) : QStringLiteral("\\d*");
    const QRegularExpression numberOrCode(QStringLiteral("\\s*(%1|[AaPpMm]:[\\d/]*)\\s*").arg(digits));
    field->setValidator(new QRegularExpressionValidator(numberOrCode, field));
    field->installEventFilter(new TCodeLetterKeys(field));
}

QLineEdit* WorkerNumberEdit(QWidget* parent, const char* name) {
    QLineEdit* field = WholeNumberEdit(parent, name, kWorkerNumberDigits);
    AcceptScanCodes(field, kWorkerNumberDigits);
    return field;
}

int32_t TypedWorkerNumber(const QLineEdit* field) {
    const int32_t number = TrimStrToIntDefault(field->text().toStdString(), 0);
    return number > 0 ? number : 0;
}

}  // namespace tulma
