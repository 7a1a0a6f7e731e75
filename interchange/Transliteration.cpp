/*
 * Wraps ICU for the importer's Unicode work: NFC normalisation, character property tests, and two
 * shared transliterators, one to Latin and one to plain ASCII letters. Both transliterators are
 * built once, on the first use, inside a function-local static. Every use goes through run, which
 * holds the mutex for the whole transliteration. A transliterator ICU could not create stays null,
 * and its calls then return an empty string.
 */
#include "Transliteration.h"

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>
#include <mutex>

namespace vornel::interchange {

namespace {

// Transliterators are costly to make and not safe to share between threads
// while they work: one of each, used under a lock.
struct Transliterators {
    // Guards both transliterators; run holds it for the whole transliterate call.
    std::mutex lock;
    std::unique_ptr<icu::Transliterator> latin, ascii;
    // A transliterator that fails to build is left null. status is reset before the second build,
    // so a first failure does not stop it.
    Transliterators() {
        UErrorCode status = U_ZERO_ERROR;
        latin.reset(icu::Transliterator::createInstance("Any-Latin", UTRANS_FORWARD, status));
        if (U_FAILURE(status)) latin.reset();
        status = U_ZERO_ERROR;
        ascii.reset(icu::Transliterator::createInstance("Latin-ASCII", UTRANS_FORWARD, status));
        if (U_FAILURE(status)) ascii.reset();
    }
};

Transliterators& transliterators() {
    // Built on the first call; C++ runs this initialisation once even when several threads arrive
    // together.
    static Transliterators t;
    return t;
}

// `which` picks the transliterator through a pointer to member. text is taken by value because
// transliterate rewrites it in place.
std::string run(std::unique_ptr<icu::Transliterator> Transliterators::*which, icu::UnicodeString text) {
    Transliterators& t = transliterators();
    std::lock_guard<std::mutex> hold(t.lock);
    if (!(t.*which)) return {};
    (t.*which)->transliterate(text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace

std::string composed(std::string_view utf8) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status) || !nfc) return std::string(utf8);
    const icu::UnicodeString in =
        icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size())));
    // Text that is already composed comes back as given, with no round trip; any ICU failure also
    // returns the input unchanged.
    if (nfc->isNormalized(in, status) && U_SUCCESS(status)) return std::string(utf8);
    status = U_ZERO_ERROR;
    const icu::UnicodeString out = nfc->normalize(in, status);
    if (U_FAILURE(status)) return std::string(utf8);
    std::string s;
    out.toUTF8String(s);
    return s;
}

bool isPictograph(char32_t cp) {
    const auto c = static_cast<UChar32>(cp);
    return u_hasBinaryProperty(c, UCHAR_EXTENDED_PICTOGRAPHIC) ||
           u_hasBinaryProperty(c, UCHAR_EMOJI_PRESENTATION) || u_hasBinaryProperty(c, UCHAR_EMOJI_MODIFIER) ||
           u_hasBinaryProperty(c, UCHAR_REGIONAL_INDICATOR) || cp == 0xFE0F || cp == 0xFE0E || cp == 0x20E3 ||
           (cp >= 0xE0020 && cp <= 0xE007F);
}

bool isMark(char32_t cp) {
    const auto type = u_charType(static_cast<UChar32>(cp));
    return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_COMBINING_SPACING_MARK;
}

std::string latinLetters(std::u32string_view text) {
    icu::UnicodeString u;
    // Appended one code point at a time; ICU stores those above U+FFFF as surrogate pairs.
    for (char32_t c : text) u.append(static_cast<UChar32>(c));
    return run(&Transliterators::latin, u);
}

std::string plainLetters(char32_t cp) {
    icu::UnicodeString u;
    u.append(static_cast<UChar32>(cp));
    return run(&Transliterators::ascii, u);
}

}  // namespace vornel::interchange
