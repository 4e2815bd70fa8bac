/*
 * Tests QuickTour shown over a 1250×830 host, with hooks counting how often the load window is
 * shown and the maker site opened. The tour's page sits in a QTextBrowser. anchorsOf walks its
 * blocks and fragments to find links, and click sends a real press and release on a link so
 * handling passes through the browser. Tests cover the first-start rule stored under
 * kFirstTimeKey, the loaded page and its centring, and that only two "tintwell-tour:" operations
 * are linked and acted upon. Every other link must do nothing.
 */
#include "ui/help/quick_tour.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <optional>
#include <string>

#include "defaults_fixture.h"
#include "ui/help/tour_links.h"
#include "ui/widget_pixels.h"

namespace tintwell::ui {
namespace {

// The anchors of a document: target and the position of their first character.
struct Anchor {
    QString href;
    int position;
};
// Each fragment with a non-empty anchorHref becomes one entry. Link text that changes format
// midway is split by Qt into several fragments, so it yields several entries.
std::vector<Anchor> anchorsOf(const QTextDocument& document) {
    std::vector<Anchor> anchors;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString href = fragment.charFormat().anchorHref();
            if (!href.isEmpty()) anchors.push_back({href, fragment.position()});
        }
    }
    return anchors;
}

class QuickTourTest : public testing::DefaultsTest {
  protected:
    void SetUp() override {
        DefaultsTest::SetUp();
        // The host is placed away from the screen origin, so the centring check also tests the
        // offset.
        host.setGeometry(100, 50, 1250, 830);
        // The host must be on screen before the tour centres itself over it.
        ASSERT_TRUE(testing::showAndWait(host));
        tour = std::make_unique<QuickTour>(
            &host, QuickTour::Hooks{[this] { ++loadWindowShown; }, [this] { ++makerSiteOpened; }});
    }

    bool waitForTour() {
        // The window appears later rather than at once, so visibility is polled for up to 3000 ms.
        return QTest::qWaitFor([this] { return tour->winTips()->isVisible(); }, 3000);
    }

    // A real click on the first character of the anchor, as the user would.
    void click(const Anchor& anchor) {
        QTextBrowser* browser = tour->webViewTips();
        QTextCursor cursor(browser->document());
        // Position + 1 lies just after the first character. Its cursor rectangle marks the
        // boundary between the first and second characters, so 2 pixels to the left lands on the
        // first character.
        cursor.setPosition(anchor.position + 1);
        // Scrolled into view first, as the user would scroll to it.
        browser->setTextCursor(cursor);
        browser->ensureCursorVisible();
        const QPoint at = browser->cursorRect(cursor).center() - QPoint(2, 0);
        testing::sendPointer(browser->viewport(), QEvent::MouseButtonPress, at);
        testing::sendPointer(browser->viewport(), QEvent::MouseButtonRelease, at);
    }

    // Returns the first anchor whose href matches exactly, or nothing.
    std::optional<Anchor> anchorTo(const QString& href) {
        for (const Anchor& anchor : anchorsOf(*tour->webViewTips()->document())) {
            if (anchor.href == href) return anchor;
        }
        return std::nullopt;
    }

    QWidget host;
    std::unique_ptr<QuickTour> tour;
    int loadWindowShown = 0;
    int makerSiteOpened = 0;
};

// A stored value of nullopt means the key is never written, and storedAfter is what a fresh read
// of the file must find.
struct FirstTimeCase {
    const char* name;
    std::optional<std::string> stored;
    bool shows;
    std::optional<std::string> storedAfter;
};
void PrintTo(const FirstTimeCase& c, std::ostream* os) { *os << c.name; }

// Combines the fixture with a parameter, which TestWithParam cannot do for an existing fixture.
class FirstStartTest : public QuickTourTest, public ::testing::WithParamInterface<FirstTimeCase> {};

TEST_P(FirstStartTest, ShowsOnlyWhenIsFirstTimeIsYesAndThenStoresNo) {
    const FirstTimeCase& c = GetParam();
    // The key is written only when the case has a value, so NotStoredYet leaves it absent.
    if (c.stored) defaults->setString(QuickTour::kFirstTimeKey, *c.stored);
    EXPECT_EQ(tour->showOnFirstStart(*defaults), c.shows);
    // reread loads the file again, so this checks what was written, not only what the object holds
    // in memory.
    EXPECT_EQ(reread().stringForKey(QuickTour::kFirstTimeKey), c.storedAfter);
    if (c.shows) {
        EXPECT_TRUE(waitForTour());
    } else {
        // Waits the full start and show delays plus a 200 ms margin, so a tour that was going to
        // appear would be visible by now.
        QTest::qWait(int((QuickTour::kStartDelaySeconds + QuickTour::kShowDelaySeconds) * 1000) +
                     200);
        EXPECT_FALSE(tour->winTips()->isVisible());
    }
}

