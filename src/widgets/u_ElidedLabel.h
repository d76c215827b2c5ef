// A one-line label for texts that may be longer than the room it gets (a status bar panel): it shows as
// much of its text as fits, ending in "…", and the whole text as its tool tip.
#pragma once

#include <QLabel>
#include <QString>

namespace tulma {

class TElidedLabel : public QLabel {
public:
    explicit TElidedLabel(QWidget* parent = nullptr);

    // The whole text; what is shown follows the label's width.
    void SetFullText(const QString& text);
    const QString& FullText() const { return fullText_; }

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowFitting();

    QString fullText_;
};

}  // namespace tulma
