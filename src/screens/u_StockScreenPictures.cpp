/*
 * Turns names and meanings into what the screen shows. A picture name is looked up in a fixed
 * glyph table, painted on first request and then served from a cache; a colour meaning becomes a
 * colour put into a widget's palette, with an invalid QColor standing for no special colour. The
 * property panel functions find their widgets by object name, so renaming a label or check box
 * detaches it from its key. FillPropertyPanel touches only the keys it is given, so
 * ClearPropertyPanel has to run first when values of the previous record must not remain.
 */
#include "u_StockScreenPictures.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QWidget>
#include <map>

namespace tulma {

namespace {

const QColor kLightGreen(204, 255, 204);
const QColor kLightRed(255, 153, 153);
const QColor kLightYellow(255, 255, 204);
const QColor kSilver(192, 192, 192);

struct TGlyph {
    QColor Fill;
    // The arrow is the default branch in StockPicture, so a letter without a case of its own is
    // drawn as an arrow too.
    char Shape;  // 'b' box, 'p' pieces, 'c' circle, 'x' cross, 'a' arrow
};

const std::map<std::string, TGlyph>& Glyphs() {
    static const std::map<std::string, TGlyph> glyphs{
        {"ARTTYPE_BULKREGISTERED", {QColor(120, 144, 156), 'b'}},
        {"ARTTYPE_PIECEREGISTERED", {QColor(33, 150, 243), 'p'}},
        {"PISTAT_AVAILABLE", {QColor(76, 175, 80), 'c'}},
        {"PISTAT_INCART", {QColor(158, 158, 158), 'b'}},
        {"PISTAT_BORROWED", {QColor(255, 152, 0), 'a'}},
        {"PISTAT_BROKEN", {QColor(244, 67, 54), 'x'}},
        {"PISTAT_DISCARDED", {QColor(97, 97, 97), 'x'}},
        {"LOANSTATE_RETURNED", {QColor(76, 175, 80), 'c'}},
        {"LOANSTATE_PENDING", {QColor(255, 152, 0), 'a'}},
    };
    return glyphs;
}

}  // namespace

QPixmap StockPicture(const std::string& name) {
    // The cache is shared by all callers without a lock, and QPixmap needs a running GUI
    // application, so call this from the GUI thread only. Unknown names are cached too, as fully
    // transparent 16 × 16 pixmaps for which isNull() is false.
    static std::map<std::string, QPixmap> cache;
    if (auto found = cache.find(name); found != cache.end()) return found->second;
    QPixmap picture(16, 16);
    // A new QPixmap has undefined content; without the fill, the area around the shape would show
    // garbage.
    picture.fill(Qt::transparent);
    const auto glyph = Glyphs().find(name);
    if (glyph != Glyphs().end()) {
        // The painter lives only in this block, so painting has ended before the pixmap is copied
        // into the cache.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(glyph->second.Fill.darker(140), 1));
        painter.setBrush(glyph->second.Fill);
        switch (glyph->second.Shape) {
            case 'b': painter.drawRect(3, 3, 10, 10); break;
            case 'p':
                painter.drawRect(2, 5, 5, 8);
                painter.drawRect(9, 3, 5, 10);
                break;
            case 'c': painter.drawEllipse(3, 3, 10, 10); break;
            case 'x':
                // Lines are drawn by the pen and ignore the brush, so the cross replaces the thin
                // dark outline pen with a thick one in the fill colour.
                painter.setPen(QPen(glyph->second.Fill, 3));
                painter.drawLine(4, 4, 12, 12);
                painter.drawLine(12, 4, 4, 12);
                break;
            default: {
                const QPointF arrow[] = {{3, 6}, {9, 6}, {9, 3}, {14, 8}, {9, 13}, {9, 10}, {3, 10}};
                painter.drawPolygon(arrow, 7);
            }
        }
    }
    cache.emplace(name, picture);
    return picture;
}

QColor EntryColour(TEntryColour colour) {
    switch (colour) {
        case TEntryColour::Found: return kLightGreen;
        case TEntryColour::NotFound: return kLightRed;
        default: return {};
    }
}

QColor CellColour(TCellColour colour) {
    switch (colour) {
        case TCellColour::LightRed: return kLightRed;
        case TCellColour::LightYellow: return kLightYellow;
        case TCellColour::LightGreen: return kLightGreen;
        default: return {};
    }
}

namespace {
void ApplyBase(QWidget* field, const QColor& colour) {
    if (field == nullptr) return;
    QPalette palette = field->palette();
    // For an invalid colour the application's own Base colour is written back; skipping the call
    // instead would leave an earlier green or red in place.
    palette.setColor(QPalette::Base, colour.isValid() ? colour : QPalette().color(QPalette::Base));
    field->setPalette(palette);
}
}  // namespace

void ApplyEntryColour(QWidget* field, TEntryColour colour) { ApplyBase(field, EntryColour(colour)); }

void ApplyCellColour(QWidget* field, TCellColour colour) { ApplyBase(field, CellColour(colour)); }

void ClearPropertyPanel(QWidget* panel) {
    if (panel == nullptr) return;
    // findChildren also searches nested widgets. The prefix test spares caption labels, which
    // would otherwise lose their text.
    for (QLabel* label : panel->findChildren<QLabel*>())
        if (label->objectName().startsWith("lbl")) label->setText("---");
    for (QCheckBox* box : panel->findChildren<QCheckBox*>())
        if (box->objectName().startsWith("chb")) box->setChecked(false);
}

void FillPropertyPanel(QWidget* panel, const TValueList& properties) {
    if (panel == nullptr) return;
    for (int i = 0; i < properties.Count(); ++i) {
        const QString key = QString::fromStdString(properties.KeyAt(i));
        // The key "ArticleName" fills "lblArticleName". A label wins over a check box of the same
        // key, and a key with neither is passed over.
        if (auto* label = panel->findChild<QLabel*>("lbl" + key)) {
            label->setText(QString::fromStdString(properties.TextOf(properties.KeyAt(i))));
        } else if (auto* box = panel->findChild<QCheckBox*>("chb" + key)) {
            // A value that is missing or not a TBoolean gives a null pointer here and unticks the
            // box.
            const auto* flag = dynamic_cast<const TBoolean*>(properties.ValueAt(i));
            box->setChecked(flag != nullptr && flag->Value);
        }
    }
}

}  // namespace tulma
