/*
 * Moves named values into the direct children of a container and clears them again, matching by
 * object name. A known prefix chooses how a control is handled, and the rest of the name, less an
 * optional suffix, is the key into the value list. Controls without a known prefix, or nested
 * deeper, are left alone.
 */
#include "screens/kit/u_ControlFill.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <array>
#include <string_view>

#include "foundation/u_TextUtils.h"
#include "screens/kit/u_Pictures.h"

namespace tulma {

namespace {

enum class TControlKind { Edit, Memo, Label, CheckBox, Image };

struct TPrefix {
    std::string_view Text;
    TControlKind Kind;
};

// The first match wins. No prefix here begins another, so the order is free; one that extended
// "ed" would have to stand before it.
constexpr std::array<TPrefix, 5> kPrefixes{{{"lbl", TControlKind::Label},
                                             {"chb", TControlKind::CheckBox},
                                             {"img", TControlKind::Image},
                                             {"ed", TControlKind::Edit},
                                             {"mm", TControlKind::Memo}}};

const TPrefix* PrefixOf(std::string_view name) {
    for (const auto& prefix : kPrefixes)
        if (name.substr(0, prefix.Text.size()) == prefix.Text) return &prefix;
    return nullptr;
}

// Goes by the control's real class, not its prefix, so a label named with "ed" still gets its
// text; other classes are ignored.
void ShowText(QWidget* control, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
        // Setting the text leaves the cursor at its end; moving it back shows the beginning of a
        // long text.
        edit->setCursorPosition(0);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        plain->setPlainText(text);
    } else if (auto* rich = qobject_cast<QTextEdit*>(control)) {
        rich->setPlainText(text);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
    }
}

template <class TVisit>
void ForEachDirectControl(QWidget* container, TVisit visit) {
    if (container == nullptr) return;
    for (QWidget* child : container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const std::string name = child->objectName().toStdString();
        if (const TPrefix* prefix = PrefixOf(name)) visit(child, name, *prefix);
    }
}

}  // namespace

void FillControls(QWidget* container, const TValueList& values, const std::string& suffix) {
    const bool withSuffix = !IsBlank(suffix);
    ForEachDirectControl(container, [&](QWidget* control, const std::string& name, const TPrefix& prefix) {
        // The key is a view into name, valid only during this visit.
        std::string_view key = std::string_view(name).substr(prefix.Text.size());
        if (withSuffix) {
            // With suffix "2", "edName2" gives "Name2" and then the key "Name", while "edName" is
            // skipped. The length is tested first because the unsigned subtraction would wrap for
            // a shorter key and substr would throw.
            if (key.size() < suffix.size() || key.substr(key.size() - suffix.size()) != suffix) return;
            key = key.substr(0, key.size() - suffix.size());
        }
        const TObjectEx* value = values.Find(key);
        // A control without a value keeps what it shows; ClearAndFillControls exists for callers
        // that want it emptied.
        if (value == nullptr) return;
        switch (prefix.Kind) {
            case TControlKind::CheckBox:
                if (auto* box = qobject_cast<QCheckBox*>(control))
                    if (const auto* flag = dynamic_cast<const TBoolean*>(value)) box->setChecked(flag->Value);
                break;
            case TControlKind::Image:
                if (auto* image = qobject_cast<QLabel*>(control))
                    if (const auto* picture = dynamic_cast<const TPicture*>(value)) {
                        // A size is empty when either side is 0, so a minimum of 24 by 0 also
                        // falls back to 16 by 16.
                        const QSize size = image->minimumSize().isEmpty() ? QSize(16, 16) : image->minimumSize();
                        image->setPixmap(PicturePixmap(picture->Value, size));
                        image->update();
                    }
                break;
            default:
                ShowText(control, QString::fromStdString(values.TextOf(key)));
                break;
        }
    });
}

void ClearControls(QWidget* container) {
    ForEachDirectControl(container, [](QWidget* control, const std::string&, const TPrefix& prefix) {
        switch (prefix.Kind) {
            case TControlKind::CheckBox:
                if (auto* box = qobject_cast<QCheckBox*>(control)) box->setChecked(false);
                break;
            case TControlKind::Image:
                if (auto* image = qobject_cast<QLabel*>(control)) image->setPixmap(QPixmap());
                break;
            default:
                ShowText(control, QString::fromUtf8(kClearedText));
                break;
        }
    });
}

void ClearAndFillControls(QWidget* container, const TValueList& values, const std::string& suffix) {
    // Clearing ignores the suffix: a second call for another suffix in the same container would
    // wipe what the first filled, so further groups need FillControls alone.
    ClearControls(container);
    FillControls(container, values, suffix);
}

}  // namespace tulma
