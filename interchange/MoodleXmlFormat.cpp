// Moodle XML: <quiz> holding <question type="..."> elements; a question of
// type "category" sets the category of the questions after it. Texts are
// HTML (format="html"); files are embedded in base64 and referred to as
// "@@PLUGINFILE@@/name".
#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>

#include "HtmlText.h"
#include "Interchange.h"
#include "SourceText.h"

namespace vornel::interchange {

namespace {

constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Nothing when `s` holds a character of no base64 text.
std::optional<std::vector<std::uint8_t>> fromBase64(std::string_view s) {
    std::vector<std::uint8_t> out;
    std::uint32_t acc = 0;
    int bits = 0;
    for (char c : s) {
        const auto v = kBase64.find(c);
        if (v == std::string_view::npos) {
            if (c == '=' || c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;  // padding, line breaks
            return std::nullopt;
        }
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
        }
    }
    return out;
}

std::string toBase64(const std::vector<std::uint8_t>& data) {
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < data.size(); i += 3) {
        const std::uint32_t v = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        for (int k = 18; k >= 0; k -= 6) out += kBase64[(v >> k) & 0x3F];
        if (out.size() % 77 == 76) out += '\n';
    }
    if (i < data.size()) {
        std::uint32_t v = data[i] << 16;
        if (i + 1 < data.size()) v |= data[i + 1] << 8;
        out += kBase64[(v >> 18) & 0x3F];
        out += kBase64[(v >> 12) & 0x3F];
        out += i + 1 < data.size() ? kBase64[(v >> 6) & 0x3F] : '=';
        out += '=';
    }
    return out;
}

bool named(const xmlNode* n, const char* name) {
    return n && n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), name) == 0;
}

const xmlNode* child(const xmlNode* parent, const char* name) {
    if (!parent) return nullptr;
    for (const xmlNode* n = parent->children; n; n = n->next)
        if (named(n, name)) return n;
    return nullptr;
}

std::string content(const xmlNode* n) {
    if (!n) return {};
    xmlChar* c = xmlNodeGetContent(n);
    std::string s = c ? reinterpret_cast<const char*>(c) : "";
    xmlFree(c);
    return s;
}

std::string attribute(const xmlNode* n, const char* name) {
    xmlChar* v = xmlGetProp(n, BAD_CAST name);
    std::string s = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return s;
}

// What the texts of a question show besides their text.
struct Shown {
    std::vector<std::string> refs;
    std::vector<HtmlText::InlinePicture> pictures;
    std::vector<std::string> elsewhere;
};

// The text of a text-holding element (<questiontext>, <answer>,
// <feedback>...): its <text> child, HTML turned into plain text unless
// the element says another format.
std::string textOf(const xmlNode* holder, Shown* shown = nullptr) {
    if (!holder) return {};
    const std::string raw = content(child(holder, "text"));
    const std::string format = attribute(holder, "format");
    if (format == "markdown") return markdownToText(raw);
    if (format.empty() || format == "html" || format == "moodle_auto_format") {
        HtmlText h = htmlToText(raw);
        if (shown) {
            shown->refs.insert(shown->refs.end(), h.files.begin(), h.files.end());
            for (auto& p : h.pictures) shown->pictures.push_back(std::move(p));
            shown->elsewhere.insert(shown->elsewhere.end(), h.elsewhere.begin(), h.elsewhere.end());
        }
        return h.text;
    }
    return collapseSpaces(raw);
}

// The embedded files by name; nothing for one whose base64 is invalid.
using EmbeddedFiles = std::map<std::string, std::optional<std::vector<std::uint8_t>>>;

void collectFiles(const xmlNode* holder, EmbeddedFiles& files) {
    if (!holder) return;
    for (const xmlNode* n = holder->children; n; n = n->next)
        if (named(n, "file") && attribute(n, "encoding") == "base64")
            files[attribute(n, "name")] = fromBase64(content(n));
}

