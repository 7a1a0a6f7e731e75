/*
 * Holds the media window's rules as plain functions. Each takes names and paths and returns an
 * outcome struct that the dialog acts on, so none of them touches a widget. Filesystem queries use
 * the error_code overloads, so a failing query reads as false instead of throwing.
 * importIntoMediaFolder is the only function here that writes files: it copies a chosen file into
 * the bank's media folder under a name that shortMediaName picks.
 */
#include "MediaAttachment.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

#include "BankFiles.h"
#include "BankInterchange.h"
#include "EditorTexts.h"
#include "Text.h"

namespace fs = std::filesystem;

namespace vornel {

namespace {

// Counts code points rather than bytes, so a multibyte last character is never cut. For
// "image.wav" with n 3 the count is 9 and the result is "wav"; a text of n characters or fewer
// comes back whole.
std::string lastChars(std::string_view text, std::size_t n) {
    const std::size_t count = charCount(text);
    if (count <= n) return std::string(text);
    const std::u32string cps = utf8ToCodePoints(text);
    return codePointsToUtf8(std::u32string_view(cps).substr(count - n));
}

std::string pathRefusal(std::string_view name) {
    return "Le nom de fichier «\u00A0" + std::string(name) + "\u00A0» ne désigne pas un fichier.";
}

}  // namespace

// The extension is taken through fs::path after trimming, then lowercased. " Photo.JPG" gives
// ".jpg" and so true; "jpg" alone has no extension and gives false.
bool hasPicturePreview(std::string_view nameBox) {
    const std::string ext = toLowerText(fs::path(trimSpaces(nameBox)).extension().string());
    return ext == ".jpg" || ext == ".jpeg" || ext == ".gif" || ext == ".png" || ext == ".bmp";
}

// Only the last three characters are compared, uppercased, so no dot is needed: "a.Mid" gives 1,
// and "xmp3" gives 3. Any other ending keeps the caller's current kind.
std::int16_t soundKind(std::string_view nameBox, std::int16_t current) {
    const std::string end = toUpperText(lastChars(trimSpaces(nameBox), 3));
    if (end == "MID") return kKindMidi;
    if (end == "WAV") return kKindWave;
    if (end == "MP3") return kKindMp3;
    return current;
}

// With the error_code overload, a folder that cannot be queried counts as absent instead of
// throwing.
fs::path mediaWindowStartFolder(const fs::path& mediaFolder, const fs::path& programFolder) {
    std::error_code ec;
    return fs::is_directory(mediaFolder, ec) ? mediaFolder : programFolder;
}

namespace {
// Sizes are compared first so that files of different lengths are never read. A failed size query
// sets ec and also gives false. The four-iterator std::equal compares the bytes and also fails on
// unequal lengths.
bool sameBytes(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::file_size(a, ec) != fs::file_size(b, ec) || ec) return false;
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    return std::equal(std::istreambuf_iterator<char>(fa), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(fb), std::istreambuf_iterator<char>());
}
}  // namespace

// storedName starts as the trimmed name, so every early return leaves the name that was chosen.
MediaImport importIntoMediaFolder(const fs::path& chosenFolder, std::string_view name, const fs::path& mediaFolder) {
    MediaImport out;
    const std::string n = trimSpaces(name);
    out.storedName = n;
    std::error_code ec;
    const bool inMediaFolder = fs::exists(mediaFolder, ec) && fs::equivalent(chosenFolder, mediaFolder, ec);
    const fs::path source = findFileNoCase(chosenFolder / n);
    // A name with a folder part, or one that is not a regular file, returns ok with nothing
    // copied.
    if (!isPlainFileName(n) || !fs::is_regular_file(source, ec)) return out;
    // A file chosen in the media folder itself whose name fits 12 characters, such as "chat.jpg"
    // (8), is already where it belongs. A longer name there still goes on to be shortened and
    // copied.
    if (inMediaFolder && charCount(n) <= kMediaNameMax) return out;
    const std::string folderName = mediaFolder.filename().string();
    // For each candidate name, the callback tells shortMediaName whether that name is free in the
    // media folder, holds the same bytes as the source, or holds another file.
    const interchange::ShortMediaName chosen =
        interchange::shortMediaName(n, [&](const std::string& candidate) {
            const fs::path existing = findFileNoCase(mediaFolder / candidate);
            if (!fs::exists(existing, ec)) return interchange::NameUse::Free;
            return sameBytes(source, existing) ? interchange::NameUse::SameContent
                                               : interchange::NameUse::OtherContent;
        });
    if (chosen.name.empty()) {
        out.ok = false;
        out.message = "Le dossier " + folderName + " du fichier de questions n'a plus de nom libre pour ce fichier.";
        return out;
    }
    // An identical file is already there, so nothing is copied and its spelling on disk is what
    // goes on the sheet.
    if (chosen.present) {
        out.storedName = findFileNoCase(mediaFolder / chosen.name).filename().string();
    } else {
        // Errors are not checked here; a missing folder makes copy_file fail below. With default
        // options copy_file also fails when the target exists, so an existing file is never
        // overwritten.
        fs::create_directories(mediaFolder, ec);
        if (!fs::copy_file(source, mediaFolder / chosen.name, ec) || ec) {
            out.ok = false;
            out.message = "Impossible de copier le fichier " + n + " dans le dossier " + folderName +
                          " du fichier de questions.";
            return out;
        }
        out.copied = true;
        out.storedName = chosen.name;
    }
    // A note is made only when the stored name differs by more than letter case.
    if (toLowerText(out.storedName) != toLowerText(n))
        out.note = "Le fichier «\u00A0" + n + "\u00A0» est enregistré dans le dossier «\u00A0" + folderName +
                   "\u00A0» sous le nom court «\u00A0" + out.storedName + "\u00A0».";
    return out;
}

