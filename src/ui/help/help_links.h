#pragma once

#include <QUrl>
#include <functional>
#include <optional>
#include <string>

namespace tintwell::ui {

class UserDefaults;

// The addresses the Help menu, the help button, the tour and the rating question open, read
// from the user defaults so a packager or user can point them elsewhere. The defaults are
// pages shipped in the resource folder (help/index.html, help/rate.html), which open on any
// machine with a browser and no network; the recommended-app links have no default, and a
// link without an address does nothing.
class HelpLinks {
  public:
    static constexpr const char* kMakerSiteKey = "makerSiteURL";
    static constexpr const char* kAppStoreKey = "appStoreURL";
    // Followed by the tag, 1 to 9: "recommendedAppURL1" ...
    static constexpr const char* kRecommendedAppKeyPrefix = "recommendedAppURL";
    static constexpr int kMakerSiteTag = 0;
    static constexpr int kLastRecommendedAppTag = 9;

    // Opens a link in the default browser or handler; false when nothing took it.
    using Opener = std::function<bool(const QUrl&)>;

    explicit HelpLinks(UserDefaults& defaults);
    HelpLinks(UserDefaults& defaults, Opener open);

    QUrl makerSiteURL() const;
    QUrl appStoreURL() const;
    // Tag 0 the maker's site, tags 1 to 9 the recommended apps; nothing for other tags and
    // for links without an address.
    std::optional<QUrl> urlForTag(int tag) const;

    // The Help menu item with that tag; false when nothing was opened.
    bool helpMenuItemTapped(int tag);
    // The Help menu's help item and the editing screen's help button.
    bool showNRPHelp();
    bool btnHelpTapped();
    bool openAppStorePage();

  private:
    QUrl urlForKey(const char* key, const std::string& defaultPage) const;
    bool open(const std::optional<QUrl>& url);

    UserDefaults& defaults_;
    Opener open_;
};

}  // namespace tintwell::ui
