/*
 * Connects the change signal of each input widget to one stored reaction, which runs once on
 * construction and again whenever an input changes. Watch picks the signal by the widget's type,
 * and every connection leads to Evaluate. BindEnabled builds such a rule around a yes/no function
 * that sets a widget's enabled state.
 */
#include "screens/kit/u_EnablingRule.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <QWidget>

namespace tulma {

TEnablingRule::TEnablingRule(QObject* owner, std::function<void()> reaction, std::initializer_list<QObject*> inputs)
    : QObject(owner), reaction_(std::move(reaction)) {
    for (QObject* input : inputs) Watch(input);
    // The first run happens inside the constructor, so whatever the reaction uses must already
    // exist by then.
    Evaluate();
}

void TEnablingRule::Evaluate() {
    if (reaction_) reaction_();
}

void TEnablingRule::Watch(QObject* input) {
    // The rule is the context object of each connection, so Qt drops them with it and the captured
    // pointer is not used afterwards.
    auto react = [this] { Evaluate(); };
    if (auto* edit = qobject_cast<QLineEdit*>(input)) {
        connect(edit, &QLineEdit::textChanged, this, react);
    } else if (auto* combo = qobject_cast<QComboBox*>(input)) {
        connect(combo, &QComboBox::currentIndexChanged, this, react);
        // Typing in an editable combo box can change its text without changing the index, so both
        // signals are needed; one selection may run the reaction twice.
        connect(combo, &QComboBox::editTextChanged, this, react);
    } else if (auto* button = qobject_cast<QAbstractButton*>(input)) {
        connect(button, &QAbstractButton::toggled, this, react);
    } else if (auto* spin = qobject_cast<QSpinBox*>(input)) {
        connect(spin, &QSpinBox::valueChanged, this, react);
    } else if (auto* doubleSpin = qobject_cast<QDoubleSpinBox*>(input)) {
        connect(doubleSpin, &QDoubleSpinBox::valueChanged, this, react);
    } else if (auto* date = qobject_cast<QDateTimeEdit*>(input)) {
        connect(date, &QDateTimeEdit::dateTimeChanged, this, react);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(input)) {
        connect(plain, &QPlainTextEdit::textChanged, this, react);
    } else if (auto* rich = qobject_cast<QTextEdit*>(input)) {
        connect(rich, &QTextEdit::textChanged, this, react);
    } else if (auto* list = qobject_cast<QListWidget*>(input)) {
        connect(list, &QListWidget::itemChanged, this, react);
        connect(list, &QListWidget::currentRowChanged, this, react);
    }
}

TEnablingRule* BindEnabled(QWidget* target, std::function<bool()> rule, std::initializer_list<QObject*> inputs) {
    return new TEnablingRule(
        target, [target, rule = std::move(rule)] { target->setEnabled(rule()); }, inputs);
}

}  // namespace tulma
