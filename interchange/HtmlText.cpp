#include "HtmlText.h"

#include <libxml/HTMLparser.h>

#include <cstring>

#include "SourceText.h"

namespace vornel::interchange {

namespace {

constexpr std::string_view kPluginFile = "@@PLUGINFILE@@/";

bool isOneOf(const char* name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (std::strcmp(name, n) == 0) return true;
    return false;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string percentDecoded(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            const int h = hexValue(s[i + 1]), l = hexValue(s[i + 2]);
            if (h >= 0 && l >= 0) {
                out += static_cast<char>(h * 16 + l);
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// A picture written in the address itself: "data:image/png;base64,...".
bool addInlinePicture(HtmlText& out, std::string_view a) {
    constexpr std::string_view kData = "data:image/";
    if (a.size() < kData.size() || trimBlank(a.substr(0, kData.size())) != kData) return false;
    const auto comma = a.find(',');
    const std::string_view head =
        a.substr(kData.size(), comma == std::string_view::npos ? 0 : comma - kData.size());
    if (comma == std::string_view::npos || head.find(";base64") == std::string_view::npos) return false;
    std::string type(head.substr(0, head.find(';')));
    for (auto& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string extension = type == "jpeg" || type == "pjpeg" ? ".jpg" : "." + type;
    out.pictures.push_back({extension, fromBase64(a.substr(comma + 1))});
    return true;
}

void addFile(HtmlText& out, const xmlChar* address, bool shown) {
    if (!address) return;
    std::string_view a(reinterpret_cast<const char*>(address));
    if (shown && addInlinePicture(out, a)) return;
    if (a.substr(0, kPluginFile.size()) != kPluginFile) {
        if (shown && !trimBlank(a).empty()) out.elsewhere.emplace_back(trimBlank(a));
        return;
    }
    a.remove_prefix(kPluginFile.size());
    a = a.substr(0, a.find_first_of("?#"));
    const auto slash = a.rfind('/');
    if (slash != std::string_view::npos) a.remove_prefix(slash + 1);
    const std::string name = percentDecoded(a);
    if (!name.empty()) out.files.push_back(name);
}

void walk(xmlNode* node, HtmlText& out) {
    for (xmlNode* n = node; n; n = n->next) {
        if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
            if (n->content) out.text += reinterpret_cast<const char*>(n->content);
            continue;
        }
        if (n->type != XML_ELEMENT_NODE) continue;
        const char* name = reinterpret_cast<const char*>(n->name);
        if (isOneOf(name, {"script", "style", "head", "title"})) continue;
        if (isOneOf(name, {"img", "audio", "video", "source", "embed"})) {
            xmlChar* src = xmlGetProp(n, BAD_CAST "src");
            addFile(out, src, true);
            xmlFree(src);
        } else if (isOneOf(name, {"a"})) {
            xmlChar* href = xmlGetProp(n, BAD_CAST "href");
            addFile(out, href, false);
            xmlFree(href);
        } else if (isOneOf(name, {"object"})) {
            xmlChar* data = xmlGetProp(n, BAD_CAST "data");
            addFile(out, data, true);
            xmlFree(data);
        }
        const bool block =
            isOneOf(name, {"p",  "div", "br", "li", "ul", "ol",         "tr",  "td", "th", "table", "h1",
                           "h2", "h3",  "h4", "h5", "h6", "blockquote", "pre", "hr", "dt", "dd"});
        if (block) out.text += ' ';
        walk(n->children, out);
        if (block) out.text += ' ';
    }
}

}  // namespace

HtmlText htmlToText(std::string_view html) {
    HtmlText out;
    if (trimBlank(html).empty()) return out;
    const std::string wrapped = "<html><body>" + std::string(html) + "</body></html>";
    htmlDocPtr doc = htmlReadMemory(wrapped.data(), static_cast<int>(wrapped.size()), nullptr, "UTF-8",
                                    HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    if (!doc) {
        out.text = collapseSpaces(html);
        return out;
    }
    walk(xmlDocGetRootElement(doc), out);
    xmlFreeDoc(doc);
    out.text = collapseSpaces(out.text);
    return out;
}

std::string markdownToText(std::string_view md) {
    std::string out;
    bool lineStart = true;
    for (std::size_t i = 0; i < md.size(); ++i) {
        const char c = md[i];
        if (lineStart) {  // "# Title", "> quoted": the marks go
            std::size_t j = i;
            while (j < md.size() && (md[j] == ' ' || md[j] == '\t')) ++j;
            std::size_t k = j;
            while (k < md.size() && (md[k] == '#' || md[k] == '>')) ++k;
            if (k > j && (k == md.size() || md[k] == ' ')) i = k;
            lineStart = false;
            if (i >= md.size()) break;
            if (k > j) continue;
        }
        if (c == '\n') lineStart = true;
        if (c == '\\' && i + 1 < md.size() &&
            std::string_view("*_`[]()#>\\").find(md[i + 1]) != std::string_view::npos) {
            out += md[++i];
            continue;
        }
        if (c == '*' || c == '_' || c == '`') {
            // An emphasis or code mark touches its word: "**no**", "_mot_".
            const bool before = i > 0 && md[i - 1] != ' ' && md[i - 1] != '\n';
            std::size_t j = i;
            while (j < md.size() && md[j] == c) ++j;
            const bool after = j < md.size() && md[j] != ' ' && md[j] != '\n';
            if (before != after || (!before && !after && c == '`')) {
                i = j - 1;
                continue;
            }
        }
        if (c == '[') {  // [text](address) -> text
            const auto close = md.find("](", i);
            const auto end = close == std::string_view::npos ? close : md.find(')', close);
            if (end != std::string_view::npos &&
                md.substr(i, close - i).find('\n') == std::string_view::npos) {
                out += md.substr(i + 1, close - i - 1);
                i = end;
                continue;
            }
        }
        out += c;
    }
    return collapseSpaces(out);
}

std::string textToHtml(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '\r':
                break;
            case '\n':
                out += "<br>";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace vornel::interchange