// The name box takes the clicked name as it is. A preview is proposed only for the pictures list
// and a picture extension, and message stays empty.
FileClickOutcome clickMediaFile(std::string_view fileName, const fs::path& folder, MediaList list) {
    FileClickOutcome out;
    out.nameBox = std::string(fileName);
    if (list == MediaList::Images && hasPicturePreview(out.nameBox))
        out.preview = folder / std::string(fileName);
    return out;
}

// A blank name yields neither a sound nor a message, so the dialog does nothing.
ListenOutcome listenMediaFile(std::string_view nameBox, const fs::path& folder) {
    ListenOutcome out;
    const std::string name = trimSpaces(nameBox);
    if (!name.empty()) out.sound = folder / name;
    return out;
}

AttachOutcome attachMedia(std::string_view nameBox, const fs::path& folder, MediaList list,
                          std::int16_t currentKind) {
    AttachOutcome out;
    const std::string typed = trimSpaces(nameBox);
    if (typed.empty()) {
        out.message = kNoFileChosen;
        return out;
    }
    // A name typed with its folder: the file is judged by its own name.
    const fs::path typedPath(typed);
    const std::string name = typedPath.filename().string();
    if (!isPlainFileName(name)) {
        out.message = pathRefusal(typed);
        return out;
    }
    // "sons/a.wav" shown from "/b" gives "/b/sons". "/x/a.wav" gives "/x". A bare "a.wav" gives
    // the shown folder.
    out.sourceFolder = typedPath.has_parent_path() ? (typedPath.is_absolute() ? typedPath.parent_path()
                                                                              : folder / typedPath.parent_path())
                                                   : folder;
    out.accepted = true;
    out.mediaName = name;
    out.label = name;
    // Pictures always get kind 10 and a path to load. Sounds get their kind from the extension, or
    // keep the current one.
    if (list == MediaList::Images) {
        out.picture = true;
        out.mediaKind = kKindPicture;
        out.picturePath = out.sourceFolder / name;
    } else {
        out.mediaKind = soundKind(name, currentKind);
    }
    return out;
}

// Options 0 to 3 map to kinds 10 to 13; for example option 2 is stored as 12.
std::int16_t pictureSizeKind(int option) { return static_cast<std::int16_t>(kKindPicture + option); }

// Works as a toggle. A caption of kShowThemes makes the themes visible and turns the caption into
// kShowPicture. Any other caption hides them and turns the caption back into kShowThemes.
PanelSwitch switchPanel(std::string_view caption) {
    if (caption != kShowThemes) return {false, kShowThemes};
    return {true, kShowPicture};
}

SheetMediaPath sheetMediaPath(const fs::path& mediaFolder, std::string_view fileMediaFiche) {
    SheetMediaPath out;
    const std::string name = trimSpaces(fileMediaFiche);
    if (name.empty()) return out;
    // mediaFilePath returns an empty path when the name would leave the media folder; that case
    // becomes a refusal carrying the name.
    const fs::path file = mediaFilePath(mediaFolder, name);
    if (file.empty()) {
        out.refusal = std::string(editortext::kUnsafeMediaPrefix) + name + editortext::kUnsafeMediaSuffix;
        return out;
    }
    out.path = file;
    return out;
}

}  // namespace vornel
