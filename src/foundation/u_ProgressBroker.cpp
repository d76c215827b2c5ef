/*
 * Keeps a list of listeners keyed by source address and forwards each progress report to those
 * whose address matches. SetMax, SetPosition and SetText walk a copy of the list and run the
 * message hook after each matching listener. A report from a source without listeners does
 * nothing.
 */
#include "foundation/u_ProgressBroker.h"

#include <algorithm>

namespace tulma {

void TProgressBroker::Register(const void* source, std::function<void(const std::string&)> onText,
                               std::function<void(int)> onPosition, std::function<void(int)> onMax) {
    listeners_.push_back({source, TProgressListener{std::move(onText), std::move(onPosition), std::move(onMax)}});
}

void TProgressBroker::Unregister(const void* source) {
    std::erase_if(listeners_, [source](const auto& entry) { return entry.first == source; });
}

void TProgressBroker::AfterNotification() const {
    if (processMessages_) processMessages_();
}

void TProgressBroker::SetMax(const void* source, int max) {
    // A copy, so a callback may register or unregister without invalidating the walk.
    auto listeners = listeners_;
    for (const auto& [registered, listener] : listeners) {
        if (registered != source) continue;
        if (listener.OnMax) listener.OnMax(max);
        // Outside the test for OnMax: the hook runs for a matching listener even when it left that
        // callback empty.
        AfterNotification();
    }
}

void TProgressBroker::SetPosition(const void* source, int position) {
    // The walk finishes on the copy, so a listener unregistered during it, by a callback or the
    // hook, is still called in this round.
    auto listeners = listeners_;
    for (const auto& [registered, listener] : listeners) {
        if (registered != source) continue;
        if (listener.OnPosition) listener.OnPosition(position);
        AfterNotification();
    }
}

void TProgressBroker::SetText(const void* source, const std::string& text) {
    auto listeners = listeners_;
    for (const auto& [registered, listener] : listeners) {
        if (registered != source) continue;
        if (listener.OnText) listener.OnText(text);
        AfterNotification();
    }
}

TProgressBroker& GetProgressBroker() {
    static TProgressBroker broker;
    return broker;
}

}  // namespace tulma
