/*
 * Turns a tour-page link into the operation it may call. The link must use the tour scheme and
 * name, as its path, one of the two allowed selectors; any other link gives no operation.
 */
#include "ui/help/tour_links.h"

namespace tintwell::ui {

namespace {
constexpr std::string_view kCloseQuickTour = "closeQuickTourClicked";
constexpr std::string_view kCompanyLink = "companylinkClicked";
}  // namespace

bool isSelectorExcludedFromWebScript(std::string_view selector) {
    return selector != kCloseQuickTour && selector != kCompanyLink;
}

std::optional<TourOperation> tourOperationForLink(const QUrl& link) {
    if (link.scheme() != QLatin1String(kTourLinkScheme)) return std::nullopt;
    const std::string selector = link.path().toStdString();
    if (isSelectorExcludedFromWebScript(selector)) return std::nullopt;
    return selector == kCloseQuickTour ? TourOperation::closeQuickTourClicked
                                       : TourOperation::companylinkClicked;
}

}  // namespace tintwell::ui
