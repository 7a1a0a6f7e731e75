#pragma once
// Attaching a picture or a sound to a sheet: the media window's rules for
// choosing and attaching a file, the picture-size options, the picture /
// themes switch and the media path of a sheet.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vornel {

// The option buttons `OptionMedia` of the media window.
enum class MediaList { Images = 0, Sounds = 1 };

inline constexpr const char* kImagePattern = "*.jpg;*.bmp";
inline constexpr const char* kSoundPattern = "*.wav;*.mid;*.mp3";
// Media names hold at most 8 + 1 + 3 characters.
inline constexpr std::size_t kMediaNameMax = 12;

inline constexpr const char* kNameTooLong = "Le fichier ne peut comporter plus de 8 caractères";
inline constexpr const char* kNoFileChosen = "Vous devez sélectionnez un fichier à ouvrir ou ANNULER";
inline constexpr const char* kPictureLoadFailed = "Impossible de charger le fichier sélectionné!";
inline constexpr const char* kDriveError = "Erreur de lecteur!";
inline constexpr const char* kDriveErrorTitle = "ERREUR";

// Kinds of TypeMedia written here.
inline constexpr std::int16_t kKindMidi = 1, kKindWave = 2, kKindMp3 = 3, kKindPicture = 10;

// The symbol of `Command3` and `BoutSON`: "U" a speaker, "µ" a picture.
inline constexpr const char* kSoundSymbol = "U";
inline constexpr const char* kPictureSymbol = "µ";

// The name box, trimmed, is longer than 12 characters.
bool mediaNameTooLong(std::string_view nameBox);
// The name ends in "jpg" or "bmp", in lower case exactly.
bool hasPicturePreview(std::string_view nameBox);
// 1, 2, 3 for a name ending in MID, WAV, MP3 (any letter case); otherwise
// `current`.
std::int16_t soundKind(std::string_view nameBox, std::int16_t current);

// The folder the media window opens on: the bank's media folder; the
// program folder itself when the bank has none (nothing is created).
std::filesystem::path mediaWindowStartFolder(const std::filesystem::path& mediaFolder,
                                             const std::filesystem::path& programFolder);

// The file chosen in `chosenFolder` is brought into the bank's media folder,
// where the programs look for it: nothing to do when it was chosen there
// (or does not exist); otherwise it is copied in, the folder created when
// missing. A different file of the same name already there is never
// replaced: `message` then says so and nothing is attached.
struct MediaImport {
    bool ok = true;
    bool copied = false;
    std::string message;
};
MediaImport importIntoMediaFolder(const std::filesystem::path& chosenFolder, std::string_view name,
                                  const std::filesystem::path& mediaFolder);

// A click in the file list.
struct FileClickOutcome {
    std::string nameBox;                           // the new content of `textfilename`
    std::string message;                           // non-empty: show it, nothing else
    std::optional<std::filesystem::path> preview;  // the picture to show in `Image2`
};
FileClickOutcome clickMediaFile(std::string_view fileName, const std::filesystem::path& folder,
                                MediaList list);

// `BoutSON`: the sound to play, or the message.
struct ListenOutcome {
    std::string message;
    std::optional<std::filesystem::path> sound;
};
ListenOutcome listenMediaFile(std::string_view nameBox, const std::filesystem::path& folder);

// "&OK" of the media window.
struct AttachOutcome {
    bool accepted = false;
    std::string message;                // refused: the message to show
    std::string mediaName;              // the new FileMediaFiche
    std::int16_t mediaKind = 0;         // the new TypeMediaFiche
    bool picture = false;               // picture (size frame, "µ") or sound (themes, "U")
    std::filesystem::path picturePath;  // the picture to load into ImageMedia
    std::string label;                  // LabelFileMedia
};
AttachOutcome attachMedia(std::string_view nameBox, const std::filesystem::path& folder, MediaList list,
                          std::int16_t currentKind);

// The picture-size options `OptionImage` (0 "Origine" .. 3 "Taille 3"),
// stored as kinds 10 to 13; the shown size is shownPictureSize's.
std::int16_t pictureSizeKind(int option);

// `Command7`: the picture / themes switch of the right-hand panel.
inline constexpr const char* kShowThemes = "&Voir les thèmes";
inline constexpr const char* kShowPicture = "&Voir l'image";
struct PanelSwitch {
    bool themesVisible = true;  // `Frame1`
    std::string caption;
};
PanelSwitch switchPanel(std::string_view caption);

// The file of a sheet's media name in the bank's media folder; nothing for
// a blank name; nothing with the reason when the name would reach outside
// that folder.
struct SheetMediaPath {
    std::optional<std::filesystem::path> path;
    std::string refusal;
};
SheetMediaPath sheetMediaPath(const std::filesystem::path& mediaFolder, std::string_view fileMediaFiche);

}  // namespace vornel
