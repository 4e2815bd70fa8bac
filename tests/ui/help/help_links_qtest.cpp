/*
 * Tests HelpLinks against the per-test defaults, with the opener replaced by a lambda that records
 * each URL and reports success. With nothing stored, both addresses must be local help files.
 * Strings stored under kMakerSiteKey and kAppStoreKey must replace them. Menu tags choose the
 * maker site or a "recommendedAppURL<n>" entry, and the opener's failure must be passed back to
 * the caller.
 */
#include "ui/help/help_links.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <vector>

#include "defaults_fixture.h"

namespace tintwell::ui {
namespace {

class HelpLinksTest : public testing::DefaultsTest {
  protected:
    void SetUp() override {
        DefaultsTest::SetUp();
        // The opener returns true, so the tests follow the success path unless they build their
        // own HelpLinks.
        links = std::make_unique<HelpLinks>(*defaults, [this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
    }

    std::unique_ptr<HelpLinks> links;
    std::vector<QUrl> opened;
};

TEST_F(HelpLinksTest, DefaultAddressesArePagesShippedWithTheEditor) {
    for (const QUrl& url : {links->makerSiteURL(), links->appStoreURL()}) {
        ASSERT_TRUE(url.isLocalFile()) << url.toString().toStdString();
        EXPECT_TRUE(QFileInfo(url.toLocalFile()).isFile()) << url.toString().toStdString();
    }
    EXPECT_TRUE(links->makerSiteURL().path().endsWith("/help/index.html"));
    EXPECT_TRUE(links->appStoreURL().path().endsWith("/help/rate.html"));
}

TEST_F(HelpLinksTest, StoredAddressesWin) {
    // The strings are stored after links exists, so the expectations hold only if HelpLinks reads
    // the defaults each time it is asked.
    defaults->setString(HelpLinks::kMakerSiteKey, "https://tintwell.invalid/help");
    defaults->setString(HelpLinks::kAppStoreKey, "appstream://tintwell.desktop");
    EXPECT_EQ(links->makerSiteURL(), QUrl("https://tintwell.invalid/help"));
    EXPECT_EQ(links->appStoreURL(), QUrl("appstream://tintwell.desktop"));
}

TEST_F(HelpLinksTest, MenuTagsPickTheLink) {
    defaults->setString("recommendedAppURL3", "appstream://other.desktop");
    struct Case {
        int tag;
        std::optional<QUrl> url;
    };
    // Built after storing recommendedAppURL3, and tag 0 gives the maker site address itself.
    const Case cases[] = {
        {0, links->makerSiteURL()},
        {3, QUrl("appstream://other.desktop")},
        // Recommended apps without an address, and tags outside 0..9, lead nowhere.
        {1, std::nullopt},
        {9, std::nullopt},
        {10, std::nullopt},
        {-1, std::nullopt},
    };
    for (const Case& c : cases) {
        // Cleared on every pass, so each case sees only its own opening.
        opened.clear();
        // The return value is true exactly when a URL was handed to the opener.
        EXPECT_EQ(links->helpMenuItemTapped(c.tag), c.url.has_value()) << c.tag;
        EXPECT_EQ(opened, c.url ? std::vector<QUrl>{*c.url} : std::vector<QUrl>{}) << c.tag;
    }
}

TEST_F(HelpLinksTest, HelpButtonAndHelpItemOpenTheMakersSite) {
    links->btnHelpTapped();
    links->showNRPHelp();
    EXPECT_EQ(opened, (std::vector<QUrl>{links->makerSiteURL(), links->makerSiteURL()}));
}

TEST_F(HelpLinksTest, FailedOpeningIsReported) {
    // An opener that always fails, so the result reports failure.
    HelpLinks failing(*defaults, [](const QUrl&) { return false; });
    EXPECT_FALSE(failing.openAppStorePage());
}

}  // namespace
}  // namespace tintwell::ui
