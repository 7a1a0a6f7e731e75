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

void addFile(HtmlText& out, const xmlChar* address) {
    if (!address) return;
    std::string_view a(reinterpret_cast<const char*>(address));
    if (a.substr(0, kPluginFile.size()) != kPluginFile) return;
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
            addFile(out, src);
            xmlFree(src);
        } else if (isOneOf(name, {"a"})) {
            xmlChar* href = xmlGetProp(n, BAD_CAST "href");
            addFile(out, href);
            xmlFree(href);
        } else if (isOneOf(name, {"object"})) {
            xmlChar* data = xmlGetProp(n, BAD_CAST "data");
            addFile(out, data);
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
