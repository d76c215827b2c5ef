// TVELDCheckBox: a check box that can be read-only, for flags the user may see but not change.
#pragma once

#include <QCheckBox>

namespace tulma {

class TVELDCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TVELDCheckBox(QWidget* parent = nullptr);
    explicit TVELDCheckBox(const QString& text, QWidget* parent = nullptr);

    // While read-only, neither clicks nor keys change the state; the program still can.
    void SetReadOnly(bool readOnly);
    bool ReadOnly() const { return readOnly_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void nextCheckState() override;

private:
    bool readOnly_ = false;
};

}  // namespace tulma