std::string kindName(const std::string& type) {
    static const std::map<std::string, std::string> names = {{"shortanswer", "réponse courte"},
                                                             {"essay", "composition"},
                                                             {"matching", "appariement"},
                                                             {"numerical", "numérique"},
                                                             {"description", "description"},
                                                             {"cloze", "réponses intégrées"},
                                                             {"multianswer", "réponses intégrées"},
                                                             {"calculated", "calculée"},
                                                             {"calculatedsimple", "calculée"},
                                                             {"calculatedmulti", "calculée"},
                                                             {"ddwtos", "glisser-déposer"},
                                                             {"ddimageortext", "glisser-déposer"},
                                                             {"ddmarker", "glisser-déposer"},
                                                             {"gapselect", "mots manquants"},
                                                             {"randomsamatch", "appariement aléatoire"},
                                                             {"ordering", "classement"}};
    const auto it = names.find(type);
    return it != names.end() ? it->second : (type.empty() ? std::string("sans type") : type);
}

SourceQuestion readQuestion(const xmlNode* q, int number, const std::optional<std::string>& category) {
    SourceQuestion out;
    out.where = "question " + std::to_string(number) + " (ligne " + std::to_string(xmlGetLineNo(q)) + ")";
    out.category = category;
    const std::string type = attribute(q, "type");
    Shown shown;
    EmbeddedFiles files;
    const xmlNode* qt = child(q, "questiontext");
    out.text = textOf(qt, &shown);
    collectFiles(qt, files);
    if (type != "multichoice" && type != "truefalse") {
        out.kind = kindName(type);
        return out;
    }
    int answerNumber = 0;
    for (const xmlNode* n = q->children; n; n = n->next) {
        if (!named(n, "answer")) continue;
        ++answerNumber;
        SourceAnswer a;
        Shown own;
        a.text = textOf(n, &own);
        a.credit = decimalNumber(attribute(n, "fraction"));
        a.right = a.credit >= 99.995;
        a.pictureOnly =
            a.text.empty() && !(own.refs.empty() && own.pictures.empty() && own.elsewhere.empty());
        if (!a.pictureOnly && !(own.refs.empty() && own.pictures.empty() && own.elsewhere.empty()))
            out.losses.push_back("image de la réponse " + std::to_string(answerNumber) + " non prise");
        collectFiles(n, files);
        const xmlNode* fb = child(n, "feedback");
        a.feedback = textOf(fb, &shown);
        collectFiles(fb, files);
        out.answers.push_back(std::move(a));
    }
    if (type == "truefalse") {
        // Moodle writes "true" and "false"; the right one has the marks.
        std::optional<bool> rightIsTrue;
        std::string feedback;
        for (const auto& a : out.answers)
            if (a.right) {
                rightIsTrue = truthOf(trimBlank(a.text));
                feedback = a.feedback;
            }
        if (!rightIsTrue) {
            out.skipReason =
                "question vrai ou faux sans bonne réponse «\u00A0true\u00A0» ou «\u00A0false\u00A0»";
            return out;
        }
        out.answers = trueFalseAnswers(*rightIsTrue);
        out.answers[*rightIsTrue ? 0 : 1].feedback = feedback;
    }
    const xmlNode* general = child(q, "generalfeedback");
    out.comment = textOf(general, &shown);
    collectFiles(general, files);
    if (out.comment.empty()) {
        const auto right =
            std::count_if(out.answers.begin(), out.answers.end(), [](auto& a) { return a.right; });
        if (right == 1)
            out.comment = std::find_if(out.answers.begin(), out.answers.end(), [](auto& a) {
                              return a.right;
                          })->feedback;
    }
    // Older files: the picture in <image> (a name) and <image_base64>.
    const std::string oldName = trimBlank(content(child(q, "image")));
    if (!oldName.empty()) {
        const std::string leaf = oldName.substr(oldName.find_last_of('/') + 1);
        shown.refs.insert(shown.refs.begin(), leaf);
        const xmlNode* data = child(q, "image_base64");
        if (data && files.find(leaf) == files.end()) files[leaf] = fromBase64(content(data));
    }
    // The first file the question shows, carried when it is embedded.
    std::vector<std::string> distinct;
    for (const auto& r : shown.refs)
        if (std::find(distinct.begin(), distinct.end(), r) == distinct.end()) distinct.push_back(r);
    if (!distinct.empty()) {
        out.mediaName = distinct.front();
        const auto it = files.find(out.mediaName);
        if (it != files.end() && !it->second) {
            out.notes.push_back("média «\u00A0" + out.mediaName +
                                "\u00A0» au contenu base64 invalide\u00A0: question prise sans média");
            out.mediaName.clear();
        } else if (it != files.end()) {
            out.mediaData = it->second;
        }
        for (std::size_t i = 1; i < distinct.size(); ++i)
            out.losses.push_back("un seul média par question\u00A0: «\u00A0" + distinct[i] +
                                 "\u00A0» n'est pas pris");
    } else if (!shown.pictures.empty()) {
        out.mediaName = "image" + shown.pictures.front().extension;
        out.mediaData = shown.pictures.front().data;
    }
    for (std::size_t i = distinct.empty() ? 1 : 0; i < shown.pictures.size(); ++i)
        out.losses.push_back("un seul média par question\u00A0: une image de plus n'est pas prise");
    for (const auto& e : shown.elsewhere)
        out.losses.push_back("média " + guillemets(firstWords(e)) +
                             " hors du fichier\u00A0: il n'est pas pris");
    return out;
}

