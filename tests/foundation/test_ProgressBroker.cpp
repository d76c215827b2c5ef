/*
 * Checks a broker that passes a source's text, position and maximum to the listeners registered
 * for that source. Sources are told apart by address, so plain integers serve and their values do
 * not matter. The listeners and the pending-messages hook write into one log, which lets a test
 * compare the whole order of calls.
 */
#include "foundation/u_ProgressBroker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tulma {
namespace {

// A broker with a pending-messages hook that records into the same log as the listeners.
class ProgressBrokerTest : public ::testing::Test {
protected:
    void SetUp() override {
        broker.SetProcessMessages([this] { log.push_back("messages"); });
    }

    // The name is captured by value, since the callbacks outlive this call. Several registrations
    // may share one source, and the name tells them apart in the log.
    void Listen(const void* source, const std::string& name) {
        broker.Register(
            source, [this, name](const std::string& text) { log.push_back(name + " text " + text); },
            [this, name](int position) { log.push_back(name + " position " + std::to_string(position)); },
            [this, name](int max) { log.push_back(name + " max " + std::to_string(max)); });
    }

    TProgressBroker broker;
    std::vector<std::string> log;
    int loader = 0;
    int backup = 0;
};

TEST_F(ProgressBrokerTest, NotifiesTheSourcesListenersInRegistrationOrderLettingMessagesRunAfterEach) {
    Listen(&loader, "first");
    Listen(&backup, "other");
    Listen(&loader, "second");
    // Each call walks both loader listeners and runs the hook after each, giving four entries per
    // call and twelve in all; "other" hears nothing.
    broker.SetMax(&loader, 22);
    broker.SetPosition(&loader, 3);
    broker.SetText(&loader, "Načítám");
    const std::vector<std::string> expected = {
        "first max 22",       "messages", "second max 22",       "messages",
        "first position 3",   "messages", "second position 3",   "messages",
        "first text Načítám", "messages", "second text Načítám", "messages",
    };
    EXPECT_EQ(log, expected);
}

TEST_F(ProgressBrokerTest, UnregisterRemovesEveryRegistrationOfTheSourceOnly) {
    Listen(&loader, "first");
    Listen(&backup, "other");
    Listen(&loader, "second");
    broker.Unregister(&loader);
    broker.SetPosition(&loader, 1);
    EXPECT_TRUE(log.empty());
    broker.SetPosition(&backup, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"other position 2", "messages"}));
}

TEST_F(ProgressBrokerTest, UnknownSourcesAreLeftAlone) {
    Listen(&loader, "first");
    int stranger = 0;
    broker.Unregister(&stranger);
    broker.SetText(&stranger, "x");
    EXPECT_TRUE(log.empty());
    broker.SetMax(&loader, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"first max 1", "messages"}));
}

TEST_F(ProgressBrokerTest, AListenerMayUnregisterWhileBeingNotified) {
    // The callbacks for text and maximum are null, which is fine here as only positions are sent.
    // The listener removes its whole source, "later" included, in the middle of the walk.
    broker.Register(&loader, nullptr, [this](int) { broker.Unregister(&loader); }, nullptr);
    Listen(&loader, "later");
    broker.SetPosition(&loader, 1);  // the walk finishes over the listeners it started with
    broker.SetPosition(&loader, 2);
    // The first "messages" follows the unregistering listener, which logs nothing itself. "later"
    // is still told of position 1, and position 2 finds no listener.
    EXPECT_EQ(log, (std::vector<std::string>{"messages", "later position 1", "messages"}));
}

}  // namespace
}  // namespace tulma
