#pragma once
// The plain text of an HTML fragment (Moodle's question texts): tags removed,
// entities decoded, line breaks and blocks as spaces.

#include <string>
#include <string_view>
#include <vector>

namespace vornel::interchange {

struct HtmlText {
    std::string text;
    // Names of the files the fragment shows or links through Moodle's
    // "@@PLUGINFILE@@/" addresses, in order, percent-decoded.
    std::vector<std::string> files;
};

HtmlText htmlToText(std::string_view html);

// Plain text as an HTML fragment: "&", "<", ">" escaped, line breaks as <br>.
std::string textToHtml(std::string_view text);

}  // namespace vornel::interchange
