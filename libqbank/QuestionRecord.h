#pragma once
// One question of a bank: 803 bytes, little-endian, no gaps.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vornel {

struct QuestionRecord {
    static constexpr std::size_t kSize = 803;
    // Field offsets and widths in the record.
    static constexpr std::size_t kQuestion = 0, kQuestionWidth = 200;
    static constexpr std::size_t kReponse = 200, kReponseWidth = 125;
    static constexpr std::size_t kExplic = 575, kExplicWidth = 200;
    static constexpr std::size_t kBonneReponse = 775;
    static constexpr std::size_t kTheme = 781;
    static constexpr std::size_t kMarquage = 782;
    static constexpr std::size_t kAuteur = 784, kAuteurWidth = 5;
    static constexpr std::size_t kFileMedia = 789, kFileMediaWidth = 12;
    static constexpr std::size_t kTypeMedia = 801;

    // The record as stored; a new record is all zero bytes (the record read
    // past the end of a bank).
    std::array<std::uint8_t, kSize> bytes{};

    std::string question() const;
    std::string reponse(int i) const;  // i = 0..2
    std::string explic() const;
    std::string auteur() const;
    std::string fileMedia() const;
    std::int16_t bonneReponse(int i) const;
    std::uint8_t theme() const { return bytes[kTheme]; }
    std::int16_t marquage() const;
    std::int16_t typeMedia() const;

    void setQuestion(std::string_view text);
    void setReponse(int i, std::string_view text);
    void setExplic(std::string_view text);
    void setAuteur(std::string_view text);
    void setFileMedia(std::string_view text);
    void setBonneReponse(int i, std::int16_t flag);
    void setTheme(std::uint8_t theme) { bytes[kTheme] = theme; }
    void setMarquage(std::int16_t value);
    void setTypeMedia(std::int16_t value);

    // Index (0..2) of the first answer whose flag is -1, or -1 when none is.
    int correctAnswer() const;
    // 2 for a two-answer question (the third answer empty, the right one
    // answer 1 or 2), else 3. The third key means nothing for it.
    int answerCount() const;

    bool operator==(const QuestionRecord&) const = default;
};

// Media kinds of TypeMedia.
enum class MediaKind { None, Sound, Video, Picture };
MediaKind mediaKind(std::int16_t typeMedia);
// For a picture (10..13) the display size 0..3, else -1.
int pictureSize(std::int16_t typeMedia);

// The size a picture is shown at: its own size for size code 0, 1.5, 2 and
// 3 times that for codes 1, 2, 3 (another code counts as 0); when that does
// not fit the box, the largest size inside the box with the picture's
// proportions. Nothing (0 x 0) for an empty picture or box.
struct ShownSize {
    int width = 0, height = 0;
    bool operator==(const ShownSize&) const = default;
};
ShownSize shownPictureSize(int sizeCode, int pictureWidth, int pictureHeight, int boxWidth, int boxHeight);

std::int16_t readInt16(const std::uint8_t* p);
void writeInt16(std::uint8_t* p, std::int16_t value);

}  // namespace vornel
