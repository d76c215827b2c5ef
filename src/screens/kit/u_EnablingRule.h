// Enabling rules: a reaction (usually "this button is enabled exactly while ...") run once at once and
// again after every change of each input it names, so a dialog's rule lives in one function.
#pragma once

#include <QObject>
#include <functional>
#include <initializer_list>

class QWidget;

namespace tulma {

class TEnablingRule : public QObject {
    Q_OBJECT
public:
    // Runs reaction now and after every change of each input (edits, memos, combo boxes, check boxes and
    // radio buttons, spin and date edits, check lists). The rule is a child of owner and lives as long.
    TEnablingRule(QObject* owner, std::function<void()> reaction, std::initializer_list<QObject*> inputs);

    // Watches one more input.
    void Watch(QObject* input);
    // Runs the reaction (for changes the inputs do not signal, such as a lookup's result).
    void Evaluate();

private:
    std::function<void()> reaction_;
};

// target is enabled exactly while rule holds; re-evaluated as TEnablingRule does. The returned rule
// belongs to target.
TEnablingRule* BindEnabled(QWidget* target, std::function<bool()> rule, std::initializer_list<QObject*> inputs);

}  // namespace tulma
