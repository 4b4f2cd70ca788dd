/*
 * Registers callbacks with the shared notification centre, posts names to it and compares the
 * calls that arrive with an expected list. An observer is known by its address alone, here that of
 * an element of observers, and listen() gives it a callback that adds a line to trace. The centre
 * outlives each test, so TearDown must take the observers out again.
 */
#include "engine/io/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace ink {
namespace {

struct Payload : Ref {
    explicit Payload(bool* destroyed) : destroyed_(destroyed) {}
    ~Payload() override { *destroyed_ = true; }
    bool* destroyed_;
};

// Uses the shared centre, emptied of this test's observers afterwards.
class NotificationCenterTest : public ::testing::Test {
protected:
    // The callbacks hold pointers or references into this test, so one left behind would later use
    // destroyed objects. The loop takes references so that &o is the address that was registered.
    void TearDown() override {
        for (const int& o : observers) centre.removeAllObservers(&o);
    }
    // Registers observer `o` for `name`, writing "<o>:<name>" to the trace when called.
    void listen(int o, const std::string& name) {
        centre.addObserver(&observers[o], name, [this, o, name](Ref*) { trace.push_back(std::to_string(o) + ":" + name); });
    }

    NotificationCenter& centre = NotificationCenter::shared();
    int observers[4] = {};
    std::vector<std::string> trace;
};

TEST_F(NotificationCenterTest, DeliversByNameInRegistrationOrderOnce) {
    listen(1, "event_come_to_foreground");
    listen(0, "event_come_to_foreground");
    listen(2, "other");
    listen(1, "event_come_to_foreground");  // a repeat registration changes nothing
    centre.postNotification("event_come_to_foreground");
    centre.postNotification("unheard");
    EXPECT_EQ(trace, (std::vector<std::string>{"1:event_come_to_foreground", "0:event_come_to_foreground"}));
}

// The payload starts with one reference, and the first callback gives it up. The second still sees
// a live object only if the centre holds a reference of its own until the delivery ends, after
// which destroyed turns true.
TEST_F(NotificationCenterTest, PassesTheObjectAndKeepsItAliveThroughTheDelivery) {
    bool destroyed = false;
    auto* payload = new Payload(&destroyed);
    std::vector<Ref*> seen;
    centre.addObserver(&observers[0], "n", [&](Ref* object) {
        seen.push_back(object);
        payload->release();  // the sender's last reference goes away mid-delivery
    });
    centre.addObserver(&observers[1], "n", [&](Ref* object) {
        EXPECT_FALSE(destroyed);
        seen.push_back(object);
    });
    centre.postNotification("n", payload);
    EXPECT_EQ(seen, (std::vector<Ref*>{payload, payload}));
    EXPECT_TRUE(destroyed);
}

TEST_F(NotificationCenterTest, ObserversMayChangeTheListDuringADelivery) {
    // Observer 0 drops itself and 1, its inner post reaches 2 at once, and then the outer post
    // goes on to 2. Observer 3 is first heard in the second post, after 2.
    centre.addObserver(&observers[0], "n", [&](Ref*) {
        trace.push_back("0");
        centre.removeObserver(&observers[0], "n");  // itself, while its callback runs
        centre.removeAllObservers(&observers[1]);   // one not yet called
        listen(3, "n");                             // hears the next post only
        centre.postNotification("inner");
    });
    listen(1, "n");
    listen(2, "n");
    listen(2, "inner");
    centre.postNotification("n");
    EXPECT_EQ(trace, (std::vector<std::string>{"0", "2:inner", "2:n"}));

    trace.clear();
    centre.postNotification("n");
    EXPECT_EQ(trace, (std::vector<std::string>{"2:n", "3:n"}));
}

TEST_F(NotificationCenterTest, RemovalIsByObserverAndName) {
    // The shared centre may already hold others, so the count is compared with this: three added,
    // then two removed, leaves one more.
    const std::size_t before = centre.observerCount();
    listen(0, "a");
    listen(0, "b");
    listen(1, "a");
    centre.removeObserver(&observers[0], "a");
    centre.postNotification("a");
    centre.postNotification("b");
    EXPECT_EQ(trace, (std::vector<std::string>{"1:a", "0:b"}));
    centre.removeAllObservers(&observers[0]);
    EXPECT_EQ(centre.observerCount(), before + 1);
}

}  // namespace
}  // namespace ink
