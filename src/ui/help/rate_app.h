#pragma once

#include <QObject>
#include <functional>
#include <string>
#include <string_view>

class QWidget;

namespace tintwell::ui {

class UserDefaults;

class HelpLinks;

// What follows a successful export, and the rating question. Until the user has rated the
// running version, exports open the written file, except every third one from the fourth on,
// which asks for a rating instead. Saying yes opens the program's store page; once it has
// opened, the version counts as rated ("appVersion") and exports neither ask nor open the
// file any more for it.
class RateApp : public QObject {
    Q_OBJECT

  public:
    static constexpr const char* kCounterKey = "rateMeCounter";
    static constexpr const char* kRatedVersionKey = "appVersion";
    static constexpr int kExportsBetweenQuestions = 3;
    static constexpr double kQuestionDelaySeconds = 0.2;
    static constexpr double kOpenFileDelaySeconds = 0.5;

    using Answer = std::function<void(bool yes)>;
    struct Hooks {
        // The export's progress timer stopped and its bar hidden.
        std::function<void()> stopProgress;
        // Opens the written file in its default application.
        std::function<void()> openOutputFolder;
        // Asks the question of messageKey with the buttons "YES" and "NO", and answers later.
        std::function<void(std::string_view messageKey, Answer answer)> ask;
        // Runs a block on the main thread after a delay; a timer of this object when unset.
        std::function<void(double seconds, std::function<void()> block)> performAfterDelay;
    };

    RateApp(UserDefaults& defaults, HelpLinks& links, Hooks hooks,
            std::string bundleVersion = TINTWELL_VERSION);

    // A yes/no question as a sheet on window, its texts through localize.
    static std::function<void(std::string_view, Answer)> sheetQuestion(
        QWidget* window, std::function<std::string(std::string_view)> localize);

    // The end of a successful export: the rating question or the written file, as counted.
    void exportDidSucceed();
    void showAlertForRateApp();
    void btnRateMeTapped() { showAlertForRateApp(); }
    // The question's answer: returnCode true for "YES".
    void alertDidEndClose(bool returnCode);

  private:
    void performAfterDelay(double seconds, std::function<void()> block);

    UserDefaults& defaults_;
    HelpLinks& links_;
    Hooks hooks_;
    std::string bundleVersion_;
};

}  // namespace tintwell::ui
