#pragma once

#include <string>
#include <string_view>

namespace tintwell::ui {

// File types, opening files and links, and the user's Trash, on the freedesktop desktop.

// MIME type name of the file, judged by its content first and by its name when the content
// says nothing ("application/octet-stream" when neither does, "inode/directory" for folders).
std::string typeOfFile(const std::string& path);

// Image types are the "image/*" MIME types.
bool typeConformsToImage(std::string_view type);
bool isImageFile(const std::string& path);

// Open a file with its default application, or a link in the default browser; false when
// no application took it.
bool openFile(const std::string& path);
bool openURL(const std::string& url);

// True when the path lies in a freedesktop Trash: the home trash
// ($XDG_DATA_HOME/Trash/, default ~/.local/share/Trash/) or a volume's .Trash-<uid>/ or
// .Trash/<uid>/ folder. Compared case-insensitively, as file managers let users type either.
bool isInTrash(const std::string& path);
bool isInTrash(const std::string& path, const std::string& dataHome, unsigned uid);

}  // namespace tintwell::ui
