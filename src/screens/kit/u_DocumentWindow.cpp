#include "screens/kit/u_DocumentWindow.h"

#include <QMdiSubWindow>
#include <algorithm>

namespace tulma {

namespace {
const char* const kScreenIdProperty = "tulmaScreenId";
}  // namespace

TDocumentWindow::TDocumentWindow(QWidget* parent) : QWidget(parent) {}

void TDocumentWindow::CloseWindow() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->close();
    } else {
        close();
    }
}

TDocumentWindows::TDocumentWindows(QMdiArea* area) : QObject(area), area_(area) {
    connect(area_, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow* sub) {
        if (sub == nullptr) return;
        if (auto* window = qobject_cast<TDocumentWindow*>(sub->widget())) window->FormActivate();
    });
}

TDocumentWindow* TDocumentWindows::Find(const std::string& screenId) const {
    const QString id = QString::fromStdString(screenId);
    for (const auto& sub : open_)
        if (sub && sub->property(kScreenIdProperty).toString() == id) return qobject_cast<TDocumentWindow*>(sub->widget());
    return nullptr;
}

int TDocumentWindows::Count() const {
    return static_cast<int>(std::count_if(open_.begin(), open_.end(), [](const auto& sub) { return !sub.isNull(); }));
}

std::vector<QMdiSubWindow*> TDocumentWindows::SubWindows() const {
    std::vector<QMdiSubWindow*> windows;
    for (const auto& sub : open_)
        if (sub) windows.push_back(sub.data());
    return windows;
}

void TDocumentWindows::FitIntoArea(QMdiSubWindow& sub) const {
    const QSize room = area_->viewport()->size();
    if (room.isEmpty()) return;
    QRect frame = sub.geometry();
    frame.setSize(frame.size().boundedTo(room));
    frame.moveTo(std::clamp(frame.x(), 0, room.width() - frame.width()),
                 std::clamp(frame.y(), 0, room.height() - frame.height()));
    sub.setGeometry(frame);
}

TDocumentWindow* TDocumentWindows::OpenOrShow(const std::string& screenId, const TFactory& factory, bool maximized) {
    if (TDocumentWindow* existing = Find(screenId)) {
        auto* sub = qobject_cast<QMdiSubWindow*>(existing->parentWidget());
        if (sub != nullptr) {
            if (sub->isMinimized()) sub->showNormal();
            area_->setActiveSubWindow(sub);
            sub->raise();
        }
        return existing;
    }
    if (OnBeforeOpen) OnBeforeOpen();
    TDocumentWindow* window = factory();
    QMdiSubWindow* sub = area_->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setProperty(kScreenIdProperty, QString::fromStdString(screenId));
    sub->setWindowTitle(window->windowTitle());
    sub->setWindowIcon(window->windowIcon());
    open_.emplace_back(sub);
    connect(sub, &QObject::destroyed, this, [this](QObject* object) { Destroyed(object); });
    if (maximized) {
        sub->showMaximized();
    } else {
        sub->show();
        FitIntoArea(*sub);
    }
    area_->setActiveSubWindow(sub);
    return window;
}

void TDocumentWindows::CloseAll() {
    const std::vector<QMdiSubWindow*> windows = SubWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        (*it)->close();
    }
}

void TDocumentWindows::Destroyed(QObject* subWindow) {
    open_.erase(std::remove_if(open_.begin(), open_.end(),
                               [subWindow](const auto& sub) { return sub.isNull() || sub.data() == subWindow; }),
                open_.end());
    if (open_.empty() && OnLastClosed) OnLastClosed();
}

}  // namespace tulma
