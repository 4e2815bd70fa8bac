/*
 * Resolves the help addresses from the user defaults and opens them through an opener function,
 * which by default is the platform's URL opener. A stored non-empty string wins; otherwise the
 * address is a shipped page in the resource folder's help directory, or an empty URL when no page
 * is named. Each action resolves an address and reports whether the opener took it.
 */
#include "ui/help/help_links.h"

#include "platform/resources.h"
#include "ui/platform/user_defaults.h"
#include "ui/platform/workspace.h"

namespace tintwell::ui {

namespace {

QUrl shippedPage(const std::string& name) {
    const auto path = platform::resourceDir() / "help" / name;
    return QUrl::fromLocalFile(QString::fromStdString(path.string()));
}

}  // namespace

HelpLinks::HelpLinks(UserDefaults& defaults)
    : HelpLinks(defaults, [](const QUrl& url) {
          // The address is handed over in fully percent-encoded form.
          return openURL(url.toString(QUrl::FullyEncoded).toStdString());
      }) {}

HelpLinks::HelpLinks(UserDefaults& defaults, Opener open)
    : defaults_(defaults), open_(std::move(open)) {}

QUrl HelpLinks::urlForKey(const char* key, const std::string& defaultPage) const {
    const auto stored = defaults_.stringForKey(key);
    // An empty stored value counts as absent, so clearing a key brings back the shipped page.
    if (stored && !stored->empty()) return QUrl(QString::fromStdString(*stored));
    return defaultPage.empty() ? QUrl() : shippedPage(defaultPage);
}

QUrl HelpLinks::makerSiteURL() const { return urlForKey(kMakerSiteKey, "index.html"); }

QUrl HelpLinks::appStoreURL() const { return urlForKey(kAppStoreKey, "rate.html"); }

std::optional<QUrl> HelpLinks::urlForTag(int tag) const {
    QUrl url;
    if (tag == kMakerSiteTag) {
        url = makerSiteURL();
    } else if (tag > kMakerSiteTag && tag <= kLastRecommendedAppTag) {
        // Example: tag 3 reads the key "recommendedAppURL3"; it has no default page, so an unset
        // key gives an empty URL.
        url = urlForKey((kRecommendedAppKeyPrefix + std::to_string(tag)).c_str(), "");
    }
    // Invalid or empty addresses end here as nothing, and so do tags outside 0 to 9.
    if (!url.isValid() || url.isEmpty()) return std::nullopt;
    return url;
}

// The opener is not called when there is no address.
bool HelpLinks::open(const std::optional<QUrl>& url) { return url && open_(*url); }

bool HelpLinks::helpMenuItemTapped(int tag) { return open(urlForTag(tag)); }

bool HelpLinks::showNRPHelp() { return open(makerSiteURL()); }

bool HelpLinks::btnHelpTapped() { return open(makerSiteURL()); }

bool HelpLinks::openAppStorePage() { return open(appStoreURL()); }

}  // namespace tintwell::ui
