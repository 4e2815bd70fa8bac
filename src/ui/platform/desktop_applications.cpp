/*
 * Finds the desktop-entry applications that can open a file type and builds their command lines.
 * applicationsForMimeType walks each folder's .desktop files recursively and derives each ID from
 * the file's relative path. It reads the [Desktop Entry] group through readDesktopEntry and
 * unescaped, filters on type, visibility, MIME types, TryExec and Exec, then sorts by name.
 * expandExec does the quoting and field codes for both the filter and commandForExec, so an entry
 * is listed only if its Exec line would also yield a command that takes the file.
 */
#include "ui/platform/desktop_applications.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSet>
#include <QStandardPaths>
#include <QTextStream>
#include <QUrl>
#include <algorithm>
#include <map>

namespace tintwell::ui {

namespace {

// The keys of a file's [Desktop Entry] group, values with the string escapes resolved.
using Entry = std::map<QString, QString>;

// Resolves \s, \n, \t, \r and \\, e.g. "a\sb" becomes "a b"; a backslash before any other
// character is kept together with that character, and a lone trailing backslash is copied as it
// is.
QString unescaped(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != u'\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
            case 's':
                out += u' ';
                break;
            case 'n':
                out += u'\n';
                break;
            case 't':
                out += u'\t';
                break;
            case 'r':
                out += u'\r';
                break;
            case '\\':
                out += u'\\';
                break;
            // Other escapes (\; in lists) are kept for the list split.
            default:
                out += c;
                out += next;
                break;
        }
    }
    return out;
}

Entry readDesktopEntry(const QString& path) {
    Entry entry;
    QFile file(path);
    // An unopenable file gives an empty entry, whose missing Type makes the caller drop it.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return entry;
    QTextStream in(&file);
    bool inGroup = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[')) {
            // Only the first group describes the application; actions follow it.
            if (inGroup) break;
            inGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // equals <= 0 skips lines with no '=' and lines whose key would be empty.
        if (!inGroup || equals <= 0) continue;
        const QString key = line.left(equals).trimmed();
        // The first occurrence of a key wins and later duplicates are ignored; localized keys such
        // as Name[de] are separate keys.
        if (!entry.contains(key)) entry[key] = unescaped(line.mid(equals + 1).trimmed());
    }
    return entry;
}

QString value(const Entry& entry, const QString& key) {
    const auto found = entry.find(key);
    return found == entry.end() ? QString() : found->second;
}

bool isTrue(const Entry& entry, const QString& key) {
    return value(entry, key) == QLatin1String("true");
}

QStringList listValue(const Entry& entry, const QString& key) {
    QStringList items;
    // Empty parts are dropped, e.g. "image/png;image/jpeg;" gives two items.
    for (const QString& item : value(entry, key).split(u';', Qt::SkipEmptyParts)) {
        items << item.trimmed();
    }
    return items;
}

// Name[de_DE], then Name[de], then Name.
QString localizedName(const Entry& entry, const QString& locale) {
    // For "de_DE@euro" the modifier is cut to "de_DE", then Name[de_DE] and Name[de] are tried; an
    // empty locale gives empty variants, which are skipped.
    const QString withoutModifier = locale.section(u'@', 0, 0);
    for (const QString& variant : {withoutModifier, withoutModifier.section(u'_', 0, 0)}) {
        const QString name = value(entry, QStringLiteral("Name[%1]").arg(variant));
        if (!variant.isEmpty() && !name.isEmpty()) return name;
    }
    return value(entry, QStringLiteral("Name"));
}

bool programExists(const QString& program) {
    // A bare program name is searched for in PATH.
    if (QDir::isAbsolutePath(program)) return QFileInfo(program).isExecutable();
    return !QStandardPaths::findExecutable(program).isEmpty();
}

// The type, the types it inherits from, and its family's wildcard.
QSet<QString> acceptedTypes(const QString& mimeType) {
    QSet<QString> types{mimeType, mimeType.section(u'/', 0, 0) + QStringLiteral("/*")};
    const QMimeType type = QMimeDatabase().mimeTypeForName(mimeType);
    for (const QString& ancestor : type.allAncestors()) types.insert(ancestor);
    return types;
}

struct Expansion {
    QStringList arguments;
    bool tookFile = false;
};

