/*
 * Keeps one registry of observer entries (owner token, name, handler) per centre, shared with the
 * weak pointers each token keeps to the registries it joined, so a destroyed token drops its
 * entries from every live centre and a destroyed centre is simply skipped. Posting first copies
 * the matching entries in insertion order, then calls each one not yet marked removed.
 */
#include "platform/notification_center.h"

#include <algorithm>

namespace tintwell::platform {

struct ObserverToken::Registry {
    struct Entry {
        const ObserverToken* owner;
        std::string name;
        NotificationCenter::Handler handler;
        bool removed = false;
    };

    // Entries are shared so that a post can keep its snapshot while a handler removes
    // observers; a removed entry is skipped even if it is still in that snapshot.
    std::vector<std::shared_ptr<Entry>> entries;

    // With anyName the name is ignored; entries are flagged removed before erasing, so a post
    // already holding them skips them.
    void remove(const ObserverToken* owner, std::string_view name, bool anyName) {
        std::erase_if(entries, [&](const std::shared_ptr<Entry>& entry) {
            if (entry->owner != owner || (!anyName && entry->name != name)) return false;
            entry->removed = true;
            return true;
        });
    }
};

ObserverToken::ObserverToken() = default;

// Centres already destroyed fail to lock and are skipped.
ObserverToken::~ObserverToken() {
    for (const auto& centre : centres_) {
        if (auto registry = centre.lock()) registry->remove(this, {}, true);
    }
}

NotificationCenter::NotificationCenter() : registry_(std::make_shared<ObserverToken::Registry>()) {}

NotificationCenter::~NotificationCenter() = default;

void NotificationCenter::addObserver(ObserverToken& owner, std::string_view name, Handler handler) {
    // A registry is recorded once per token; expired pointers lock to null and never match.
    const bool known = std::any_of(owner.centres_.begin(), owner.centres_.end(),
                                   [&](const auto& centre) { return centre.lock() == registry_; });
    if (!known) owner.centres_.push_back(registry_);
    // No duplicate check: adding the same owner and name twice gives two entries, and both are
    // called on each post.
    registry_->entries.push_back(std::make_shared<ObserverToken::Registry::Entry>(
        ObserverToken::Registry::Entry{&owner, std::string(name), std::move(handler)}));
}

void NotificationCenter::removeObserver(ObserverToken& owner) {
    registry_->remove(&owner, {}, true);
}

void NotificationCenter::removeObserver(ObserverToken& owner, std::string_view name) {
    registry_->remove(&owner, name, false);
}

void NotificationCenter::postNotificationName(std::string_view name, std::any object,
                                              Notification::UserInfo userInfo) {
    const Notification notification{std::string(name), std::move(object), std::move(userInfo)};
    // Snapshot first, so observers added by a handler during this post are not called until the
    // next one.
    std::vector<std::shared_ptr<ObserverToken::Registry::Entry>> matching;
    for (const auto& entry : registry_->entries) {
        if (entry->name == name) matching.push_back(entry);
    }
    // Keep the registry alive in case a handler destroys this centre.
    const auto keepAlive = registry_;
    for (const auto& entry : matching) {
        if (!entry->removed) entry->handler(notification);
    }
}

// Counts every owner's entries for the name, duplicates included.
std::size_t NotificationCenter::observerCount(std::string_view name) const {
    return std::count_if(registry_->entries.begin(), registry_->entries.end(),
                         [&](const auto& entry) { return entry->name == name; });
}

}  // namespace tintwell::platform
