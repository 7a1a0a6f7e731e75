#include "BankJson.h"

#include <cstdio>
#include <sstream>

namespace vornel {

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string dumpJson(const BankContent& bank) {
    std::ostringstream o;
    o << "{\"count\": " << bank.records.size() << ", \"themes\": [";
    for (int i = 0; i < 9; ++i) o << (i ? ", " : "") << jsonString(bank.catalogue.name(i));
    o << "], \"records\": [";
    bool first = true;
    for (const auto& r : bank.records) {
        o << (first ? "\n" : ",\n") << "{\"Question\": " << jsonString(r.question()) << ", \"Reponse\": ["
          << jsonString(r.reponse(0)) << ", " << jsonString(r.reponse(1)) << ", " << jsonString(r.reponse(2))
          << "], \"Explic\": " << jsonString(r.explic()) << ", \"BonneReponse\": [" << r.bonneReponse(0) << ", "
          << r.bonneReponse(1) << ", " << r.bonneReponse(2) << "], \"Theme\": " << int(r.theme())
          << ", \"Marquage\": " << r.marquage() << ", \"Auteur\": " << jsonString(r.auteur())
          << ", \"FileMedia\": " << jsonString(r.fileMedia()) << ", \"TypeMedia\": " << r.typeMedia() << "}";
        first = false;
    }
    o << (first ? "" : "\n") << "]}\n";
    return o.str();
}

}  // namespace vornel
