#pragma once
// The plain text of an HTML fragment (Moodle's question texts): tags removed,
// entities decoded, line breaks and blocks as spaces.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vornel::interchange {

struct HtmlText {
    std::string text;
    // Names of the files the fragment shows or links through Moodle's
    // "@@PLUGINFILE@@/" addresses, in order, percent-decoded.
    std::vector<std::string> files;
    // Pictures written in the fragment itself ("data:image/png;base64,..."),
    // in order: the extension their type gives (".png") and their bytes.
    struct InlinePicture {
        std::string extension;
        std::vector<std::uint8_t> data;
    };
    std::vector<InlinePicture> pictures;
    // Addresses of the other pictures and media it shows (on the Web...).
    std::vector<std::string> elsewhere;
};

HtmlText htmlToText(std::string_view html);

// Plain text of a Markdown fragment: emphasis, code marks, headings and
// quote marks removed, a link as its text.
std::string markdownToText(std::string_view markdown);

// Plain text as an HTML fragment: "&", "<", ">" escaped, line breaks as <br>.
std::string textToHtml(std::string_view text);

}  // namespace vornel::interchange
