#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace tintwell::ui {

// An application the desktop lists in its menus, from its desktop entry file.
struct DesktopApplication {
    QString id;  // the desktop file ID, e.g. "org.gnome.eog.desktop"
    QString name;
    QString icon;
    QString exec;  // the Exec value, escapes of the file format already resolved
};

// The folders holding desktop entries, most important first: $XDG_DATA_HOME/applications
// (default ~/.local/share/applications), then each $XDG_DATA_DIRS entry's applications
// (default /usr/local/share and /usr/share).
QStringList applicationFolders();

// The applications that say they open files of mimeType (or of a type it inherits from, or
// of its whole family, "image/*"), sorted by name, each ID once (the first folder holding it
// wins), excluding excludedId. Entries that are hidden, not shown in menus, not applications,
// whose TryExec program is missing or whose Exec line takes no file are left out. Names are
// taken in the language of locale where the entry has one.
std::vector<DesktopApplication> applicationsForMimeType(const QString& mimeType,
                                                        const QStringList& folders,
                                                        const QString& excludedId,
                                                        const QString& locale);

// The program and its arguments for an Exec line opening file: the line is split as the
// desktop entry format quotes it, %f and %F become the path, %u and %U its file URL, %%
// a percent sign, and the other field codes go. Nothing when the line is malformed or empty.
std::optional<QStringList> commandForExec(const QString& exec, const QString& file);

}  // namespace tintwell::ui
