/*
 * Fills and empties the value controls of detail panels by matching widget object names, made of a
 * short prefix and a property key, against a display property list. Showing a panel clears it
 * first and fills it second, so a control without a matching key shows the placeholder and not the
 * previous record's text. Picture values pass through a pixmap lookup that draws its two icons
 * once and then reuses them. Colour getters, a background setter and a scoped wait cursor complete
 * the set.
 */
#include "screens/u_VoucherPanels.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>

#include "screens/kit/u_Colours.h"

namespace tulma {

QColor LightRed() { return kLightRed; }
QColor LightYellow() { return kLightYellow; }
QColor LightGreen() { return kLightGreen; }
QColor LightCyan() { return kLightCyan; }

namespace {

constexpr const char* kEmptyValue = "---";

bool StartsWith(const QString& name, const char* prefix) { return name.startsWith(QLatin1String(prefix)); }

void ShowPicture(QLabel* label, const std::string& name) {
    const QPixmap pixmap = LoanStatePixmap(name);
    label->setPixmap(pixmap);
    label->setToolTip(QString::fromStdString(name));
}

}  // namespace

void ClearVoucherControls(QWidget* panel) {
    if (panel == nullptr) return;
    // The search is recursive, so labels inside nested group boxes are reset too, while captions
    // without one of the two prefixes keep their text.
    for (QLabel* label : panel->findChildren<QLabel*>()) {
        if (StartsWith(label->objectName(), "lbl")) label->setText(kEmptyValue);
        if (StartsWith(label->objectName(), "img")) label->clear();
    }
    // An editable edit keeps what the user typed here, although FillVoucherControls overwrites
    // either kind when the name matches.
    for (QLineEdit* edit : panel->findChildren<QLineEdit*>())
        if (StartsWith(edit->objectName(), "ed") && edit->isReadOnly()) edit->setText(kEmptyValue);
    for (QCheckBox* box : panel->findChildren<QCheckBox*>())
        if (StartsWith(box->objectName(), "chb")) box->setChecked(false);
}

void FillVoucherControls(QWidget* panel, const TValueList& properties, const std::string& suffix) {
    if (panel == nullptr) return;
    for (int index = 0; index < properties.Count(); ++index) {
        // The suffix belongs to the control name only: key "Name" with suffix "2" fills lblName2
        // from the property "Name".
        const QString name = QString::fromStdString(properties.KeyAt(index) + suffix);
        const TObjectEx* value = properties.ValueAt(index);
        const QString text = QString::fromStdString(properties.TextOf(properties.KeyAt(index)));
        // A null value fails this cast and goes on to the text controls.
        if (auto* picture = dynamic_cast<const TPicture*>(value)) {
            if (QLabel* image = panel->findChild<QLabel*>("img" + name)) ShowPicture(image, picture->Value);
            continue;
        }
        if (QLabel* label = panel->findChild<QLabel*>("lbl" + name)) label->setText(text);
        if (QLineEdit* edit = panel->findChild<QLineEdit*>("ed" + name)) edit->setText(text);
        if (QCheckBox* box = panel->findChild<QCheckBox*>("chb" + name)) {
            // A value of another type, or none, unchecks the box.
            auto* flag = dynamic_cast<const TBoolean*>(value);
            box->setChecked(flag != nullptr && flag->Value);
        }
    }
}

void ShowVoucherControls(QWidget* panel, const TValueList& properties, const std::string& suffix) {
    ClearVoucherControls(panel);
    FillVoucherControls(panel, properties, suffix);
}

void SetFieldBackground(QWidget* field, const QColor& colour) {
    if (field == nullptr) return;
    if (!colour.isValid()) {
        field->setStyleSheet(QString());
        return;
    }
    field->setStyleSheet(QStringLiteral("background-color: %1;").arg(colour.name()));
}

QPixmap LoanStatePixmap(const std::string& name) {
    // Drawn on the first call, because a QPixmap needs the running GUI application and could not
    // be built as a global.
    static const QPixmap returned = [] {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0, 140, 0), 2.5));
        painter.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
        return pixmap;
    }();
    static const QPixmap pending = [] {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(200, 120, 0), 1.6));
        painter.setBrush(QColor(255, 230, 160));
        painter.drawEllipse(QRectF(2, 2, 12, 12));
        painter.drawLine(QPointF(8, 8), QPointF(8, 4.5));
        painter.drawLine(QPointF(8, 8), QPointF(11, 9.5));
        return pixmap;
    }();
    if (name == "LOANSTATE_RETURNED") return returned;
    if (name == "LOANSTATE_PENDING") return pending;
    return {};
}

// Qt stacks override cursors, so nested scopes work as long as each set has its own restore; that
// is why copying is deleted.
TVoucherBusyCursor::TVoucherBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

TVoucherBusyCursor::~TVoucherBusyCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace tulma
