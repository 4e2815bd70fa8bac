/*
 * Exercises NotificationCenter's delivery rules. Observers are registered under an ObserverToken
 * and a name, and posting a name calls that name's observers at once, in the order they were
 * added. A token's destruction takes its registrations out of every centre that holds them, while
 * a token may also outlive a centre. Observers removed or added during a post change what that
 * post reaches.
 */
#include "platform/notification_center.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tintwell::platform {
namespace {

TEST(NotificationCenter, DeliversToObserversOfThatNameInOrderBeforeReturning) {
    NotificationCenter centre;
    ObserverToken first, second;
    std::vector<std::string> calls;
    centre.addObserver(first, "a", [&](const Notification&) { calls.push_back("first a"); });
    centre.addObserver(second, "a", [&](const Notification&) { calls.push_back("second a"); });
    // One token may watch several names; posting "a" must not reach its "b" observer.
    centre.addObserver(first, "b", [&](const Notification&) { calls.push_back("first b"); });

    centre.postNotificationName("a");
    EXPECT_EQ(calls, (std::vector<std::string>{"first a", "second a"}));
    centre.postNotificationName("nobody listens");
    EXPECT_EQ(calls.size(), 2u);
}

TEST(NotificationCenter, CarriesObjectAndUserInfo) {
    NotificationCenter centre;
    ObserverToken owner;
    std::string path;
    int window = 0;
    centre.addObserver(owner, "load", [&](const Notification& notification) {
        EXPECT_EQ(notification.name, "load");
        // object and userInfo hold std::any values, so the casts must name exactly the types
        // posted: std::string and int.
        path = std::any_cast<std::string>(notification.object);
        window = std::any_cast<int>(notification.userInfo.at("WINDOW_OBJECT"));
    });
    centre.postNotificationName("load", std::string("/photos/a.jpg"), {{"WINDOW_OBJECT", 7}});
    EXPECT_EQ(path, "/photos/a.jpg");
    EXPECT_EQ(window, 7);
}

TEST(NotificationCenter, ObserversGoWithTheirOwner) {
    NotificationCenter centre;
    int calls = 0;
    {
        ObserverToken owner;
        centre.addObserver(owner, "a", [&](const Notification&) { ++calls; });
        centre.addObserver(owner, "b", [&](const Notification&) { ++calls; });
        // This post counts the only call; once the token is gone, neither name has observers left.
        centre.postNotificationName("a");
    }
    EXPECT_EQ(centre.observerCount("a"), 0u);
    EXPECT_EQ(centre.observerCount("b"), 0u);
    centre.postNotificationName("a");
    EXPECT_EQ(calls, 1);
}

TEST(NotificationCenter, RemovesOneNameOrAllOfAnOwner) {
    NotificationCenter centre;
    ObserverToken owner, other;
    int calls = 0;
    centre.addObserver(owner, "a", [&](const Notification&) { ++calls; });
    centre.addObserver(owner, "b", [&](const Notification&) { ++calls; });
    centre.addObserver(other, "a", [&](const Notification&) { calls += 10; });

    centre.removeObserver(owner, "a");
    centre.postNotificationName("a");
    centre.postNotificationName("b");
    EXPECT_EQ(calls, 11);

    // Without a name, removeObserver drops every remaining registration of the owner; other's "a"
    // observer stays, hence the count of 1.
    centre.removeObserver(owner);
    centre.postNotificationName("b");
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(centre.observerCount("a"), 1u);
}

TEST(NotificationCenter, AnObserverRemovedDuringDeliveryIsNotCalled) {
    NotificationCenter centre;
    ObserverToken remover;
    auto victim = std::make_unique<ObserverToken>();
    bool victimCalled = false;
    // The first observer destroys the second's token mid-post; delivery must skip it, although it
    // was registered when the post began.
    centre.addObserver(remover, "a", [&](const Notification&) { victim.reset(); });
    centre.addObserver(*victim, "a", [&](const Notification&) { victimCalled = true; });
    centre.postNotificationName("a");
    EXPECT_FALSE(victimCalled);
}

TEST(NotificationCenter, AnObserverAddedDuringDeliveryWaitsForTheNextPost) {
    NotificationCenter centre;
    ObserverToken owner;
    int lateCalls = 0;
    centre.addObserver(owner, "a", [&](const Notification&) {
        // Adds to the same name while "a" is being delivered; the new observer must not run in
        // this post. The removeObserver below drops both registrations.
        centre.addObserver(owner, "a", [&](const Notification&) { ++lateCalls; });
    });
    centre.postNotificationName("a");
    EXPECT_EQ(lateCalls, 0);
    centre.removeObserver(owner);
}

TEST(NotificationCenter, ATokenMayOutliveItsCentre) {
    ObserverToken owner;
    {
        NotificationCenter centre;
        centre.addObserver(owner, "a", [](const Notification&) {});
    }
    SUCCEED();  // the token's destructor must not touch the destroyed centre
}

TEST(NotificationCenter, OneTokenServesSeveralCentres) {
    NotificationCenter first, second;
    int calls = 0;
    {
        ObserverToken owner;
        first.addObserver(owner, "a", [&](const Notification&) { ++calls; });
        second.addObserver(owner, "a", [&](const Notification&) { ++calls; });
        first.postNotificationName("a");
        second.postNotificationName("a");
    }
    first.postNotificationName("a");
    second.postNotificationName("a");
    // Each centre called the observer once inside the scope; after the token is destroyed neither
    // post reaches it.
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace tintwell::platform