// Splits an Exec value into arguments and replaces its field codes.
std::optional<Expansion> expandExec(const QString& exec, const QString& file) {
    Expansion expansion;
    QString argument;
    // An argument exists once it has a character or a pair of quotes, even an empty pair.
    bool hasArgument = false;
    bool quoted = false;
    auto finish = [&] {
        if (hasArgument) expansion.arguments << argument;
        argument.clear();
        hasArgument = false;
    };
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == u'"') {
                quoted = false;
            } else if (c == u'\\' && i + 1 < exec.size() &&
                       QStringLiteral("\"`$\\").contains(exec[i + 1])) {
                argument += exec[++i];
            } else {
                argument += c;
            }
        } else if (c == u'"') {
            quoted = true;
            hasArgument = true;
        } else if (c == u' ' || c == u'\t' || c == u'\n') {
            finish();
        } else if (c == u'%') {
            // A lone % at the very end makes the line malformed.
            if (i + 1 == exec.size()) return std::nullopt;
            const QChar code = exec[++i];
            if (code == u'%') {
                argument += u'%';
                hasArgument = true;
            } else if (QStringLiteral("fF").contains(code)) {
                argument += file;
                hasArgument = expansion.tookFile = true;
            } else if (QStringLiteral("uU").contains(code)) {
                argument += QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded);
                hasArgument = expansion.tookFile = true;
            }
            // %i, %c, %k and the deprecated codes name nothing a file needs.
        } else {
            argument += c;
            hasArgument = true;
        }
    }
    // An unclosed quote is malformed, and so is a line that yields no arguments, such as a blank
    // one or one holding only dropped codes.
    if (quoted) return std::nullopt;
    finish();
    if (expansion.arguments.isEmpty()) return std::nullopt;
    return expansion;
}

}  // namespace

QStringList applicationFolders() {
    QStringList folders;
    // An empty variable counts as unset, and empty items in XDG_DATA_DIRS are skipped.
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty()) dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    folders << dataHome + QStringLiteral("/applications");
    QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dataDirs.isEmpty()) dataDirs = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString& dir : dataDirs.split(u':', Qt::SkipEmptyParts)) {
        folders << dir + QStringLiteral("/applications");
    }
    return folders;
}

std::vector<DesktopApplication> applicationsForMimeType(const QString& mimeType,
                                                        const QStringList& folders,
                                                        const QString& excludedId,
                                                        const QString& locale) {
    const QSet<QString> accepted = acceptedTypes(mimeType);
    std::vector<DesktopApplication> applications;
    // Seeding seen with excludedId drops that ID like one already met; an empty excludedId
    // excludes nothing, as every ID comes from a .desktop file path.
    QSet<QString> seen{excludedId};
    for (const QString& folder : folders) {
        const QDir root(folder);
        QDirIterator files(folder, {QStringLiteral("*.desktop")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            // A file at "kde4/okular.desktop" under the folder gets the ID "kde4-okular.desktop".
            const QString id = root.relativeFilePath(path).replace(u'/', u'-');
            if (seen.contains(id)) continue;
            // A hidden or unreadable entry in an earlier folder still hides the later ones.
            seen.insert(id);
            const Entry entry = readDesktopEntry(path);
            if (value(entry, QStringLiteral("Type")) != QLatin1String("Application") ||
                isTrue(entry, QStringLiteral("Hidden")) ||
                isTrue(entry, QStringLiteral("NoDisplay")) ||
                isTrue(entry, QStringLiteral("Terminal"))) {
                continue;
            }
            const QStringList types = listValue(entry, QStringLiteral("MimeType"));
            if (std::none_of(types.begin(), types.end(),
                             [&](const QString& type) { return accepted.contains(type); })) {
                continue;
            }
            const QString tryExec = value(entry, QStringLiteral("TryExec"));
            if (!tryExec.isEmpty() && !programExists(tryExec)) continue;
            const QString exec = value(entry, QStringLiteral("Exec"));
            // Expanding against "/" only tests that the line is well formed and takes a file; the
            // real path goes in later through commandForExec.
            const auto expansion = expandExec(exec, QStringLiteral("/"));
            if (!expansion || !expansion->tookFile) continue;
            applications.push_back(
                {id, localizedName(entry, locale), value(entry, QStringLiteral("Icon")), exec});
        }
    }
    // Names are compared case-insensitively; std::sort isn't stable, so equal names keep no fixed
    // order.
    std::sort(applications.begin(), applications.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    });
    return applications;
}

std::optional<QStringList> commandForExec(const QString& exec, const QString& file) {
    // Unlike the listing filter, this accepts an Exec line with no file code.
    const auto expansion = expandExec(exec, file);
    if (!expansion) return std::nullopt;
    return expansion->arguments;
}

}  // namespace tintwell::ui
