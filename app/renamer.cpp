#include "app/renamer.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace app {

rt::AnsiText PinyinOfText(const rt::AnsiText& text) {
    rt::AnsiText result;
    const int count = rt::CharCount(text);
    for (int i = 1; i <= count; ++i) {
        const rt::AnsiText ch = rt::CharAt(text, i);
        const rt::AnsiText py = rt::PinyinOf(ch);
        if (py.empty()) {
            result += ch;
        } else {
            result += py;
            result += ' ';
        }
    }
    return result;
}

PathParts SplitPath(const rt::AnsiText& path) {
    const std::size_t slash = rt::FindLastByte(path, '\\');
    if (slash == rt::AnsiText::npos) return {rt::AnsiText(), path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

rt::AnsiText PinyinPath(const rt::AnsiText& path) {
    const PathParts parts = SplitPath(path);
    return parts.folder + PinyinOfText(parts.name);
}

namespace {

// Windows counts both limits in UTF-16 units, the path's with its closing
// NUL: a GBK-heavy path of far more than MAX_PATH bytes is still in reach.
constexpr int kLongestName = 255;
constexpr int kLongestPath = MAX_PATH - 1;

// The reason a rename is not even tried, or none: a name that cannot be
// made, a path the ANSI calls cannot open afterwards (under Wine a rename
// to it may still succeed), or a device, which the rename would "find"
// taken.
bool RefusedTarget(const rt::AnsiText& target, RenameProblem* problem) {
    const rt::AnsiText name = SplitPath(target).name;
    if (rt::Utf16Length(name) > kLongestName) *problem = RenameProblem::NameTooLong;
    else if (rt::Utf16Length(target) > kLongestPath) *problem = RenameProblem::PathTooLong;
    else if (IsDeviceName(name)) *problem = RenameProblem::DeviceName;
    else return false;
    return true;
}

}  // namespace

// A character that the code page has no code for reaches us as "?" from
// the dialog and the drop. No Windows file name holds "?" (and no GBK trail
// byte is 0x3F), so the path names no file: looked up, it would be called
// missing, and a second such path would look like the same file.
bool HoldsLostCharacter(const rt::AnsiText& path) { return rt::FindLastByte(path, '?') != rt::AnsiText::npos; }

// The rename's own error code is not always the truth (Wine has said "file
// not found" of a file that is there): the disk says what happened.
RenameProblem ProblemAfterFailedRename(const rt::AnsiText& path, const rt::AnsiText& target, DWORD error) {
    if (!rt::FileExists(path)) return RenameProblem::Missing;
    if (rt::FileExists(target)) return RenameProblem::TargetTaken;
    if (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION) return RenameProblem::Locked;
    return RenameProblem::Other;
}

namespace {

// Whose name holds the "?": the file's, a folder's above it, or both.
RenameProblem LostCharacterProblem(const rt::AnsiText& path) {
    const PathParts parts = SplitPath(path);
    const bool inFolder = HoldsLostCharacter(parts.folder), inName = HoldsLostCharacter(parts.name);
    if (inFolder && inName) return RenameProblem::UnknownCharInBoth;
    return inFolder ? RenameProblem::UnknownCharInFolder : RenameProblem::UnknownCharInName;
}

}  // namespace

bool IsDeviceName(const rt::AnsiText& name) {
    // "." never is a GBK trail byte (they are 0x40 and above).
    rt::AnsiText stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    if (stem.size() != 3 && stem.size() != 4) return false;
    for (char& c : stem)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") return true;
    const rt::AnsiText port = stem.substr(0, 3);
    return stem.size() == 4 && (port == "COM" || port == "LPT") && stem[3] >= '1' && stem[3] <= '9';
}

bool IsFullPath(const rt::AnsiText& path) {
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (path.size() >= 3 && letter(path[0]) && path[1] == ':' && path[2] == '\\') return true;
    return path.size() >= 3 && path[0] == '\\' && path[1] == '\\' && path[2] != '\\';
}

namespace {

// The list in the order it is renamed: a folder dropped together with files
// inside it, once renamed, would take them out of reach, so every folder
// that holds another listed path waits until last, the deepest first; all
// else keeps its place.
std::vector<int> RenameOrder(const rt::CountedArray<rt::AnsiText>& paths) {
    std::set<std::wstring> keys;
    for (int i = 1; i <= paths.Count(); ++i) keys.insert(rt::FileNameKey(paths[i]));
    const auto inside = [&keys](std::wstring key) {
        if (key.empty() || key.back() != L'\\') key += L'\\';
        const auto next = keys.lower_bound(key);
        return next != keys.end() && next->size() > key.size() && next->compare(0, key.size(), key) == 0;
    };
    std::vector<int> order, folders;
    for (int i = 1; i <= paths.Count(); ++i) (inside(rt::FileNameKey(paths[i])) ? folders : order).push_back(i);
    const auto depth = [&paths](int i) { return std::count(paths[i].begin(), paths[i].end(), '\\'); };
    std::stable_sort(folders.begin(), folders.end(), [&depth](int a, int b) { return depth(a) > depth(b); });
    order.insert(order.end(), folders.begin(), folders.end());
    return order;
}

// A folder's key with the separator after it: what the key of every path
// inside the folder begins with.
std::wstring InsideKey(const rt::AnsiText& folder) { return rt::FileNameKey(folder) + L'\\'; }

// The path parted where a key's first `units` units end in it. A key is the
// path's UTF-16 text upper-cased unit for unit, so the parts are cut from
// that text.
std::pair<rt::AnsiText, rt::AnsiText> PartAt(const rt::AnsiText& path, std::size_t units) {
    const std::wstring wide = rt::Utf16Of(path);
    return {rt::AnsiOfUtf16(wide.data(), units), rt::AnsiOfUtf16(wide.data() + units, wide.size() - units)};
}

// What tells a listed path from the others. Paths whose keys differ are
// other files (but for aliases such as short names); where another listed
// path has the same key, only the disk can say whether the two are one
// file, and it is asked before anything is renamed: a path listed again
// may by then name a file that is gone, renamed the first time. A path
// that names no file it can open (missing, or not a full path, which would
// name a file in whatever folder is current) is known by its text alone.
struct Listing {
    bool lookAlike = false;  // another listed path has the same key
    bool identified = false;
    rt::FileIdentity identity;
};

std::vector<Listing> Listings(const rt::CountedArray<rt::AnsiText>& paths) {
    std::map<std::wstring, int> keys;
    for (const rt::AnsiText& path : paths) ++keys[rt::FileNameKey(path)];
    std::vector<Listing> listings(static_cast<std::size_t>(paths.Count()) + 1);
    for (int i = 1; i <= paths.Count(); ++i) {
        Listing& listing = listings[static_cast<std::size_t>(i)];
        listing.lookAlike = keys[rt::FileNameKey(paths[i])] > 1;
        if (listing.lookAlike && IsFullPath(paths[i]) && !HoldsLostCharacter(paths[i]))
            listing.identified = rt::IdentifyFile(paths[i], &listing.identity);
    }
    return listings;
}

}  // namespace

namespace {

// Every listed path by its key, in the keys' order, so that those a
// folder's name holds come together.
using KeyIndex = std::vector<std::pair<std::wstring, int>>;

KeyIndex IndexByKey(const rt::CountedArray<rt::AnsiText>& paths) {
    KeyIndex index;
    for (int i = 1; i <= paths.Count(); ++i) index.push_back({rt::FileNameKey(paths[i]), i});
    std::sort(index.begin(), index.end());
    return index;
}

// The listed paths that lie in the folder by their names, letter case
// aside, but begin with its name in other letter case ("AB歌x\型.mp3" and
// the folder "ab歌x"): the beginnings that the disk shows to be the folder
// itself, asked while it still has its name. Names that differ in letter
// case alone are one folder or two as the disk holds them.
std::set<rt::AnsiText> OtherCaseNames(const rt::AnsiText& folder, const rt::CountedArray<rt::AnsiText>& paths,
                                      const KeyIndex& index) {
    const std::wstring inside = InsideKey(folder);
    std::set<rt::AnsiText> same, asked;
    rt::FileIdentity self;
    bool identified = false, tried = false;
    for (auto it = std::lower_bound(index.begin(), index.end(), std::make_pair(inside, 0));
         it != index.end() && it->first.compare(0, inside.size(), inside) == 0; ++it) {
        const rt::AnsiText head = PartAt(paths[it->second], inside.size() - 1).first;
        if (head == folder || !asked.insert(head).second) continue;
        if (!tried) {
            tried = true;
            identified = rt::IdentifyFile(folder, &self);
        }
        rt::FileIdentity other;
        if (identified && rt::IdentifyFile(head, &other) && !(other < self) && !(self < other)) same.insert(head);
    }
    return same;
}

}  // namespace

void FolderMoves::Add(const rt::AnsiText& from, const rt::AnsiText& to, std::set<rt::AnsiText> otherCase) {
    moves_.push_back({from, to, std::move(otherCase)});
}

rt::AnsiText FolderMoves::After(rt::AnsiText path) const {
    for (const Move& move : moves_) {
        const std::wstring inside = InsideKey(move.from);
        if (rt::FileNameKey(path).compare(0, inside.size(), inside) != 0) continue;
        const auto parts = PartAt(path, inside.size() - 1);
        if (parts.first == move.from || move.otherCase.count(parts.first)) path = move.to + parts.second;
    }
    return path;
}

std::vector<RenameFailure> RenameToPinyin(const rt::CountedArray<rt::AnsiText>& paths, FolderMoves* moved) {
    const std::vector<Listing> listings = Listings(paths);
    FolderMoves own;
    FolderMoves& moves = moved ? *moved : own;
    std::vector<std::pair<int, RenameFailure>> found;  // with the place on the list
    std::set<rt::FileIdentity> handledFiles;
    std::set<rt::AnsiText> handledTexts;
    KeyIndex index;  // made at the first folder: most conversions rename none
    for (const int i : RenameOrder(paths)) {
        const rt::AnsiText& path = paths[i];
        const Listing& listing = listings[i];
        const auto fail = [&found, i, &path](RenameProblem problem, const rt::AnsiText& target) {
            found.push_back({i, {path, problem, target}});
        };
        // Before the duplicate check: two names that differ only in their
        // lost characters give the same text. A name without "?" whose
        // pinyin is itself needs no file to be found, whatever its folders
        // hold; a "?" in the name itself hides a character that may have a
        // reading, so that name's pinyin is not known.
        if (HoldsLostCharacter(path)) {
            if (HoldsLostCharacter(SplitPath(path).name) || PinyinPath(path) != path)
                fail(LostCharacterProblem(path), rt::AnsiText());
            continue;
        }
        // A file listed twice was renamed (or reported) the first time.
        if (listing.lookAlike && !(listing.identified ? handledFiles.insert(listing.identity).second
                                                      : handledTexts.insert(path).second))
            continue;
        if (!IsFullPath(path)) {
            fail(RenameProblem::NotFullPath, rt::AnsiText());
            continue;
        }
        const rt::AnsiText pinyin = PinyinPath(path);
        if (pinyin == path) continue;
        // A name ending in a reading ends in a blank ("歌" gives "ge "), which
        // Windows drops from the last name of a path: every check, record and
        // report takes the path the disk will hold.
        const rt::AnsiText target = rt::PathAsStored(pinyin);
        RenameProblem refused;
        if (RefusedTarget(target, &refused)) {  // not tried: the file stays where it can be opened
            const bool there = rt::FileExists(path) != 0;
            fail(there ? refused : RenameProblem::Missing, target);
            continue;
        }
        // A folder's new name lengthens every path inside it, its files'
        // as much as its own.
        const bool folder = rt::IsFolder(path);
        if (folder && rt::PathInsideReaches(path, rt::Utf16Length(target), kLongestPath + 1)) {
            fail(RenameProblem::PathTooLong, target);
            continue;
        }
        std::set<rt::AnsiText> otherCase;
        if (folder) {
            if (index.empty()) index = IndexByKey(paths);
            otherCase = OtherCaseNames(path, paths, index);
        }
        if (!rt::RenameFile(path, target)) {
            fail(ProblemAfterFailedRename(path, target, GetLastError()), target);
            continue;
        }
        if (folder) moves.Add(path, target, std::move(otherCase));
    }
    // Told where the user finds them now, inside the new names of the
    // folders renamed after them; a missing file keeps its path as listed.
    for (auto& f : found) {
        if (f.second.problem == RenameProblem::Missing) continue;
        f.second.path = moves.After(f.second.path);
        f.second.target = moves.After(f.second.target);
    }
    // Reported in the order of the list, whatever order they were renamed in.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<RenameFailure> failures;
    for (auto& f : found) failures.push_back(std::move(f.second));
    return failures;
}

namespace {
rt::AnsiText Reason(const RenameFailure& failure) {
    switch (failure.problem) {
    case RenameProblem::NotFullPath: return "不是完整的路径";
    case RenameProblem::UnknownCharInName: return "文件名里有本程序不能处理的字符";
    case RenameProblem::UnknownCharInFolder: return "文件夹名里有本程序不能处理的字符";
    case RenameProblem::UnknownCharInBoth: return "文件夹名和文件名里都有本程序不能处理的字符";
    case RenameProblem::NameTooLong: return "新名字太长";
    case RenameProblem::PathTooLong: return "新路径太长";
    case RenameProblem::DeviceName: return "新名字“" + SplitPath(failure.target).name + "”是系统保留的设备名";
    case RenameProblem::TargetTaken: return "新名字“" + SplitPath(failure.target).name + "”已被别的文件占用";
    case RenameProblem::Missing: return "文件不存在";
    case RenameProblem::Locked: return "文件不能改动";
    case RenameProblem::Other: break;
    }
    return "无法改名";
}
constexpr std::size_t kListedFailures = 10;

// The pieces of a path that stay on one line where they fit: each folder
// with the "\" after it, then the name.
std::vector<rt::AnsiText> PathPieces(const rt::AnsiText& path) {
    std::vector<rt::AnsiText> pieces;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (rt::IsLeadByte(static_cast<unsigned char>(path[i]))) {
            ++i;  // a trail byte 0x5C is no separator
        } else if (path[i] == '\\') {
            pieces.push_back(path.substr(begin, i + 1 - begin));
            begin = i + 1;
        }
    }
    if (begin < path.size()) pieces.push_back(path.substr(begin));
    return pieces;
}

// The text's characters, one or two bytes each, as the runtime walks them.
std::vector<rt::AnsiText> Characters(const rt::AnsiText& text) {
    std::vector<rt::AnsiText> chars;
    const int count = rt::CharCount(text);
    for (int i = 1; i <= count; ++i) chars.push_back(rt::CharAt(text, i));
    return chars;
}

bool Fits(const LineRoom& room, const rt::AnsiText& line) { return room.limit <= 0 || room.width(line) <= room.limit; }

// The pieces one after another, a line break before each that does not fit
// on the line; a piece too wide for a line of its own fills lines
// character by character.
std::vector<rt::AnsiText> FoldedLines(const std::vector<rt::AnsiText>& pieces, const LineRoom& room) {
    std::vector<rt::AnsiText> lines;
    rt::AnsiText line;
    const auto breakLine = [&lines, &line] {
        if (line.empty()) return;
        lines.push_back(line);
        line.clear();
    };
    for (const rt::AnsiText& piece : pieces) {
        if (Fits(room, line + piece)) {
            line += piece;
            continue;
        }
        breakLine();
        for (const rt::AnsiText& ch : Characters(piece)) {
            if (!Fits(room, line + ch)) breakLine();
            line += ch;
        }
    }
    breakLine();
    return lines;
}

// GBK's ellipsis, one character: it stands for what a path leaves out.
const char kLeftOut[] = "…";

// The file's path as it is, then shorter ways of writing it that keep its
// drive (or server share), its name and as much of its last folder as
// fits: the folders between the drive and the last folder as one "…", then
// also the middle of the last folder.
std::vector<rt::AnsiText> PathForms(const rt::AnsiText& path, const LineRoom& room) {
    std::vector<rt::AnsiText> forms = {path};
    if (!IsFullPath(path)) return forms;
    const std::vector<rt::AnsiText> pieces = PathPieces(path);
    // A share's root is its first four pieces ("\\", "", server, share).
    const std::size_t root = path[0] == '\\' ? 4 : 1;
    if (pieces.size() < root + 2) return forms;  // no folder below the root
    rt::AnsiText head;
    for (std::size_t i = 0; i < root; ++i) head += pieces[i];
    if (pieces.size() > root + 2) head += kLeftOut + rt::AnsiText("\\");
    const rt::AnsiText& name = pieces.back();
    const rt::AnsiText& last = pieces[pieces.size() - 2];  // with its "\"
    if (pieces.size() > root + 2) forms.push_back(head + last + name);
    // The last folder's middle left out, as little as will do for the path
    // to fit on one line; for the folders up to the name, when the name is
    // too long for a line whatever its folder.
    const bool nameFits = Fits(room, head + kLeftOut + "\\" + name);
    const auto fits = [&room, &name, nameFits](const rt::AnsiText& folder) {
        return Fits(room, nameFits ? folder + name : folder);
    };
    if (fits(head + last)) return forms;
    const std::vector<rt::AnsiText> chars = Characters(last.substr(0, last.size() - 1));
    for (std::size_t keep = chars.size(); keep-- > 0;) {
        rt::AnsiText folder = head;
        for (std::size_t i = 0; i < (keep + 1) / 2; ++i) folder += chars[i];
        folder += kLeftOut;
        for (std::size_t i = chars.size() - keep / 2; i < chars.size(); ++i) folder += chars[i];
        folder += "\\";
        if (keep == 0 || fits(folder)) {
            forms.push_back(folder + name);
            break;
        }
    }
    return forms;
}

// A file's lines: the first way of writing its path that leaves it at most
// two lines with its reason, else the shortest.
std::vector<rt::AnsiText> FileLines(const RenameFailure& failure, const LineRoom& room) {
    const rt::AnsiText reason = "（" + Reason(failure) + "）";
    std::vector<rt::AnsiText> lines;
    for (const rt::AnsiText& form : PathForms(failure.path, room)) {
        std::vector<rt::AnsiText> pieces = PathPieces(form);
        pieces.push_back(reason);
        lines = FoldedLines(pieces, room);
        if (lines.size() <= 2) break;
    }
    return lines;
}

}  // namespace

rt::AnsiText FailureMessage(const std::vector<RenameFailure>& failures, const LineRoom& room) {
    rt::AnsiText text = "有 " + std::to_string(failures.size()) + " 个文件没有改名：";
    // Lines left for files: the first line is said, and a line for those
    // not listed is kept free while any may be left out.
    std::size_t linesLeft = room.lines > 0 ? static_cast<std::size_t>(room.lines) - 1 : SIZE_MAX;
    std::size_t listed = 0;
    for (; listed < failures.size() && listed < kListedFailures; ++listed) {
        const std::vector<rt::AnsiText> lines = FileLines(failures[listed], room);
        const bool allListed = listed + 1 == failures.size();
        const std::size_t needed = lines.size() + (allListed ? 0 : 1);
        if (needed > linesLeft) break;
        linesLeft -= lines.size();
        for (const rt::AnsiText& line : lines) text += "\r\n" + line;
    }
    if (listed < failures.size()) text += "\r\n还有 " + std::to_string(failures.size() - listed) + " 个文件没有列出";
    return text;
}

}  // namespace app
