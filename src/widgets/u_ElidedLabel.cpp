#include "widgets/u_ElidedLabel.h"

#include <QFontMetrics>
#include <QResizeEvent>

namespace tulma {

TElidedLabel::TElidedLabel(QWidget* parent) : QLabel(parent) {
    // The label takes the room it is given and never widens its window for a long text.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TElidedLabel::SetFullText(const QString& text) {
    fullText_ = text;
    setToolTip(text);
    ShowFitting();
}

QSize TElidedLabel::minimumSizeHint() const {
    return {fontMetrics().horizontalAdvance(QStringLiteral("…")), QLabel::minimumSizeHint().height()};
}

void TElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    ShowFitting();
}

void TElidedLabel::ShowFitting() {
    const int room = contentsRect().width();
    setText(room > 0 ? fontMetrics().elidedText(fullText_, Qt::ElideRight, room) : fullText_);
}

}  // namespace tulma
