// The progress broker: connects a long operation (loading, backup, export), which reports with itself as
// the source, to whatever shows its progress (a progress dialog), without either knowing the other.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tulma {

struct TProgressListener {
    std::function<void(const std::string&)> OnText;
    std::function<void(int)> OnPosition;
    std::function<void(int)> OnMax;
};

class TProgressBroker {
public:
    // Appends a listener for source (not owned; any object's address).
    void Register(const void* source, std::function<void(const std::string&)> onText,
                  std::function<void(int)> onPosition, std::function<void(int)> onMax);
    // Removes every registration of source; a source without registration is left alone.
    void Unregister(const void* source);

    // Each calls the matching callback of every listener of source, in registration order, and after each
    // call runs the pending-messages hook (the desktop program installs one that lets its event loop run).
    void SetMax(const void* source, int max);
    void SetPosition(const void* source, int position);
    void SetText(const void* source, const std::string& text);

    void SetProcessMessages(std::function<void()> processMessages) { processMessages_ = std::move(processMessages); }

private:
    void AfterNotification() const;

    std::vector<std::pair<const void*, TProgressListener>> listeners_;
    std::function<void()> processMessages_;
};

// The single instance, created on first use.
TProgressBroker& GetProgressBroker();

}  // namespace tulma
