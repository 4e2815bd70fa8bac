#pragma once

#include <string_view>

// The notifications between the menu, the main window controller and the editing screen.
namespace tintwell::ui::notifications {

inline constexpr std::string_view OpenPhotoFromMenuTapped = "notificationOpenPhotoFromMenuTapped";
inline constexpr std::string_view ClosePhotoFromMenuTapped = "notificationClosePhotoFromMenuTapped";
inline constexpr std::string_view SavePhotoFromMenuTapped = "notificationSavePhotoFromMenuTapped";
inline constexpr std::string_view ZoomInFromMenuTapped = "notificationZoomInFromMenuTapped";
inline constexpr std::string_view ZoomOutFromMenuTapped = "notificationZoomOutFromMenuTapped";
inline constexpr std::string_view FitScreenFromMenuTapped = "notificationFitScreenFromMenuTapped";
// User info: WindowObjectKey -> the main window as QWidget*.
inline constexpr std::string_view SetupHeader = "notificationSetupHeader";
// Object: the photo's path as std::string. User info: ProbedFileKey -> the file as probed by
// the check that accepted it (platform::imageio::ProbedFile), so it is not read twice.
inline constexpr std::string_view LoadInitialImage = "notificationLoadInitialImage";
inline constexpr std::string_view WindowResized = "notificationWindowResized";
inline constexpr std::string_view WindowEndResizing = "notificationWindowEndResizing";

inline constexpr std::string_view WindowObjectKey = "WINDOW_OBJECT";
inline constexpr std::string_view ProbedFileKey = "PROBED_FILE";

}  // namespace tintwell::ui::notifications