// The first error the parser raises (the last one is often only
// "premature end of data").
struct FirstError {
    bool set = false;
    int line = 1, column = 1;
    std::string message;
};

void keepFirstError(void* data, xmlErrorPtr error) {
    auto* first = static_cast<FirstError*>(data);
    if (first->set || !error || error->level < XML_ERR_ERROR) return;
    first->set = true;
    first->line = std::max(1, error->line);
    first->column = std::max(1, error->int2);
    first->message = error->message ? trimBlank(error->message) : "";
}

// A question file declares no entity: an entity used many times inside
// another grows without bound as the text is read ("billion laughs"), and
// an external one would read other files. The first declaration stops the
// parser.
struct EntityRefusal {
    bool set = false;
    int line = 1, column = 1;
    std::string name;
};
void refuseEntity(void* ctx, const xmlChar* name, int, const xmlChar*, const xmlChar*, xmlChar*) {
    auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    auto* refusal = static_cast<EntityRefusal*>(ctxt->_private);
    if (refusal && !refusal->set) {
        refusal->set = true;
        refusal->line = std::max(1, xmlSAX2GetLineNumber(ctxt));
        refusal->column = std::max(1, xmlSAX2GetColumnNumber(ctxt));
        refusal->name = name ? reinterpret_cast<const char*>(name) : "";
    }
    xmlStopParser(ctxt);
}

struct XmlDoc {
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    xmlDocPtr doc = nullptr;
    ~XmlDoc() {
        if (doc) xmlFreeDoc(doc);
        if (ctxt) xmlFreeParserCtxt(ctxt);
    }
};

}  // namespace

std::vector<SourceQuestion> readMoodleXml(std::string_view bytes) {
    // Refuse a binary file before the XML parser says something obscure.
    const std::string_view head = bytes.substr(0, 4096);
    const bool utf16 = head.size() >= 2 &&
                       ((head[0] == '\xFF' && head[1] == '\xFE') || (head[0] == '\xFE' && head[1] == '\xFF'));
    if (!utf16) decodeInput(head);
    XmlDoc x;
    if (!x.ctxt) throw std::runtime_error("mémoire insuffisante pour lire le fichier XML");
    FirstError first;
    EntityRefusal entity;
    x.ctxt->_private = &entity;
    x.ctxt->sax->entityDecl = refuseEntity;
    xmlSetStructuredErrorFunc(&first, keepFirstError);
    x.doc =
        xmlCtxtReadMemory(x.ctxt, bytes.data(),
                          static_cast<int>(std::min<std::size_t>(bytes.size(), INT32_MAX)), nullptr, nullptr,
                          // Embedded pictures make text nodes beyond the parser's usual 10 MB;
                          // no entity is declared (refuseEntity) and nothing is fetched;
                          // line numbers go past 65535.
                          XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_HUGE | XML_PARSE_BIG_LINES);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    if (entity.set)
        throw FormatError(entity.line, entity.column,
                          "déclaration d'entité «\u00A0" + entity.name +
                              "\u00A0»\u00A0: un fichier de questions n'en déclare pas");
    if (!x.doc || first.set)
        throw FormatError(
            first.line, first.column,
            "XML invalide\u00A0: " + (first.message.empty() ? std::string("document vide") : first.message));
    const xmlNode* root = xmlDocGetRootElement(x.doc);
    if (!named(root, "quiz"))
        throw FormatError(root ? static_cast<int>(xmlGetLineNo(root)) : 1, 1,
                          "élément racine <quiz> attendu\u00A0: ce n'est pas un fichier Moodle XML");
    std::vector<SourceQuestion> out;
    std::optional<std::string> category;
    int number = 0;
    for (const xmlNode* n = root->children; n; n = n->next) {
        if (!named(n, "question")) continue;
        ++number;
        if (attribute(n, "type") == "category") {
            category = categoryLeaf(content(child(child(n, "category"), "text")));
            continue;
        }
        out.push_back(readQuestion(n, number, category));
    }
    return out;
}

