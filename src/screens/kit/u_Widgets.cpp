/*
 * Builds the small controls and frames of the screens and wires keyboard and focus behaviour onto
 * them. The edits stack: a named edit gets a validator to take numbers, and the amount edit adds
 * reformatting. Field behaviour comes from event filters owned by the field, window keys from
 * shortcuts. CardGroup or NewListGroupGrid must run first, as CardButtons and ButtonRow rely on
 * the vertical layout these install.
 */
#include "screens/kit/u_Widgets.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTabWidget>
#include <algorithm>
#include <utility>

#include "screens/kit/u_VELDCheckBox.h"
#include "screens/presenters/common/u_prs_EntryValues.h"

namespace tulma {

QStringList QStrList(const std::vector<std::string>& texts) {
    QStringList list;
    for (const auto& text : texts) list << QStr(text);
    return list;
}

QLineEdit* NamedEdit(QWidget* parent, const char* name, int maxLength) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0) edit->setMaxLength(maxLength);
    return edit;
}

QLineEdit* WholeNumberEdit(QWidget* parent, const char* name, int digits) {
    auto* edit = NamedEdit(parent, name, digits);
    // The pattern also matches empty text, so the field can be cleared; only the maximum length
    // limits the digits.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edit));
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

QLineEdit* DecimalEdit(QWidget* parent, const char* name, int length) {
    auto* edit = NamedEdit(parent, name, length);
    // Keys a number is never written with are dropped; signs and separators are kept wherever they are
    // typed, so "1.000,5" or "1,5.3" stays in view and is refused as it stands instead of being read as
    // the other number that dropping a separator would leave ("1.0005", "1,53").
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+0-9.,]*")), edit));
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

QLineEdit* AmountEdit(QWidget* parent, const char* name, int length) {
    QLineEdit* edit = DecimalEdit(parent, name, length);
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit] {
        // A window on its way out (hidden, maybe half destroyed) takes the focus from the field too: its
        // presenter may be gone, so the text is left as it stands.
        if (edit->window()->isHidden()) return;
        const QString shown = QStr(AmountEntryText(StdStr(edit->text())));
        // setText drops the undo history and moves the cursor, so a text already in quantity
        // format is left alone.
        if (shown != edit->text() && !edit->isReadOnly()) edit->setText(shown);
    });
    return edit;
}

QLabel* Caption(QWidget* parent, const char* text) { return new QLabel(QString::fromUtf8(text), parent); }

QLabel* DetailLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(QStringLiteral("---"), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QCheckBox* DetailCheckBox(QWidget* parent, const char* name, const char* text) {
    auto* box = new TVELDCheckBox(QString::fromUtf8(text), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->SetReadOnly(true);
    box->setLayoutDirection(Qt::RightToLeft);
    return box;
}

namespace {

// Sees the events of a line edit before the edit does. It is parented to that edit, so the action
// must stay callable as long as the edit lives.
class TEnterFilter : public QObject {
public:
    TEnterFilter(QObject* parent, std::function<void()> action, bool onLeave)
        : QObject(parent), action_(std::move(action)), onLeave_(onLeave) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                action_();
                // Swallowing the key also keeps it from the edit, which then emits neither
                // returnPressed nor editingFinished for it.
                return true;
            }
        } else if (onLeave_ && LeavesField(watched, event)) {
            // The event still goes on to the field, so the action runs before the field emits
            // editingFinished.
            action_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
    bool onLeave_;
};

// The cast is unchecked, so callers must test for a focus event first; short-circuit evaluation
// does that for them.
bool WithinWindow(const QEvent* event) {
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

bool EntersField(const QEvent* event) { return event->type() == QEvent::FocusIn && WithinWindow(event); }

bool LeavesField(const QObject* field, const QEvent* event) {
    if (event->type() != QEvent::FocusOut || !WithinWindow(event)) return false;
    const auto* widget = qobject_cast<const QWidget*>(field);
    // A field hidden with its window loses the focus too, and visibility tells that case apart. A
    // watched object that is no widget counts as left.
    return widget == nullptr || widget->isVisible();
}

void FocusSearchField(QLineEdit* edit) {
    edit->setFocus(Qt::ShortcutFocusReason);
    // setFocus does nothing when the field already has the focus, so the text is selected
    // separately.
    edit->selectAll();
}

void OnEnter(QLineEdit* edit, std::function<void()> action) {
    edit->installEventFilter(new TEnterFilter(edit, std::move(action), false));
}

void OnEnterOrLeave(QLineEdit* edit, std::function<void()> action) {
    edit->installEventFilter(new TEnterFilter(edit, std::move(action), true));
}

void OnWindowKey(QWidget* window, int key, std::function<void()> action) {
    auto* shortcut = new QShortcut(QKeySequence(key), window);
    // The default context covers the whole top-level window. This one needs the focus on window or
    // inside it, so several document windows can use the same key without ambiguity.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, std::move(action));
}

namespace {

// The next enabled page from the current one in direction step (+1, -1), wrapping round; the current one
// when no other is enabled.
int NextEnabledPage(const QTabWidget& pages, int step) {
    const int count = pages.count();
    int page = pages.currentIndex();
    for (int pass = 1; pass < count; ++pass) {
        // Adding count keeps the remainder from going negative: with 4 pages, stepping back from
        // page 0 gives (0 - 1 + 4) % 4 = 3. At most count - 1 pages are tried, so the search ends
        // even when the others are disabled.
        page = (page + step + count) % count;
        if (pages.isTabEnabled(page)) return page;
    }
    return pages.currentIndex();
}

}  // namespace

void AddPageKeys(QTabWidget* pages, QWidget* window) {
    // Shift+Tab can arrive as Key_Backtab instead of Key_Tab, so that combination is listed in
    // both forms.
    const std::pair<QKeyCombination, int> keys[] = {
        {Qt::CTRL | Qt::Key_Tab, +1},
        {Qt::CTRL | Qt::Key_PageDown, +1},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1},
        {Qt::CTRL | Qt::Key_PageUp, -1},
    };
    for (const auto& [key, step] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(key), window);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, pages, [pages, step = step] {
            if (!pages->isVisible() || pages->count() < 2) return;
            pages->setCurrentIndex(NextEnabledPage(*pages, step));
        });
    }
}

