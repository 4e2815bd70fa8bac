/*
 * Tests RateApp's follow-up to each successful export, with hooks that log events in order.
 * Delayed blocks log their delay and then run at once, and the question hook logs its key and
 * answers with answerYes. The counter under kCounterKey decides whether an export opens the output
 * file or asks for a rating. A yes whose store page opens stores the version under
 * kRatedVersionKey, and exports after that do nothing.
 */
#include "ui/help/rate_app.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "defaults_fixture.h"
#include "ui/help/help_links.h"

namespace tintwell::ui {
namespace {

// Records what the export follow-up does, running delayed blocks at once with their delay.
class RateAppTest : public testing::DefaultsTest {
  protected:
    void SetUp() override {
        DefaultsTest::SetUp();
        // Logs only the URL's file name, so the default store page appears as "store rate.html".
        // storeOpens decides whether opening succeeds.
        links = std::make_unique<HelpLinks>(*defaults, [this](const QUrl& url) {
            events.push_back("store " + url.fileName().toStdString());
            return storeOpens;
        });
        RateApp::Hooks hooks;
        hooks.stopProgress = [this] { events.push_back("stop progress"); };
        hooks.openOutputFolder = [this] { events.push_back("open file"); };
        hooks.ask = [this](std::string_view key, RateApp::Answer answer) {
            events.push_back("ask " + std::string(key));
            answer(answerYes);
        };
        // The delay is logged in whole milliseconds, so 0.5 s becomes "after 500 ms".
        hooks.performAfterDelay = [this](double seconds, std::function<void()> block) {
            events.push_back("after " + std::to_string(int(seconds * 1000)) + " ms");
            block();
        };
        // "2.5.0" is the version that a yes stores and later compares.
        rate = std::make_unique<RateApp>(*defaults, *links, hooks, "2.5.0");
    }

    // The events of one export, cleared for the next.
    std::vector<std::string> exportOnce() {
        // Cleared first, so the result holds only this export's events.
        events.clear();
        rate->exportDidSucceed();
        return events;
    }

    std::unique_ptr<HelpLinks> links;
    std::unique_ptr<RateApp> rate;
    std::vector<std::string> events;
    bool answerYes = false;
    bool storeOpens = true;
};

const std::vector<std::string> kOpensFile{"after 500 ms", "open file"};
// A no answer ends after the question, with the output file left unopened.
const std::vector<std::string> kAsksNo{"after 200 ms", "stop progress", "ask RATE_US_TITLE"};

TEST_F(RateAppTest, OpensTheFileThriceThenAsksAtTheFourthExportAndEveryThirdAfter) {
    const std::vector<std::vector<std::string>> expected{
        kOpensFile, kOpensFile, kOpensFile, kAsksNo, kOpensFile, kOpensFile, kAsksNo};
    // The stored counter after each export: the count runs 1, 2, 3, and the export that finds 3
    // asks and stores 1 again.
    const std::int64_t counters[] = {1, 2, 3, 1, 2, 3, 1};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(exportOnce(), expected[i]) << "export " << i + 1;
        EXPECT_EQ(reread().integerForKey(RateApp::kCounterKey), counters[i]) << "export " << i + 1;
    }
}

TEST_F(RateAppTest, YesOpensTheStorePageAndThenThisVersionIsLeftAlone) {
    // Starting at 3 makes the first export the one that asks.
    defaults->setInteger(RateApp::kCounterKey, 3);
    answerYes = true;
    EXPECT_EQ(exportOnce(), (std::vector<std::string>{"after 200 ms", "stop progress",
                                                      "ask RATE_US_TITLE", "store rate.html"}));
    EXPECT_EQ(reread().stringForKey(RateApp::kRatedVersionKey), "2.5.0");
    // Once this version is rated, an export logs nothing at all and leaves the counter at 1.
    EXPECT_TRUE(exportOnce().empty());
    EXPECT_EQ(reread().integerForKey(RateApp::kCounterKey), 1);
}

TEST_F(RateAppTest, YesWithoutAStorePageOpeningAsksAgainLater) {
    defaults->setInteger(RateApp::kCounterKey, 3);
    answerYes = true;
    storeOpens = false;
    exportOnce();
    // The store page failed to open, so no version is stored.
    EXPECT_FALSE(reread().hasKey(RateApp::kRatedVersionKey));
    // The counter goes from 1 to 2, so this export only opens the file.
    EXPECT_EQ(exportOnce(), kOpensFile);
}

TEST_F(RateAppTest, NoOpensNothing) {
    defaults->setInteger(RateApp::kCounterKey, 3);
    EXPECT_EQ(exportOnce(), kAsksNo);
    EXPECT_FALSE(reread().hasKey(RateApp::kRatedVersionKey));
}

TEST_F(RateAppTest, AnOlderRatedVersionDoesNotStopTheQuestion) {
    // A stored version other than the current one does not count as rated.
    defaults->setString(RateApp::kRatedVersionKey, "2.4.0");
    defaults->setInteger(RateApp::kCounterKey, 3);
    EXPECT_EQ(exportOnce(), kAsksNo);
}

TEST_F(RateAppTest, RateMeButtonAsksAtOnce) {
    rate->btnRateMeTapped();
    // Asked without any delay entry and without opening a file.
    EXPECT_EQ(events, (std::vector<std::string>{"stop progress", "ask RATE_US_TITLE"}));
}

}  // namespace
}  // namespace tintwell::ui