namespace {

std::string xmlText(std::string_view s) {
    std::string out;
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\n' && c != '\t') continue;  // not allowed in XML 1.0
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
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string percentEncoded(std::string_view s) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '.' || c == '-' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

void textElement(std::ostringstream& o, const char* element, const std::string& html, const char* indent) {
    o << indent << "<" << element << " format=\"html\">\n"
      << indent << "  <text>" << xmlText(html) << "</text>\n"
      << indent << "</" << element << ">\n";
}

}  // namespace

std::string writeMoodleXml(const std::vector<ExportQuestion>& questions) {
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
    std::optional<std::string> category;
    for (const auto& q : questions) {
        if (!category || *category != themeLabel(q)) {
            category = themeLabel(q);
            o << "  <question type=\"category\">\n    <category>\n      <text>"
              << xmlText(categoryPath(*category)) << "</text>\n    </category>\n  </question>\n";
        }
        std::string html = "<p>" + textToHtml(q.text) + "</p>";
        const bool media = !q.mediaName.empty() && q.mediaData;
        if (media) {
            const std::string src = "@@PLUGINFILE@@/" + percentEncoded(q.mediaName);
            if (q.mediaKind >= 10 && q.mediaKind <= 13)
                html += "<p><img src=\"" + src + "\" alt=\"\"></p>";
            else if (q.mediaKind == 4)
                html += "<p><video controls src=\"" + src + "\"></video></p>";
            else
                html += "<p><audio controls src=\"" + src + "\"></audio></p>";
        }
        const bool trueFalse = isTrueFalse(q);
        o << "  <question type=\"" << (trueFalse ? "truefalse" : "multichoice")
          << "\">\n    <name>\n      <text>" << xmlText(firstWords(q.text))
          << "</text>\n    </name>\n    <questiontext format=\"html\">\n      <text>" << xmlText(html)
          << "</text>\n";
        if (media)
            o << "      <file name=\"" << xmlText(q.mediaName) << "\" path=\"/\" encoding=\"base64\">"
              << toBase64(*q.mediaData) << "</file>\n";
        o << "    </questiontext>\n";
        textElement(o, "generalfeedback", q.comment.empty() ? "" : "<p>" + textToHtml(q.comment) + "</p>",
                    "    ");
        if (trueFalse) {
            o << "    <defaultgrade>1.0000000</defaultgrade>\n    <penalty>1.0000000</penalty>\n    "
                 "<hidden>0</hidden>\n";
            for (int i = 0; i < 2; ++i)
                o << "    <answer fraction=\"" << (i == q.right ? "100" : "0")
                  << "\" format=\"moodle_auto_format\">\n"
                  << "      <text>" << (i == 0 ? "true" : "false") << "</text>\n"
                  << "      <feedback format=\"html\">\n        <text></text>\n      </feedback>\n    "
                     "</answer>\n";
            o << "  </question>\n";
            continue;
        }
        o << "    <defaultgrade>1.0000000</defaultgrade>\n    <penalty>"
          << (q.answerCount == 2 ? "1.0000000" : "0.3333333") << "</penalty>\n    <hidden>0</hidden>\n"
          << "    <single>true</single>\n    <shuffleanswers>true</shuffleanswers>\n"
          << "    <answernumbering>abc</answernumbering>\n";
        for (int i = 0; i < q.answerCount && i < 3; ++i) {
            o << "    <answer fraction=\"" << (i == q.right ? "100" : "0") << "\" format=\"html\">\n"
              << "      <text>" << xmlText(textToHtml(q.answers[i])) << "</text>\n"
              << "      <feedback format=\"html\">\n        <text></text>\n      </feedback>\n    "
                 "</answer>\n";
        }
        o << "  </question>\n";
    }
    o << "</quiz>\n";
    return o.str();
}

}  // namespace vornel::interchange
