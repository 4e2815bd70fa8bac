#pragma once

#include <QUrl>
#include <optional>
#include <string_view>

namespace tintwell::ui {

// The tour page reaches the program only through links of a private scheme naming an
// operation ("tintwell-tour:closeQuickTourClicked"); any other link, of this scheme or
// another, does nothing, so the page can neither navigate nor call anything else.
inline constexpr const char* kTourLinkScheme = "tintwell-tour";

enum class TourOperation { closeQuickTourClicked, companylinkClicked };

// False only for the two operations the page may call.
bool isSelectorExcludedFromWebScript(std::string_view selector);

// The operation a link of the tour page names, when it may call one.
std::optional<TourOperation> tourOperationForLink(const QUrl& link);

}  // namespace tintwell::ui