// Not stored yet counts as "yes": nothing else ever stores it, so the first start of a new
// installation shows the tour.
INSTANTIATE_TEST_SUITE_P(Values, FirstStartTest,
                         ::testing::Values(FirstTimeCase{"Yes", "yes", true, "no"},
                                           FirstTimeCase{"NotStoredYet", std::nullopt, true, "no"},
                                           FirstTimeCase{"No", "no", false, "no"},
                                           FirstTimeCase{"OtherSpelling", "YES", false, "YES"},
                                           FirstTimeCase{"Empty", "", false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first call already stored "no", so taking the first start again reports false.
TEST_F(QuickTourTest, SecondStartAfterTheFirstShowsNoTour) {
    EXPECT_TRUE(tour->showOnFirstStart(*defaults));
    EXPECT_FALSE(QuickTour::takeFirstStart(*defaults));
}

TEST_F(QuickTourTest, LoadsTheLocalPageCentredOverTheHostWindow) {
    tour->showTipsScreen();
    EXPECT_TRUE(tour->isTipsDisplayed());
    EXPECT_TRUE(tour->webViewTips()->source().path().endsWith("/tour/indexTips.html"));
    EXPECT_TRUE(tour->webViewTips()->document()->toPlainText().contains("Welcome to Tintwell"));
    ASSERT_TRUE(waitForTour());
    const QRect frame = host.frameGeometry();
    const QSize size = tour->winTips()->size();
    // Centred over the frame geometry, which includes the window border, with integer division
    // rounding each offset down.
    EXPECT_EQ(tour->winTips()->pos(),
              frame.topLeft() +
                  QPoint((frame.width() - size.width()) / 2, (frame.height() - size.height()) / 2));
}

// Every anchor on the page must name an operation, and in this order: closing comes first, then
// the company link.
TEST_F(QuickTourTest, ThePageLinksOnlyToTheTwoOperations) {
    tour->showTipsScreen();
    std::vector<TourOperation> named;
    for (const Anchor& anchor : anchorsOf(*tour->webViewTips()->document())) {
        const auto operation = tourOperationForLink(QUrl(anchor.href));
        ASSERT_TRUE(operation) << anchor.href.toStdString();
        named.push_back(*operation);
    }
    EXPECT_EQ(named, (std::vector<TourOperation>{TourOperation::closeQuickTourClicked,
                                                 TourOperation::companylinkClicked}));
}

TEST_F(QuickTourTest, StartEditingClosesTheTourAndShowsTheLoadWindow) {
    tour->showTipsScreen();
    ASSERT_TRUE(waitForTour());
    // Links take the form "tintwell-tour:<operation>".
    const auto start = anchorTo("tintwell-tour:closeQuickTourClicked");
    ASSERT_TRUE(start);
    click(*start);
    // Closing hides the tour and calls only the load-window hook, once.
    EXPECT_FALSE(tour->winTips()->isVisible());
    EXPECT_EQ(loadWindowShown, 1);
    EXPECT_EQ(makerSiteOpened, 0);
}

TEST_F(QuickTourTest, CompanyLinkOpensTheMakersSiteAndKeepsTheTour) {
    tour->showTipsScreen();
    ASSERT_TRUE(waitForTour());
    const auto more = anchorTo("tintwell-tour:companylinkClicked");
    ASSERT_TRUE(more);
    click(*more);
    EXPECT_EQ(makerSiteOpened, 1);
    // The company link calls its hook and leaves the tour open.
    EXPECT_TRUE(tour->winTips()->isVisible());
    EXPECT_EQ(loadWindowShown, 0);
}

// A page offering other links: clicking them calls nothing and goes nowhere.
TEST_F(QuickTourTest, LinksNamingAnyOtherOperationOrPlaceDoNothing) {
    tour->showTipsScreen();
    ASSERT_TRUE(waitForTour());
    // Each variant must be rejected: an unknown operation, an extra part, a different case, a web
    // address, a script, a relative page and a different scheme.
    const QStringList others{
        "tintwell-tour:showNRPHelp",           "tintwell-tour:closeQuickTourClicked:x",
        "tintwell-tour:CloseQuickTourClicked", "https://tintwell.invalid/",
        "javascript:closeQuickTourClicked()",  "indexTips.html",
        "other:closeQuickTourClicked"};
    QString html;
    for (const QString& href : others) html += QString("<p><a href=\"%1\">link</a></p>").arg(href);
    QTextBrowser* browser = tour->webViewTips();
    browser->setHtml(html);
    // Captured so the test can show that no click changed what the browser displays.
    const QString before = browser->toHtml();
    const std::vector<Anchor> anchors = anchorsOf(*browser->document());
    // Checks that every link was found, so that every one of them gets clicked.
    ASSERT_EQ(anchors.size(), std::size_t(others.size()));
    for (const Anchor& anchor : anchors) click(anchor);
    EXPECT_EQ(browser->toHtml(), before);
    EXPECT_TRUE(tour->winTips()->isVisible());
    EXPECT_EQ(loadWindowShown, 0);
    EXPECT_EQ(makerSiteOpened, 0);
}

TEST(TourLinks, OnlyTheTwoOperationsAreOpenToThePage) {
    // False means the selector is open to the page; only these two are not excluded, and an empty
    // name is excluded.
    EXPECT_FALSE(isSelectorExcludedFromWebScript("closeQuickTourClicked"));
    EXPECT_FALSE(isSelectorExcludedFromWebScript("companylinkClicked"));
    EXPECT_TRUE(isSelectorExcludedFromWebScript("showNRPHelp"));
    EXPECT_TRUE(isSelectorExcludedFromWebScript(""));
}

}  // namespace
}  // namespace tintwell::ui
