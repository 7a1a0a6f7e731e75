#include "MediaAttachment.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

#include "BankFiles.h"
#include "EditorTexts.h"
#include "Text.h"

namespace fs = std::filesystem;

namespace vornel {

namespace {

std::string lastChars(std::string_view text, std::size_t n) {
    const std::size_t count = charCount(text);
    if (count <= n) return std::string(text);
    const std::u32string cps = utf8ToCodePoints(text);
    return codePointsToUtf8(std::u32string_view(cps).substr(count - n));
}

std::string pathRefusal(std::string_view name) {
    return "Le nom de fichier \"" + std::string(name) +
           "\" est refusé : il contient un chemin (\"/\", \"\\\" ou \"..\") alors que le fichier doit se "
           "trouver dans le dossier multimédia du fichier de questions.";
}

}  // namespace

bool mediaNameTooLong(std::string_view nameBox) { return charCount(trimSpaces(nameBox)) > kMediaNameMax; }

bool hasPicturePreview(std::string_view nameBox) {
    const std::string end = lastChars(nameBox, 3);
    return end == "jpg" || end == "bmp";
}

std::int16_t soundKind(std::string_view nameBox, std::int16_t current) {
    const std::string end = toUpperText(lastChars(trimSpaces(nameBox), 3));
    if (end == "MID") return kKindMidi;
    if (end == "WAV") return kKindWave;
    if (end == "MP3") return kKindMp3;
    return current;
}

fs::path mediaWindowStartFolder(const fs::path& mediaFolder, const fs::path& programFolder) {
    std::error_code ec;
    return fs::is_directory(mediaFolder, ec) ? mediaFolder : programFolder;
}

namespace {
bool sameBytes(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::file_size(a, ec) != fs::file_size(b, ec) || ec) return false;
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    return std::equal(std::istreambuf_iterator<char>(fa), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(fb), std::istreambuf_iterator<char>());
}
}  // namespace

MediaImport importIntoMediaFolder(const fs::path& chosenFolder, std::string_view name, const fs::path& mediaFolder) {
    MediaImport out;
    const std::string n = trimSpaces(name);
    std::error_code ec;
    if (fs::exists(mediaFolder, ec) && fs::equivalent(chosenFolder, mediaFolder, ec)) return out;
    const fs::path source = findFileNoCase(chosenFolder / n);
    if (!isPlainFileName(n) || !fs::is_regular_file(source, ec)) return out;
    const std::string folderName = mediaFolder.filename().string();
    const fs::path existing = findFileNoCase(mediaFolder / n);
    if (fs::exists(existing, ec)) {
        if (sameBytes(source, existing)) return out;
        out.ok = false;
        out.message = "Le dossier " + folderName + " du fichier de questions contient déjà un autre fichier nommé " +
                      n + " : il n'est pas remplacé. Renommez le fichier choisi, ou choisissez celui du dossier " +
                      folderName + ".";
        return out;
    }
    fs::create_directories(mediaFolder, ec);
    if (!fs::copy_file(source, mediaFolder / n, ec) || ec) {
        out.ok = false;
        out.message = "Impossible de copier le fichier " + n + " dans le dossier " + folderName +
                      " du fichier de questions.";
        return out;
    }
    out.copied = true;
    return out;
}

FileClickOutcome clickMediaFile(std::string_view fileName, const fs::path& folder, MediaList list) {
    FileClickOutcome out;
    out.nameBox = std::string(fileName);
    if (mediaNameTooLong(out.nameBox)) {
        out.message = kNameTooLong;
        return out;
    }
    if (list == MediaList::Images && hasPicturePreview(out.nameBox))
        out.preview = folder / std::string(fileName);
    return out;
}

ListenOutcome listenMediaFile(std::string_view nameBox, const fs::path& folder) {
    ListenOutcome out;
    if (mediaNameTooLong(nameBox)) {
        out.message = kNameTooLong;
        return out;
    }
    const std::string name = trimSpaces(nameBox);
    if (!name.empty()) out.sound = folder / std::string(nameBox);
    return out;
}

AttachOutcome attachMedia(std::string_view nameBox, const fs::path& folder, MediaList list,
                          std::int16_t currentKind) {
    AttachOutcome out;
    const std::string name = trimSpaces(nameBox);
    if (name.empty()) {
        out.message = kNoFileChosen;
        return out;
    }
    if (mediaNameTooLong(name)) {
        out.message = kNameTooLong;
        return out;
    }
    // Only a name is stored and it is looked up in the media folder: a
    // typed path could not be found there again.
    if (!isPlainFileName(name)) {
        out.message = pathRefusal(name);
        return out;
    }
    out.accepted = true;
    out.mediaName = name;
    out.label = name;
    if (list == MediaList::Images) {
        out.picture = true;
        out.mediaKind = kKindPicture;
        out.picturePath = folder / name;
    } else {
        out.mediaKind = soundKind(name, currentKind);
    }
    return out;
}

std::int16_t pictureSizeKind(int option) { return static_cast<std::int16_t>(kKindPicture + option); }

PanelSwitch switchPanel(std::string_view caption) {
    if (caption != kShowThemes) return {false, kShowThemes};
    return {true, kShowPicture};
}

SheetMediaPath sheetMediaPath(const fs::path& mediaFolder, std::string_view fileMediaFiche) {
    SheetMediaPath out;
    const std::string name = trimSpaces(fileMediaFiche);
    if (name.empty()) return out;
    const fs::path file = mediaFilePath(mediaFolder, name);
    if (file.empty()) {
        out.refusal = std::string(editortext::kUnsafeMediaPrefix) + name + editortext::kUnsafeMediaSuffix;
        return out;
    }
    out.path = file;
    return out;
}

}  // namespace vornel
