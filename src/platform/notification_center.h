#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tintwell::platform {

// One posted notification: its name, an optional object (a path as std::string, a window
// pointer, ...) and a user-info map.
struct Notification {
    using UserInfo = std::map<std::string, std::any>;

    std::string name;
    std::any object;
    UserInfo userInfo;
};

class NotificationCenter;

// Identifies the observers of one owner. Every observer registered with a token is removed
// when the token is destroyed, so an owner holding one as a member can never be called after
// it is gone. The token may outlive the centres it was used with.
class ObserverToken {
  public:
    ObserverToken();
    ~ObserverToken();
    ObserverToken(const ObserverToken&) = delete;
    ObserverToken& operator=(const ObserverToken&) = delete;

  private:
    friend class NotificationCenter;
    struct Registry;

    std::vector<std::weak_ptr<Registry>> centres_;
};

// A synchronous notification centre: postNotificationName calls every observer of that name,
// in the order they were added, on the posting thread before it returns. It is meant for the
// main thread only and has no locks.
class NotificationCenter {
  public:
    using Handler = std::function<void(const Notification&)>;

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    void addObserver(ObserverToken& owner, std::string_view name, Handler handler);
    // Removes every observer of the owner, or only those for one name.
    void removeObserver(ObserverToken& owner);
    void removeObserver(ObserverToken& owner, std::string_view name);

    void postNotificationName(std::string_view name, std::any object = {},
                              Notification::UserInfo userInfo = {});

    std::size_t observerCount(std::string_view name) const;

  private:
    std::shared_ptr<ObserverToken::Registry> registry_;
};

}  // namespace tintwell::platform
