/*
 * Accessors for a fixed-layout question record: text fields are decoded from and encoded into
 * fixed-width slices of `bytes`, and integers are 16-bit little-endian. Free helpers map a media
 * type code to its kind and size code and fit a picture into a box.
 */
#include "QuestionRecord.h"

#include <algorithm>
#include <cmath>

#include "Text.h"

namespace vornel {

ShownSize shownPictureSize(int sizeCode, int pictureWidth, int pictureHeight, int boxWidth, int boxHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || boxWidth <= 0 || boxHeight <= 0) return {};
    static constexpr double kScale[] = {1.0, 1.5, 2.0, 3.0};
    double scale = sizeCode >= 0 && sizeCode <= 3 ? kScale[sizeCode] : 1.0;
    // Size codes 0 to 3 give 1, 1.5, 2 and 3, and any other code gives 1; the scale is then capped
    // so the picture fits. For a 200×100 picture, code 2, in a 300×300 box: min(2, 1.5, 3) = 1.5,
    // so 300×150.
    scale = std::min({scale, double(boxWidth) / pictureWidth, double(boxHeight) / pictureHeight});
    const auto side = [scale](int n, int limit) {
        // Clamping keeps each side between 1 and the box, so a tiny picture never shows as zero.
        return std::clamp(static_cast<int>(std::lround(n * scale)), 1, limit);
    };
    return {side(pictureWidth, boxWidth), side(pictureHeight, boxHeight)};
}

std::int16_t readInt16(const std::uint8_t* p) {
    // Low byte first: FF FF reads as 0xFFFF, which is -1.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

void writeInt16(std::uint8_t* p, std::int16_t value) {
    const auto u = static_cast<std::uint16_t>(value);
    p[0] = static_cast<std::uint8_t>(u & 0xFF);
    p[1] = static_cast<std::uint8_t>(u >> 8);
}

namespace {
// Any index outside 0..2 takes the nearest slot, so reponse(5) reads the third answer.
int clampIndex(int i) { return i < 0 ? 0 : (i > 2 ? 2 : i); }
}  // namespace

std::string QuestionRecord::question() const { return decodeText(&bytes[kQuestion], kQuestionWidth); }
std::string QuestionRecord::reponse(int i) const {
    return decodeText(&bytes[kReponse + clampIndex(i) * kReponseWidth], kReponseWidth);
}
std::string QuestionRecord::explic() const { return decodeText(&bytes[kExplic], kExplicWidth); }
std::string QuestionRecord::auteur() const { return decodeText(&bytes[kAuteur], kAuteurWidth); }
std::string QuestionRecord::fileMedia() const { return decodeText(&bytes[kFileMedia], kFileMediaWidth); }
std::int16_t QuestionRecord::bonneReponse(int i) const { return readInt16(&bytes[kBonneReponse + 2 * clampIndex(i)]); }
std::int16_t QuestionRecord::marquage() const { return readInt16(&bytes[kMarquage]); }
std::int16_t QuestionRecord::typeMedia() const { return readInt16(&bytes[kTypeMedia]); }

void QuestionRecord::setQuestion(std::string_view t) { encodeTextInto(t, &bytes[kQuestion], kQuestionWidth); }
void QuestionRecord::setReponse(int i, std::string_view t) {
    encodeTextInto(t, &bytes[kReponse + clampIndex(i) * kReponseWidth], kReponseWidth);
}
void QuestionRecord::setExplic(std::string_view t) { encodeTextInto(t, &bytes[kExplic], kExplicWidth); }
void QuestionRecord::setAuteur(std::string_view t) { encodeTextInto(t, &bytes[kAuteur], kAuteurWidth); }
void QuestionRecord::setFileMedia(std::string_view t) { encodeTextInto(t, &bytes[kFileMedia], kFileMediaWidth); }
void QuestionRecord::setBonneReponse(int i, std::int16_t f) { writeInt16(&bytes[kBonneReponse + 2 * clampIndex(i)], f); }
void QuestionRecord::setMarquage(std::int16_t v) { writeInt16(&bytes[kMarquage], v); }
void QuestionRecord::setTypeMedia(std::int16_t v) { writeInt16(&bytes[kTypeMedia], v); }

int QuestionRecord::correctAnswer() const {
    // The right answer is the first one whose flag is -1; none gives -1.
    for (int i = 0; i < 3; ++i)
        if (bonneReponse(i) == -1) return i;
    return -1;
}

int QuestionRecord::answerCount() const {
    const int right = correctAnswer();
    // Only two answers when the right one is first or second, the third flag is not -1 and the
    // third text is empty: flags -1, 0, 0 with an empty third answer give 2.
    return (right == 0 || right == 1) && bonneReponse(2) != -1 && reponse(2).empty() ? 2 : 3;
}

MediaKind mediaKind(std::int16_t t) {
    if (t >= 1 && t <= 3) return MediaKind::Sound;
    if (t == 4) return MediaKind::Video;
    if (t >= 10 && t <= 13) return MediaKind::Picture;
    return MediaKind::None;
}

// Picture codes 10 to 13 give the size codes 0 to 3 that shownPictureSize scales by; other codes
// give -1.
int pictureSize(std::int16_t t) { return (t >= 10 && t <= 13) ? t - 10 : -1; }

}  // namespace vornel
