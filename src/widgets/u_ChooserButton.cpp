/*
 * Takes the button out of the focus order, adds F4 to its tooltip and gives each field its own
 * event filter, which turns a plain F4 press into a click.
 */
#include "widgets/u_ChooserButton.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace tulma {

namespace {

// F4 in the field presses its chooser button; the filter lives as long as the field.
class TChooserKey : public QObject {
public:
    TChooserKey(QAbstractButton* button, QObject* field) : QObject(field), button_(button) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier) {
                if (button_ && button_->isEnabled()) button_->click();
                // F4 is consumed even when the button is disabled or already destroyed, so the
                // field doesn't get it.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QAbstractButton> button_;
};

}  // namespace

void AttachChooserButton(QAbstractButton* button, std::initializer_list<QWidget*> fields) {
    button->setFocusPolicy(Qt::NoFocus);
    // Set the tooltip before this call: text set later would replace the hint.
    const QString hint = button->toolTip();
    button->setToolTip(hint.isEmpty() ? QStringLiteral("F4") : hint + QStringLiteral(" (F4)"));
    for (QWidget* field : fields) field->installEventFilter(new TChooserKey(button, field));
}

}  // namespace tulma