void OrderTabChain(QWidget* window, const std::vector<QWidget*>& sections) {
    // The focus chain is a ring, so the walk ends on coming back to window. It is copied because
    // setTabOrder relinks the ring below.
    std::vector<QWidget*> chain;
    for (QWidget* w = window->nextInFocusChain(); w != nullptr && w != window; w = w->nextInFocusChain())
        chain.push_back(w);
    std::vector<QWidget*> ordered;
    // A control counts as placed once it or an ancestor is taken, so overlapping sections do not
    // claim it twice.
    auto placed = [&ordered](QWidget* w) {
        return std::any_of(ordered.begin(), ordered.end(), [w](QWidget* p) { return p == w || p->isAncestorOf(w); });
    };
    for (QWidget* section : sections) {
        if (section == nullptr) continue;
        for (QWidget* w : chain) {
            if ((w->focusPolicy() & Qt::TabFocus) == 0 || placed(w) || (w != section && !section->isAncestorOf(w)))
                continue;
            // A compound control (a page control leading to its tab bar) moves whole, its own chain kept.
            const QWidget* proxy = w->focusProxy();
            // A proxy inside w marks such a compound control; a control that hands its focus to a
            // widget outside itself is left out.
            if (proxy == nullptr || w->isAncestorOf(proxy)) ordered.push_back(w);
        }
    }
    // Linking runs from front to back, as setTabOrder moves its second widget behind its first: A,
    // B, C is linked as A-B, then B-C. The reverse order could pull B away from C.
    for (size_t i = 1; i < ordered.size(); ++i) QWidget::setTabOrder(ordered[i - 1], ordered[i]);
}

QPushButton* NamedButton(QWidget* parent, const char* name, const char* caption, const char* hint) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(QString::fromUtf8(hint));
    button->setAutoDefault(false);
    return button;
}

bool PressListKey(const QKeyEvent& key, QPushButton* add, QPushButton* change, QPushButton* remove,
                  QPushButton* move) {
    if (key.modifiers() != Qt::NoModifier) return false;
    QPushButton* button = nullptr;
    switch (key.key()) {
        case Qt::Key_F5: button = add; break;
        case Qt::Key_F6: button = change; break;
        case Qt::Key_F7: button = move; break;
        case Qt::Key_F8: button = remove; break;
        default: break;
    }
    // A listed key whose button was passed as null also ends here and stays unconsumed.
    if (button == nullptr) return false;
    button->click();
    return true;
}

QGridLayout* CardGroup(QDialog& dialog, const char* name, const char* caption, const char* group) {
    dialog.setObjectName(QString::fromLatin1(name));
    dialog.setWindowTitle(QString::fromUtf8(caption));
    auto* layout = new QVBoxLayout(&dialog);
    auto* box = new QGroupBox(QString::fromUtf8(group), &dialog);
    layout->addWidget(box);
    return new QGridLayout(box);
}

QPushButton* CardButtons(QDialog& dialog) {
    // The cast is unchecked: the dialog must already have the QVBoxLayout that CardGroup gives it.
    return AddCardButtons(dialog, *static_cast<QVBoxLayout*>(dialog.layout())).Ok;
}

QHBoxLayout* ButtonRow(QDialog& dialog) {
    auto* row = new QHBoxLayout;
    // Rows are appended, so the order of calls is their order from top to bottom.
    static_cast<QVBoxLayout*>(dialog.layout())->addLayout(row);
    return row;
}

// The grid comes back without a table; ListGroup binds it to the presenter afterwards.
TDBGrid* NewListGroupGrid(QDialog& dialog, const char* name, const char* caption, const char* group,
                          std::vector<TGridColumn> columns) {
    dialog.setObjectName(QString::fromLatin1(name));
    dialog.setWindowTitle(QString::fromUtf8(caption));
    dialog.resize(560, 420);
    auto* layout = new QVBoxLayout(&dialog);
    auto* box = new QGroupBox(QString::fromUtf8(group), &dialog);
    auto* boxLayout = new QVBoxLayout(box);
    auto* grid = new TDBGrid(std::move(columns), box);
    grid->setObjectName(QStringLiteral("dbgList"));
    boxLayout->addWidget(grid);
    // Stretch 1 gives the group the spare height, so button rows added later keep their own height
    // below it.
    layout->addWidget(box, 1);
    return grid;
}

}  // namespace tulma
