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

inline constexpr const char* kImagePattern = "*.jpg;*.jpeg;*.gif;*.png;*.bmp";
inline constexpr const char* kSoundPattern = "*.wav;*.mid;*.mp3";
// Media names hold at most 8 + 1 + 3 characters; a longer name is
// shortened when the file is copied into the media folder.
inline constexpr std::size_t kMediaNameMax = 12;

inline constexpr const char* kNoFileChosen =
    "Choisissez un fichier dans la liste, ou tapez son nom, puis cliquez sur «\u00A0OK\u00A0»\u00A0; "
    "ou bien cliquez sur «\u00A0Annuler\u00A0».";
inline constexpr const char* kPictureLoadFailed = "Impossible de charger le fichier sélectionné\u00A0!";
inline constexpr const char* kDriveError = "Erreur de lecteur\u00A0!";
inline constexpr const char* kDriveErrorTitle = "Erreur";

// Kinds of TypeMedia written here.
inline constexpr std::int16_t kKindMidi = 1, kKindWave = 2, kKindMp3 = 3, kKindPicture = 10;

// The symbol of `Command3` and `BoutSON`: "U" a speaker, "µ" a picture.
inline constexpr const char* kSoundSymbol = "U";
inline constexpr const char* kPictureSymbol = "µ";

// The name ends in a picture's extension (jpg, jpeg, gif, png, bmp; any
// letter case).
bool hasPicturePreview(std::string_view nameBox);
// 1, 2, 3 for a name ending in MID, WAV, MP3 (any letter case); otherwise
// `current`.
std::int16_t soundKind(std::string_view nameBox, std::int16_t current);

// The folder the media window opens on: the bank's media folder; the
// program folder itself when the bank has none (nothing is created).
std::filesystem::path mediaWindowStartFolder(const std::filesystem::path& mediaFolder,
                                             const std::filesystem::path& programFolder);

// The file `name` chosen in `chosenFolder` is brought into the bank's
// media folder, where the programs look for it, under a name a record can
// hold (8 + 1 + 3 characters): nothing to do when it was chosen there with
// such a name (or does not exist); otherwise it is copied in, the folder
// created when missing, under its own name or a shortened one
// (shortMediaName, as the importer does). A different file already there
// is never replaced. `storedName` is the name to keep on the sheet and
// `note` tells the user of a shortened name.
struct MediaImport {
    bool ok = true;
    bool copied = false;
    std::string storedName;
    std::string message;  // ok == false: why nothing was attached
    std::string note;     // the file was copied under another name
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

// "&OK" of the media window. The name box may hold the file's name, or a
// path typed with its folder (absolute, or from the folder shown): the file
// is then judged by its own name and taken from that folder.
struct AttachOutcome {
    bool accepted = false;
    std::string message;                // refused: the message to show
    std::string mediaName;              // the new FileMediaFiche
    std::int16_t mediaKind = 0;         // the new TypeMediaFiche
    bool picture = false;               // picture (size frame, "µ") or sound (themes, "U")
    std::filesystem::path picturePath;  // the picture to load into ImageMedia
    std::string label;                  // LabelFileMedia
    std::filesystem::path sourceFolder; // where the file was chosen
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
